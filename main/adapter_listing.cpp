/*
 * Builds the listing's items, four per address of each adapter with addresses, and joins them into
 * one text, each followed by CR LF; values go in unbounded.
 */
#include "main/adapter_listing.h"

namespace tolvane {

std::vector<std::wstring> ListingItems(const std::vector<AdapterConfiguration>& adapters) {
    std::vector<std::wstring> items;
    for (const AdapterConfiguration& adapter : adapters) {
        // Null addresses: the adapter is left out.
        if (!adapter.ipAddress) continue;
        for (const std::wstring& address : *adapter.ipAddress) {
            items.push_back(L"IP  地址:" + address + L"\n");
            items.push_back(L"网卡类型:" + adapter.description + L"\n");
            items.push_back(L"网卡地址:" + adapter.macAddress);
            items.push_back(L"    ");
        }
    }
    return items;
}

std::wstring ListingText(const std::vector<std::wstring>& items) {
    size_t length = 0;
    // Each item plus its CR LF gives the exact length, reserved once.
    for (const std::wstring& item : items) length += item.size() + 2;
    std::wstring text;
    text.reserve(length);
    for (const std::wstring& item : items) {
        text += item;
        text += L"\r\n";
    }
    return text;
}

}  // namespace tolvane
