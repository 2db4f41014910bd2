/*
 * Builds the query addresses as service base + fixed path + percent-encoded value, and finds the
 * host of an address. PercentEncode is the one place user text passes through. Callers choose its
 * bytes: GBK for the IP-location query, ASCII for the mobile query.
 */
#include "queries/portable/query_address.h"

#include "portable/ascii.h"

namespace tolvane {
namespace {

constexpr bool Unreserved(unsigned char c) {
    return ascii::IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::wstring PercentEncode(std::string_view bytes) {
    constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring encoded;
    // Three characters per byte is the worst case, when every byte is encoded.
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (Unreserved(c)) {
            encoded += static_cast<wchar_t>(c);
        } else {
            encoded += L'%';
            // The high nibble comes first, then the low one: '+' (0x2B) becomes "%2B".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

std::wstring DomainQueryAddress(std::wstring_view ipService, std::string_view textInGbk) {
    return std::wstring(ipService) + L"/ips.asp?ip=" + PercentEncode(textInGbk) + L"&action=2";
}

std::wstring PublicIpAddress(std::wstring_view ipService) { return std::wstring(ipService) + L"/ip2city.asp"; }

std::wstring PublicIpLocationAddress(std::wstring_view ipService) { return std::wstring(ipService) + L"/ips.asp"; }

std::wstring MobileQueryAddress(std::wstring_view mobileService, std::wstring_view number) {
    // The number is ASCII; "1.23456789012346E+15" must arrive with its '+'.
    std::string ascii;
    // Any non-ASCII character becomes '?', which is then sent as "%3F".
    for (const wchar_t c : number) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return std::wstring(mobileService) + L"/?m=" + PercentEncode(ascii);
}

std::wstring HostOf(std::wstring_view address) {
    const size_t scheme = address.find(L"://");
    std::wstring_view rest = scheme == address.npos ? address : address.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of(L"/?#"));
    // Anything up to the last '@' is user information, not host.
    if (const size_t at = rest.rfind(L'@'); at != rest.npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == L'[') {
        const size_t close = rest.find(L']');
        return std::wstring(rest.substr(0, close == rest.npos ? rest.size() : close + 1));
    }
    return std::wstring(rest.substr(0, rest.find(L':')));
}

}  // namespace tolvane
