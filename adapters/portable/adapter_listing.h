// The texts of the adapter listing: four items per IP address of each
// enabled adapter, and the same items as the text of the text view.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// What the listing reads of one Win32_NetworkAdapterConfiguration.
struct AdapterConfiguration {
    std::optional<std::vector<std::wstring>> ipAddress;  // null for an adapter without addresses
    std::wstring description;
    std::wstring macAddress;
};

// Per address, in order: "IP  地址:" + address + LF, "网卡类型:" + description
// + LF, "网卡地址:" + MAC address, four blanks. Adapters without addresses
// are left out. What WMI reports is bounded to what a list shows: each value
// to one line of kMaxValueLength, and after kMaxListedAddresses addresses
// one more item says that the rest was left out.
inline constexpr size_t kMaxValueLength = 256;
inline constexpr size_t kMaxListedAddresses = 128;
std::vector<std::wstring> ListingItems(const std::vector<AdapterConfiguration>& adapters);

// The items each followed by CR LF, built in one go.
std::wstring ListingText(const std::vector<std::wstring>& items);

}  // namespace tolvane
