// The three queries of the main window, each on its whole road: button or
// Enter, placeholder, the real page load from the local stand-in, and the
// piece in its box; and what broken servers leave behind.
#include <gtest/gtest.h>

#include <memory>

#include "mainwindow/Form1.h"
#include "portable/readable_text.h"
#include "stand_in.h"
#include "main_window.h"

using namespace testing_support;
using tolvane::Form1;

namespace {

constexpr wchar_t kQuerying[] = L"查询中...";

class QueriesTest : public ::testing::Test {
protected:
    void Open(tolvane::Services services) {
        form = std::make_unique<Form1>(std::move(services));
        ASSERT_TRUE(form->Create()) << "error " << ::GetLastError();
        form->Show();
        PumpQueued();
    }
    void SetUp() override { Open(LocalServices()); }
    void TearDown() override {
        if (form && form->hwnd()) ::DestroyWindow(form->hwnd());
        form.reset();
        TakeQuit();
    }
    // Waits until the box no longer shows the placeholder.
    bool Answered(const win::Control& box, int timeoutMs = 10000) {
        return PumpUntil([&] { return box.Text() != kQuerying; }, timeoutMs);
    }
    static void Type(const win::Control& box, const std::wstring& text) {
        ::SendMessageW(box.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        for (wchar_t c : text) ::SendMessageW(box.hwnd(), WM_CHAR, c, 1);
    }
    std::unique_ptr<Form1> form;
};

// The piece of the stand-in's query page that Text2 shows for a typed text:
// the heading and footer cut off, every "本站" gone.
std::wstring QueryResult(const std::wstring& shown) {
    return L"\r\n\r\n您查询的IP：" + shown + L"\r\n参数个数：2，action=2\r\n\r\n数据：测试地址\u00A0\r\n参考数据：本机\r\n\r\n";
}

TEST_F(QueriesTest, ThisComputersQueryFillsThePublicIpItsPlaceAndTheListing) {
    form->Command4.Click();
    // The placeholders at once; the listing when WMI answers.
    EXPECT_EQ(form->Text4.Text(), kQuerying);
    EXPECT_EQ(form->Text5.Text(), kQuerying);
    ASSERT_TRUE(ListingShown(*form));
    EXPECT_GT(::SendMessageW(form->List1.hwnd(), LB_GETCOUNT, 0, 0), 0);

    ASSERT_TRUE(Answered(form->Text4));
    ASSERT_TRUE(Answered(form->Text5));
    EXPECT_EQ(form->Text4.Text(), L"127.0.0.1");
    EXPECT_EQ(form->Text5.Text(), L"127.0.0.1 所在地：本机地址 ");
    // The public-IP page is loaded once more, quietly: the box keeps its text.
    EXPECT_EQ(form->WebBrowser2.LocationURL(), StandIn() + L"/ip2city.asp");
    ASSERT_TRUE(AllJobsReported());
    EXPECT_EQ(form->Text4.Text(), L"127.0.0.1");
}

TEST_F(QueriesTest, ThePublicIpPageIsReloadedOnceAfterItsResultIsTaken) {
    // Behind a counting page the service's pages say how often they were asked for.
    const std::wstring counter = L"/count/reload-" + std::to_wstring(::GetTickCount64());
    TearDown();
    Open(LocalServices(counter));
    form->Command4.Click();
    ASSERT_TRUE(Answered(form->Text4));
    EXPECT_EQ(form->Text4.Text(), L"");  // "第1次" holds no brackets
    EXPECT_TRUE(PumpUntil([&] { return form->WebBrowser2.BodyText() == L"第2次"; }));
    // The reload raises no completion, so nothing asks a third time.
    ASSERT_TRUE(AllJobsReported());
    EXPECT_EQ(form->WebBrowser2.BodyText(), L"第2次");
}

TEST_F(QueriesTest, TheDomainQuerySendsTheTypedTextAsOneValue) {
    form->Option2.Click();
    struct Case {
        std::wstring typed;
        std::wstring shown;  // what the page says arrived, as the page shows it
        bool enter;
    };
    const Case cases[] = {
        {L"www.example.com", L"www.example.com", false},
        {L" 203.0.113.7", L" 203.0.113.7", true},  // the blank as typed
        {L"", L"", false},
        {L"中文域名.中国", L"中文域名.中国", true},
        {L"a&action=3#top", L"a&action=3#top", false},
        {L"100%+1 /../x?y=1", L"100%+1 /../x?y=1", true},
    };
    for (const Case& c : cases) {
        Type(form->Text3, c.typed);
        if (c.enter) {
            ::SendMessageW(form->Text3.hwnd(), WM_CHAR, L'\r', 1);
        } else {
            form->Command1.Click();
        }
        EXPECT_EQ(form->Text2.Text(), kQuerying);
        ASSERT_TRUE(Answered(form->Text2));
        EXPECT_EQ(form->Text2.Text(), QueryResult(c.shown)) << c.typed.size();
    }
}

TEST_F(QueriesTest, TheMobileQuerySendsTheNormalisedNumber) {
    form->Option4.Click();
    // Nothing typed: Enter gives a hint, and nothing is asked.
    ::SendMessageW(form->Text6.hwnd(), WM_CHAR, L'\r', 1);
    EXPECT_EQ(form->Label6.Text(), L"您还没输入手机号码...");
    EXPECT_EQ(form->Text7.Text(), L"信息\r\n");
    ASSERT_TRUE(AllJobsReported());
    EXPECT_EQ(form->WebBrowser5.LocationURL(), L"");
    EXPECT_EQ(form->Text7.Text(), L"信息\r\n");

    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"138 0013 8000", L"13800138000"},
        {L"013800138000abc", L"13800138000"},
        {L"1234567890123456", L"1.23456789012346E+15"},  // its '+' arrives as a '+'
        {L"   ", L"0"},
    };
    for (const auto& [typed, sent] : cases) {
        Type(form->Text6, typed);
        ::SendMessageW(form->Text6.hwnd(), WM_CHAR, L'\r', 1);
        EXPECT_EQ(form->Text7.Text(), kQuerying);
        EXPECT_EQ(form->Label6.Text(), L"...");
        ASSERT_TRUE(Answered(form->Text7));
        EXPECT_EQ(form->Text7.Text(), L"\r\n您查询的手机号码\t" + sent +
                                          L"\r\n卡号归属地\t测试省 测试市\r\n卡类型\t测试卡\r\n\r\n返回首页 ");
    }

    // A number too large to read: a hint, the last result stays.
    const std::wstring last = form->Text7.Text();
    Type(form->Text6, L"1e999");
    form->Command6.Click();
    EXPECT_EQ(form->Label6.Text(), L"号码太长，请检查后重新输入...");
    EXPECT_EQ(form->Text7.Text(), last);
}

TEST_F(QueriesTest, AResultLandsInItsOwnPageAfterSwitching) {
    form->Option2.Click();
    form->Command1.Click();
    form->Option4.Click();
    ASSERT_TRUE(Answered(form->Text2));
    EXPECT_FALSE(form->Frame1.Visible());
    EXPECT_EQ(form->Text2.Text(), QueryResult(L"www.example.com"));
    EXPECT_EQ(form->Text7.Text(), L"信息\r\n");
}

// Pages whose answer runs on after the marker, up to the body cap: each box
// shows the start of the answer, what a user can read of it, and a mark that
// the rest was left out.
TEST_F(QueriesTest, ALongAnswerShowsWhatAUserCanReadOfIt) {
    const std::wstring start = L"广东省深圳市电信ABCabc123";
    for (const wchar_t* shape : {L"line-16", L"line-2048", L"lines-2048", L"paragraphs-2048"}) {
        SCOPED_TRACE(shape);
        TearDown();
        Open(LocalServices(std::wstring(L"/long/") + shape));
        form->Command4.Click();
        form->Command1.Click();
        Type(form->Text6, L"13800138000");
        form->Command6.Click();
        for (const win::Control* box : {&form->Text2, &form->Text4, &form->Text5, &form->Text7}) {
            ASSERT_TRUE(Answered(*box, 30000));
            const std::wstring shown = box->Text();
            EXPECT_NE(shown.find(start), std::wstring::npos);
            EXPECT_NE(shown.find(tolvane::kCutLineMark), std::wstring::npos);  // the text's mark holds it too
            EXPECT_LT(shown.size(), 2000u);
        }
    }
}

// Broken servers: every box ends without its placeholder, and the window
// answers the user all the while.
TEST_F(QueriesTest, BrokenServersLeaveTheBoxesEmptyAndTheWindowResponsive) {
    const std::wstring ip = L"127.0.0.1";
    const std::wstring place = L"127.0.0.1 所在地：本机地址 ";
    const std::wstring domain = QueryResult(L"www.example.com");
    struct Case {
        const char* kind;  // the stand-in's broken server, or "refused"
        std::wstring text2, text4, text5;
    };
    const Case cases[] = {
        {"refused", L"", L"", L""},
        {"reset", L"", L"", L""},             // the connection breaks in the middle of the body
        {"stall", L"", L"", L""},             // no answer: past the receive timeout
        {"stall-body", L"", L"", L""},        // half a body, then silence
        {"trickle", L"", L"", L""},           // a byte now and then: past the page's time limit
        {"trickle-headers", L"", L"", L""},   // the same from the headers on
        {"trickle-status", L"", L"", L""},    // and from the status line on
        {"huge", L"", L"", L""},              // announces more than the body cap
        {"huge-unannounced", L"", L"", L""},  // streams past the body cap
        // The whole page came in its first chunk; WinINet takes the broken
        // size line after it for the end.
        {"bad-chunks", domain, ip, place},
        {"wrong-charset", L"", ip, L""},      // the ASCII markers survive, the Chinese ones do not
        {"loop", L"", L"", L""},              // redirects past the cap
        {"missing", L"", L"", L""},           // 404, though its page holds the markers
        {"empty", L"", L"", L""},
        {"silent-close", L"", L"", L""},
        {"garbage", L"", L"", L""},           // not HTTP at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::wstring kind(c.kind, c.kind + strlen(c.kind));
        TearDown();
        Open(kind == L"refused" ? tolvane::Services{ClosedAddress(), ClosedAddress(), L"127.0.0.1", ShortLimits()}
                                : LocalServices(L"/hostile/" + kind, ShortLimits()));

        form->Command4.Click();
        form->Option2.Click();
        form->Command1.Click();
        EXPECT_EQ(form->Text2.Text(), kQuerying);
        // While the pages load, the window takes clicks and typing.
        form->Option4.Click();
        PumpQueued();
        EXPECT_TRUE(form->Frame4.Visible());
        Type(form->Text6, L"13800138000");
        EXPECT_EQ(form->Text6.Text(), L"13800138000");

        ASSERT_TRUE(Answered(form->Text2));
        ASSERT_TRUE(Answered(form->Text4));
        ASSERT_TRUE(Answered(form->Text5));
        EXPECT_EQ(form->Text2.Text(), c.text2);
        EXPECT_EQ(form->Text4.Text(), c.text4);
        EXPECT_EQ(form->Text5.Text(), c.text5);
    }
}

}  // namespace
