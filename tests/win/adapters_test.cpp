// The adapter listing from Wine's real WMI, held against what ipconfig /all
// reports for the same machine; the two views; the tooltip; a WMI failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "adapters/Adapters.h"
#include "mainwindow/Form1.h"
#include "stand_in.h"
#include "main_window.h"
#include "win/text.h"

using namespace testing_support;
using tolvane::Form1;

namespace {

// Runs against LocalServices, so the listing reads the machine's real WMI.
class AdaptersTest : public MainWindowTest {
protected:
    AdaptersTest() : MainWindowTest(LocalServices()) {}
    // The list box's items, in display order.
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> items;
        for (int i = 0; i < form.List1.ListCount(); ++i) items.push_back(form.List1.ListItem(i));
        return items;
    }
};

struct Listed {
    std::wstring address, description, mac;
};

// The groups of four items, read back into their parts.
std::vector<Listed> Groups(const std::vector<std::wstring>& items) {
    std::vector<Listed> groups;
    const auto value = [](const std::wstring& item, const std::wstring& label, bool lineFeed) {
        EXPECT_EQ(item.substr(0, label.size()), label);
        EXPECT_EQ(!item.empty() && item.back() == L'\n', lineFeed) << "item: " << item.size();
        return item.substr(label.size(), item.size() - label.size() - (lineFeed ? 1 : 0));
    };
    // The loop below skips a trailing incomplete group, so this check is what reports one.
    EXPECT_EQ(items.size() % 4, 0u);
    for (size_t i = 0; i + 3 < items.size(); i += 4) {
        groups.push_back({value(items[i], L"IP  地址:", true), value(items[i + 1], L"网卡类型:", true),
                          value(items[i + 2], L"网卡地址:", false)});
        // The fourth item of each group is a separator of four spaces.
        EXPECT_EQ(items[i + 3], L"    ");
    }
    return groups;
}

struct IpconfigAdapter {
    std::wstring description, mac;
    std::vector<std::wstring> addresses;
};

// What `ipconfig /all` prints, run from the system folder.
std::wstring RunIpconfig() {
    // The pipe is inheritable so the child can write to it. Its read end is then made
    // non-inheritable, so the child holds only the write end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    const std::wstring program = win::SystemFolder() + L"\\ipconfig.exe";
    std::wstring line = L"ipconfig.exe /all";
    const bool started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                          nullptr, nullptr, &startup, &process);
    ::CloseHandle(writeEnd);
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (started && ::ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    ::CloseHandle(readEnd);
    if (started) {
        ::WaitForSingleObject(process.hProcess, 10000);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    // ipconfig writes in the console's OEM code page, not UTF-16.
    return win::FromCodePage(bytes, ::GetOEMCP());
}

std::wstring Trim(std::wstring text) {
    // Dots are junk too, so a dot-padded label such as "描述 . . . . ." reduces to "描述".
    const auto junk = [](wchar_t c) { return c == L' ' || c == L'.' || c == L'\r' || c == L'\t'; };
    while (!text.empty() && junk(text.back())) text.pop_back();
    while (!text.empty() && junk(text.front())) text.erase(0, 1);
    return text;
}

// "fe80::1%4" and "fe80::1" are one address; "00-11-22-AA" and "00:11:22:aa" one MAC.
std::wstring Plain(std::wstring text) {
    // Cuts at a zone index and at any parenthesised suffix. For example, "fe80::1%4" becomes
    // "FE80::1", and "00-11-22-aa" becomes "00:11:22:AA" after the dash replacement and
    // upper-casing.
    text = text.substr(0, text.find(L'%'));
    text = text.substr(0, text.find(L'('));
    std::replace(text.begin(), text.end(), L'-', L':');
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return towupper(c); });
    return Trim(text);
}

std::vector<IpconfigAdapter> ParseIpconfig(const std::wstring& output) {
    std::vector<IpconfigAdapter> adapters;
    size_t start = 0;
    // Splits on LF only; the CR left at each line end is removed by Trim.
    while (start < output.size()) {
        size_t end = output.find(L'\n', start);
        if (end == std::wstring::npos) end = output.size();
        const std::wstring line = output.substr(start, end - start);
        start = end + 1;
        if (Trim(line).empty()) continue;
        // Every unindented, non-blank line opens a new entry, including headings that name no
        // adapter; such entries keep an empty description and match no listed group.
        if (line[0] != L' ') {  // "以太网 适配器 eth0": a new adapter
            adapters.emplace_back();
            continue;
        }
        const size_t colon = line.find(L": ");
        // Indented lines before any heading, or lines without ": " (such as further addresses on
        // continuation lines), are skipped.
        if (adapters.empty() || colon == std::wstring::npos) continue;
        const std::wstring label = Trim(line.substr(0, colon));
        const std::wstring value = Trim(line.substr(colon + 2));
        if (label == L"描述") adapters.back().description = value;
        if (label == L"物理地址") adapters.back().mac = value;
        // Any label that starts with "IP" and contains "地址" counts as an address line.
        if (label.find(L"地址") != std::wstring::npos && label.rfind(L"IP", 0) == 0) {
            adapters.back().addresses.push_back(value);
        }
    }
    return adapters;
}

TEST_F(AdaptersTest, ListsWhatWmiReportsAsIpconfigReportsIt) {
    form.GetMyIP();
    ASSERT_TRUE(ListingShown(form));
    const std::vector<std::wstring> items = Items();
    const std::vector<Listed> groups = Groups(items);
    ASSERT_FALSE(groups.empty()) << "this machine has at least one enabled adapter with an address";

    // Text9: the items, each followed by CR LF.
    std::wstring text;
    // Text9 holds the same items as the list, each followed by CR LF, including the last.
    for (const std::wstring& item : items) text += item + L"\r\n";
    EXPECT_EQ(form.Text9.Text(), text);

    const std::wstring output = RunIpconfig();
    const std::vector<IpconfigAdapter> adapters = ParseIpconfig(output);
    ASSERT_FALSE(adapters.empty()) << "ipconfig /all printed:\n" << std::string(output.begin(), output.end());
    std::set<std::wstring> listedDescriptions;
    for (const Listed& group : groups) {
        SCOPED_TRACE(testing::Message() << "listed " << group.address.size() << " " << group.description.size());
        // Each listed group must belong to an adapter ipconfig names by the same description. Its
        // MAC must match, and its address must be among that adapter's addresses, all compared
        // after Plain.
        const auto adapter = std::find_if(adapters.begin(), adapters.end(), [&](const IpconfigAdapter& a) {
            return a.description == group.description;
        });
        ASSERT_NE(adapter, adapters.end());
        EXPECT_EQ(Plain(group.mac), Plain(adapter->mac));
        EXPECT_TRUE(std::any_of(adapter->addresses.begin(), adapter->addresses.end(),
                                [&](const std::wstring& a) { return Plain(a) == Plain(group.address); }));
        listedDescriptions.insert(group.description);
    }
    // And every address ipconfig shows for those adapters is listed.
    for (const IpconfigAdapter& adapter : adapters) {
        if (!listedDescriptions.count(adapter.description)) continue;
        for (const std::wstring& address : adapter.addresses) {
            EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [&](const Listed& g) {
                return g.description == adapter.description && Plain(g.address) == Plain(address);
            }));
        }
    }
}

TEST_F(AdaptersTest, AListingDoneLeavesNothingOfWmiMapped) {
    // What Wine's WMI maps for classes other than the adapters': DirectX and
    // OpenGL, the print spooler.
    const wchar_t* const libraries[] = {L"wbemprox.dll", L"dxgi.dll", L"wined3d.dll", L"opengl32.dll",
                                        L"winspool.drv"};
    // OLE Automation, which the listing reads WMI's answer with, stays as it was.
    const bool automation = ::GetModuleHandleW(L"oleaut32.dll") != nullptr;
    // Two listings, so that modules left behind by the first would also be caught after the
    // second.
    for (int listing = 0; listing < 2; ++listing) {
        SCOPED_TRACE(listing);
        form.GetMyIP();
        ASSERT_TRUE(ListingShown(form));
        ASSERT_FALSE(Items().empty());
        for (const wchar_t* library : libraries) {
            EXPECT_EQ(::GetModuleHandleW(library), nullptr) << library;
        }
        // Whether oleaut32 was loaded before the listings is what it must still be afterwards.
        EXPECT_EQ(::GetModuleHandleW(L"oleaut32.dll") != nullptr, automation);
    }
}

TEST_F(AdaptersTest, ANewListingReplacesTheOldInBothViews) {
    // Option6 shows the list view, and Option5 later switches to the text view. The second listing
    // must leave both views holding what the first listing put there.
    form.Option6.Click();
    form.GetMyIP();
    ASSERT_TRUE(ListingShown(form));
    const std::vector<std::wstring> first = Items();
    const std::wstring firstText = form.Text9.Text();
    form.GetMyIP();
    ASSERT_TRUE(ListingShown(form));
    EXPECT_EQ(Items(), first);
    EXPECT_TRUE(form.List1.Visible());
    EXPECT_FALSE(form.Text9.Visible());
    form.Option5.Click();
    EXPECT_TRUE(form.Text9.Visible());
    EXPECT_EQ(form.Text9.Text(), firstText);
}

TEST_F(AdaptersTest, TheListsTooltipShowsTheSelectedItem) {
    form.Option6.Click();
    form.GetMyIP();
    ASSERT_TRUE(ListingShown(form));
    ASSERT_GE(Items().size(), 4u);
    RECT list{};
    ::GetClientRect(form.List1.hwnd(), &list);
    const POINT middle{list.right / 2, list.bottom / 2};

    // Two pointer moves over the list give the tooltip a chance to update. With nothing selected,
    // its text stays empty.
    MovePointer(form.List1.hwnd(), middle);
    MovePointer(form.List1.hwnd(), {middle.x + 3, middle.y});
    EXPECT_EQ(form.Tooltip(form.List1), L"");

    ::SendMessageW(form.List1.hwnd(), LB_SETCURSEL, 1, 0);
    MovePointer(form.List1.hwnd(), {middle.x - 3, middle.y + 2});
    EXPECT_EQ(form.Tooltip(form.List1), Items()[1]);
}

TEST_F(AdaptersTest, AFailedWmiQueryIsToldAndTheWindowGoesOn) {
    MessageBoxes boxes;
    bool complete = false;
    win::Seam<tolvane::AdapterQuerySignature>::Override failing(
        tolvane::QueryAdapterConfigurations, [&](const std::wstring& query) {
            EXPECT_EQ(query, L"Select * from Win32_NetworkAdapterConfiguration where IPEnabled=TRUE");
            // One adapter was read before the failure.
            tolvane::AdapterQueryResult result;
            result.adapters.push_back({std::vector<std::wstring>{L"192.168.1.5"}, L"Example Adapter", L"00:11:22:33:44:55"});
            result.complete = complete;
            return result;
        });
    form.Command4.Click();
    ASSERT_TRUE(ListingShown(form));
    // The failure is told in exactly one message box, and the adapter read before it is still
    // listed as a group of four.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, L"Tolvane提示");
    EXPECT_NE(boxes.shown()[0].text.find(L"网卡"), std::wstring::npos);
    EXPECT_TRUE(::IsWindow(form.hwnd()));
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"IP  地址:192.168.1.5\n", L"网卡类型:Example Adapter\n",
                                                  L"网卡地址:00:11:22:33:44:55", L"    "}));

    // Once the query completes, a new listing shows no further box and replaces the old listing
    // with its own four items.
    complete = true;
    form.GetMyIP();
    ASSERT_TRUE(ListingShown(form));
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(Items().size(), 4u);
}

}  // namespace
