// The adapter listing while WMI takes its time: the click returns at once and
// the window goes on; the boxes are filled when WMI answers; clicks meanwhile
// give one listing; closing the window never waits for WMI.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "adapters/Adapters.h"
#include "mainwindow/Form1.h"
#include "stand_in.h"
#include "main_window.h"
#include "win/app.h"
#include "win/handles.h"

using namespace testing_support;
using tolvane::AdapterQueryResult;
using tolvane::Form1;

namespace {

// A WMI that answers only when the test lets it (or after 10 s). Its state is
// shared with the query's thread, which may outlive the test's objects.
struct SlowWmi {
    struct State {
        win::UniqueHandle release{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        std::atomic<int> calls{0};
        std::atomic<int> answered{0};
        std::atomic<DWORD> thread{0};
        AdapterQueryResult result;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    win::Seam<tolvane::AdapterQuerySignature>::Override override_{
        tolvane::QueryAdapterConfigurations, [s = state](const std::wstring&) {
            ++s->calls;
            s->thread = ::GetCurrentThreadId();
            ::WaitForSingleObject(s->release.get(), 10000);
            ++s->answered;
            return s->result;
        }};

    SlowWmi(std::vector<tolvane::AdapterConfiguration> adapters, bool complete) {
        state->result.adapters = std::move(adapters);
        state->result.complete = complete;
    }
    void Answer() const { ::SetEvent(state->release.get()); }
};

const std::vector<tolvane::AdapterConfiguration> kTwoAdapters = {
    {std::vector<std::wstring>{L"192.168.1.5", L"fe80::1"}, L"Example Adapter", L"00:11:22:33:44:55"},
    {std::nullopt, L"No Address", L"66:77:88:99:AA:BB"},
    {std::vector<std::wstring>{L"10.0.0.2"}, L"Second Adapter", L"00:AA:BB:CC:DD:EE"},
};

const std::vector<std::wstring> kTwoAdaptersItems = {
    L"IP  地址:192.168.1.5\n", L"网卡类型:Example Adapter\n", L"网卡地址:00:11:22:33:44:55", L"    ",
    L"IP  地址:fe80::1\n",     L"网卡类型:Example Adapter\n", L"网卡地址:00:11:22:33:44:55", L"    ",
    L"IP  地址:10.0.0.2\n",    L"网卡类型:Second Adapter\n",  L"网卡地址:00:AA:BB:CC:DD:EE", L"    ",
};

std::wstring AsText(const std::vector<std::wstring>& items) {
    std::wstring text;
    for (const std::wstring& item : items) text += item + L"\r\n";
    return text;
}

class ListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<Form1>(LocalServices());
        ASSERT_TRUE(form->Create());
        form->Show();
        PumpQueued();
    }
    void TearDown() override {
        if (form && form->hwnd()) ::DestroyWindow(form->hwnd());
        form.reset();
        TakeQuit();
    }
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> items;
        for (int i = 0; i < form->List1.ListCount(); ++i) items.push_back(form->List1.ListItem(i));
        return items;
    }
    std::unique_ptr<Form1> form;
};

TEST_F(ListingTest, TheClickReturnsWhileWmiIsBusyAndTheWindowGoesOn) {
    SlowWmi wmi(kTwoAdapters, true);
    form->Command4.Click();
    // The click handler is back, and WMI has not answered: it runs elsewhere.
    EXPECT_EQ(wmi.state->answered, 0);
    EXPECT_TRUE(form->ListingUnderWay());
    EXPECT_EQ(form->Text4.Text(), L"查询中...");
    EXPECT_TRUE(PumpUntil([&] { return wmi.state->calls == 1; }));
    EXPECT_NE(wmi.state->thread, ::GetCurrentThreadId());

    // Meanwhile the window takes input, repaints, and the pages arrive.
    ASSERT_TRUE(PumpUntil([&] { return form->Text4.Text() == L"127.0.0.1"; }, 10000));
    form->Option6.Click();
    EXPECT_TRUE(form->List1.Visible());
    ::RedrawWindow(form->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    DWORD_PTR answer = 0;
    EXPECT_NE(::SendMessageTimeoutW(form->Text1.hwnd(), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 1000, &answer), 0);
    EXPECT_EQ(wmi.state->answered, 0);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(form->Text9.Text(), L"");

    wmi.Answer();
    ASSERT_TRUE(ListingShown(*form));
    EXPECT_EQ(Items(), kTwoAdaptersItems);
    EXPECT_EQ(form->Text9.Text(), AsText(kTwoAdaptersItems));
    // The list view stays the one on show.
    EXPECT_TRUE(form->List1.Visible());
    EXPECT_FALSE(form->Text9.Visible());
}

TEST_F(ListingTest, ClicksWhileAListingRunsGiveOneListingAndOneMessage) {
    MessageBoxes boxes;
    SlowWmi wmi(kTwoAdapters, false);  // read in part, then WMI failed
    form->Command4.Click();
    ASSERT_TRUE(PumpUntil([&] { return wmi.state->calls == 1; }));
    form->Command4.Click();
    PumpQueued();
    form->Command4.Click();
    EXPECT_TRUE(form->ListingUnderWay());
    wmi.Answer();
    ASSERT_TRUE(ListingShown(*form));
    // Joined clicks leave no query of their own to come.
    ASSERT_TRUE(AllJobsReported());
    EXPECT_FALSE(form->ListingUnderWay());
    EXPECT_EQ(wmi.state->calls, 1);
    EXPECT_EQ(Items(), kTwoAdaptersItems);
    EXPECT_EQ(form->Text9.Text(), AsText(kTwoAdaptersItems));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, L"Tolvane提示");

    // A click once it has answered asks WMI again, and replaces the listing.
    wmi.state->result.adapters.resize(1);
    wmi.state->result.complete = true;
    form->Command4.Click();
    ASSERT_TRUE(ListingShown(*form));
    EXPECT_EQ(wmi.state->calls, 2);
    EXPECT_EQ(Items(), std::vector<std::wstring>(kTwoAdaptersItems.begin(), kTwoAdaptersItems.begin() + 8));
    EXPECT_EQ(form->Text9.Text(), AsText(Items()));
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// Handles this thread's messages one at a time until `done`, so that a test
// sees the window between two of them.
bool StepUntil(const std::function<bool()>& done) {
    return WaitUntil(done, 10000, [] {
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            win::Dispatch(msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    });
}

TEST_F(ListingTest, TheViewOnShowIsFilledByTheAnswerAndTheOtherByAStepOfItsOwn) {
    SlowWmi wmi(kTwoAdapters, true);
    wmi.Answer();
    struct Case {
        const char* name;
        win::Control Form1::*option;
        size_t adapters;  // a listing unlike the one before
    };
    const Case cases[] = {{"显示方式1: Text9", &Form1::Option5, 3}, {"显示方式2: List1", &Form1::Option6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (form.get()->*c.option).Click();
        const bool text9Shown = form->Text9.Visible();
        ASSERT_NE(text9Shown, c.option == &Form1::Option6);
        const std::vector<std::wstring> before = Items();
        const std::wstring textBefore = form->Text9.Text();
        wmi.state->result.adapters.assign(kTwoAdapters.begin(), kTwoAdapters.begin() + static_cast<long>(c.adapters));
        form->GetMyIP();
        std::vector<std::wstring> items = kTwoAdaptersItems;
        items.resize(c.adapters == 3 ? items.size() : 8);
        if (text9Shown) {
            ASSERT_TRUE(StepUntil([&] { return form->Text9.Text() == AsText(items); }));
            EXPECT_EQ(Items(), before);
        } else {
            ASSERT_TRUE(StepUntil([&] { return Items() == items; }));
            EXPECT_EQ(form->Text9.Text(), textBefore);
        }
        EXPECT_FALSE(form->ListingUnderWay());
        EXPECT_TRUE(form->ListingViewBehind());
        ASSERT_TRUE(ListingShown(*form));
        EXPECT_FALSE(form->ListingViewBehind());
        EXPECT_EQ(Items(), items);
        EXPECT_EQ(form->Text9.Text(), AsText(items));
    }

    // The other view shown before its step has come shows the listing all the same.
    wmi.state->result.adapters = kTwoAdapters;
    form->GetMyIP();
    const std::vector<std::wstring>& items = kTwoAdaptersItems;
    ASSERT_TRUE(StepUntil([&] { return Items() == items; }));
    ASSERT_NE(form->Text9.Text(), AsText(items));
    form->Option5.Click();
    EXPECT_TRUE(form->Text9.Visible());
    EXPECT_EQ(form->Text9.Text(), AsText(items));
    ASSERT_TRUE(ListingShown(*form));
    EXPECT_EQ(form->Text9.Text(), AsText(items));
}

TEST_F(ListingTest, TheSameListingAgainLeavesTheTextAsSettingItWould) {
    // More lines than the box shows.
    std::vector<tolvane::AdapterConfiguration> adapters;
    for (int i = 0; i < 8; ++i) adapters.push_back({std::vector<std::wstring>{L"10.0.0." + std::to_wstring(i)}, L"A", L"M"});
    SlowWmi wmi(adapters, true);
    wmi.Answer();
    form->GetMyIP();
    ASSERT_TRUE(ListingShown(*form));
    const std::wstring text = AsText(Items());
    ASSERT_EQ(Items().size(), 32u);
    // The user scrolls down and puts the caret at the end; a new listing
    // with the same text goes back to the start, as setting a text does.
    const int end = static_cast<int>(text.size());
    form->Text9.SetSelection(end, 0);
    ::SendMessageW(form->Text9.hwnd(), EM_SCROLLCARET, 0, 0);
    ASSERT_GT(::SendMessageW(form->Text9.hwnd(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    form->GetMyIP();
    ASSERT_TRUE(ListingShown(*form));
    EXPECT_EQ(form->Text9.Text(), text);
    EXPECT_EQ(form->Text9.SelStart(), 0);
    EXPECT_EQ(form->Text9.SelLength(), 0);
    EXPECT_EQ(::SendMessageW(form->Text9.hwnd(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Text the user typed into the box is replaced.
    form->Text9.SetText(L"typed");
    form->GetMyIP();
    ASSERT_TRUE(ListingShown(*form));
    EXPECT_EQ(form->Text9.Text(), text);
    EXPECT_TRUE(form->Text9.Visible());
}

TEST_F(ListingTest, ClosingTheWindowNeverWaitsForWmi) {
    MessageBoxes boxes;
    SlowWmi wmi(kTwoAdapters, false);
    form->Command4.Click();
    ASSERT_TRUE(PumpUntil([&] { return wmi.state->calls == 1; }));
    ::SendMessageW(form->hwnd(), WM_CLOSE, 0, 0);
    form.reset();
    // Gone while WMI was still busy; its late answer goes nowhere.
    EXPECT_EQ(wmi.state->answered, 0);
    wmi.Answer();
    EXPECT_TRUE(PumpUntil([&] { return wmi.state->answered == 1; }));
    ASSERT_TRUE(AllJobsReported());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(TakeQuit());
}

}  // namespace
