/*
 * Tests the adapter listing: each listed address becomes four items (address, adapter type,
 * hardware address, then a spacer of four blanks), and the listing text ends every item with CRLF,
 * so items already ending in '\n' give '\n\r\n'.
 */
#include "adapters/portable/adapter_listing.h"

#include <gtest/gtest.h>

#include "portable/readable_text.h"

namespace tolvane {
namespace {

TEST(AdapterListing, FourItemsPerAddress) {
    const std::vector<AdapterConfiguration> one = {
        {std::vector<std::wstring>{L"192.168.1.5"}, L"Example Adapter", L"00:11:22:33:44:55"}};
    const std::vector<std::wstring> items = ListingItems(one);
    const std::vector<std::wstring> expected = {L"IP  地址:192.168.1.5\n", L"网卡类型:Example Adapter\n",
                                                L"网卡地址:00:11:22:33:44:55", L"    "};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(ListingText(items), L"IP  地址:192.168.1.5\n\r\n网卡类型:Example Adapter\n\r\n"
                                  L"网卡地址:00:11:22:33:44:55\r\n    \r\n");
}

TEST(AdapterListing, EachAddressOfEachAdapterInOrder) {
    // The middle adapter has no address list and adds no items; the third has an empty hardware
    // address and still gets its labelled item (index 10), so three addresses give twelve items.
    const std::vector<AdapterConfiguration> adapters = {
        {std::vector<std::wstring>{L"192.168.1.5", L"fe80::1"}, L"First", L"00:11:22:33:44:55"},
        {std::nullopt, L"Without addresses", L"66:77:88:99:AA:BB"},
        {std::vector<std::wstring>{L"10.0.0.2"}, L"Second", L""},
    };
    const std::vector<std::wstring> items = ListingItems(adapters);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], L"IP  地址:192.168.1.5\n");
    EXPECT_EQ(items[4], L"IP  地址:fe80::1\n");
    EXPECT_EQ(items[5], L"网卡类型:First\n");
    EXPECT_EQ(items[6], L"网卡地址:00:11:22:33:44:55");
    EXPECT_EQ(items[8], L"IP  地址:10.0.0.2\n");
    EXPECT_EQ(items[10], L"网卡地址:");
    EXPECT_TRUE(ListingItems({}).empty());
    EXPECT_EQ(ListingText({}), L"");
}

TEST(AdapterListing, WhatWmiReportsIsBoundedToWhatTheListShows) {
    const std::wstring longest(kMaxValueLength, L'名');
    const std::vector<std::wstring> addresses(kMaxListedAddresses + 5, L"10.0.0.1");
    // Five addresses past kMaxListedAddresses and a name two characters past kMaxValueLength: the
    // addresses are cut to the limit with one kCutTextMark item after them, and the name is cut
    // with kCutLineMark before its newline.
    const std::vector<AdapterConfiguration> adapters = {{addresses, longest + L"再长", L"00:11"}};
    const std::vector<std::wstring> items = ListingItems(adapters);
    ASSERT_EQ(items.size(), 4 * kMaxListedAddresses + 1);
    EXPECT_EQ(items[1], L"网卡类型:" + longest + std::wstring(kCutLineMark) + L"\n");
    EXPECT_EQ(items.back(), std::wstring(kCutTextMark));
}

}  // namespace
}  // namespace tolvane
