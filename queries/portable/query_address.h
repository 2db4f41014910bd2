// The addresses the queries load. What the user typed goes in as a query
// value, percent-encoded, so that it can never change the address beyond that
// value: a typed '&', '#', '%', '+', '/', '?', blank or non-ASCII character
// cannot add a parameter, a fragment or another path.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Every byte except the unreserved characters (A-Z a-z 0-9 - . _ ~) as %XX,
// upper-case hexadecimal. The caller chooses the bytes: the IP-location
// service reads GBK (see DomainQueryAddress).
std::wstring PercentEncode(std::string_view bytes);

// IP-location base + "/ips.asp?ip=" + the typed text + "&action=2". The text
// is given as its GBK bytes: the service is a classic ASP site on a Chinese
// server and decodes query values in code page 936, as the browser of a
// Chinese Windows sends them.
std::wstring DomainQueryAddress(std::wstring_view ipService, std::string_view textInGbk);

// IP-location base + "/ip2city.asp" and + "/ips.asp".
std::wstring PublicIpAddress(std::wstring_view ipService);
std::wstring PublicIpLocationAddress(std::wstring_view ipService);

// Mobile-location base + "/?m=" + the normalised number (ASCII).
std::wstring MobileQueryAddress(std::wstring_view mobileService, std::wstring_view number);

// The host of an address ("http://ip.example.com:8080" gives "ip.example.com").
std::wstring HostOf(std::wstring_view address);

}  // namespace tolvane
