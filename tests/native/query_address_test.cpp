/*
 * Checks the addresses built for lookup services. Typed bytes are percent-encoded so that,
 * whatever they hold, they stay a single ip= value ahead of the fixed &action=2. The other pages
 * are fixed paths or a query added to a base address, and HostOf extracts the host name from an
 * address.
 */
#include "queries/portable/query_address.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(QueryAddress, TheTypedTextStaysOneQueryValue) {
    const std::wstring base = L"http://ip.example.com";
    // Every byte outside the unreserved set becomes %XX in upper-case hex. That includes space
    // (%20, not +), %, &, =, #, /, ?, NUL, CR, LF and bytes above 0x7F, so no typed byte can end
    // the value or start a new parameter.
    const std::pair<std::string, std::wstring> cases[] = {
        {"www.example.com", L"http://ip.example.com/ips.asp?ip=www.example.com&action=2"},
        {" 203.0.113.7", L"http://ip.example.com/ips.asp?ip=%20203.0.113.7&action=2"},
        {"", L"http://ip.example.com/ips.asp?ip=&action=2"},
        {"a&action=3#top", L"http://ip.example.com/ips.asp?ip=a%26action%3D3%23top&action=2"},
        {"100%+1 /../x?y", L"http://ip.example.com/ips.asp?ip=100%25%2B1%20%2F..%2Fx%3Fy&action=2"},
        {"\xD6\xD0\xB9\xFA.cn", L"http://ip.example.com/ips.asp?ip=%D6%D0%B9%FA.cn&action=2"},  // 中国.cn in GBK
        {std::string("a\0b\r\n", 5), L"http://ip.example.com/ips.asp?ip=a%00b%0D%0A&action=2"},
    };
    for (const auto& [typed, address] : cases) EXPECT_EQ(DomainQueryAddress(base, typed), address);

    // Whatever the bytes, the value holds only unreserved characters and escapes.
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::wstring encoded = PercentEncode(everyByte);
    EXPECT_EQ(encoded.find_first_not_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
              std::wstring::npos);
    // Of the 256 byte values, 66 are unreserved (52 letters, 10 digits and "-._~") and stay one
    // character each; the other 190 take three characters each, giving 66 + 570 = 636.
    EXPECT_EQ(encoded.size(), 66u + 3u * 190u);
}

TEST(QueryAddress, OtherPagesOfTheServices) {
    EXPECT_EQ(PublicIpAddress(L"http://ip.example.com"), L"http://ip.example.com/ip2city.asp");
    EXPECT_EQ(PublicIpLocationAddress(L"http://ip.example.com"), L"http://ip.example.com/ips.asp");
    EXPECT_EQ(MobileQueryAddress(L"http://m.example.com:8080", L"13800138000"),
              L"http://m.example.com:8080/?m=13800138000");
    // The number is escaped like any typed text, so the "+" of an exponent form becomes %2B
    // instead of being read as a space.
    EXPECT_EQ(MobileQueryAddress(L"http://m.example.com", L"1.23456789012346E+15"),
              L"http://m.example.com/?m=1.23456789012346E%2B15");
}

TEST(QueryAddress, HostOfAnAddress) {
    // HostOf drops the scheme, any user part before "@", the port and the path. An IPv6 host keeps
    // its brackets, and text with no scheme comes back whole.
    EXPECT_EQ(HostOf(L"http://ip.example.com"), L"ip.example.com");
    EXPECT_EQ(HostOf(L"http://127.0.0.1:8080/prefix"), L"127.0.0.1");
    EXPECT_EQ(HostOf(L"https://user@ip.example.com:443"), L"ip.example.com");
    EXPECT_EQ(HostOf(L"http://[::1]:80"), L"[::1]");
    EXPECT_EQ(HostOf(L"ip.example.com"), L"ip.example.com");
}

}  // namespace
}  // namespace tolvane
