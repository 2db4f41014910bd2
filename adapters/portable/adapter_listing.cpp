/*
 * Turns adapter configurations into the listing's items and joins them into one text: four bounded
 * items per address of each adapter with addresses, then each item followed by CR LF.
 */
#include "adapters/portable/adapter_listing.h"

#include "portable/readable_text.h"

namespace tolvane {

namespace {

std::wstring Shown(const std::wstring& value) { return ReadableText(value, {1, kMaxValueLength}); }

}  // namespace

std::vector<std::wstring> ListingItems(const std::vector<AdapterConfiguration>& adapters) {
    std::vector<std::wstring> items;
    size_t listed = 0;
    for (const AdapterConfiguration& adapter : adapters) {
        if (!adapter.ipAddress) continue;
        for (const std::wstring& address : *adapter.ipAddress) {
            // Checked before counting up: 128 addresses are listed whole, while a 129th becomes
            // the cut mark and ends the listing.
            if (listed++ == kMaxListedAddresses) {
                items.emplace_back(kCutTextMark);
                return items;
            }
            items.push_back(L"IP  地址:" + Shown(address) + L"\n");
            items.push_back(L"网卡类型:" + Shown(adapter.description) + L"\n");
            items.push_back(L"网卡地址:" + Shown(adapter.macAddress));
            items.push_back(L"    ");
        }
    }
    return items;
}

std::wstring ListingText(const std::vector<std::wstring>& items) {
    size_t length = 0;
    // Plus two for CR LF, so one allocation holds it all.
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
