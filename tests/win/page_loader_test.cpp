// The page loader with the real WinINet against the local stand-in.
#include "webpage/PageLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "main_window.h"
#include "stand_in.h"
#include "support.h"

using namespace testing_support;
using tolvane::PageLoader;

namespace {

// A loader that counts its completions.
struct Counted {
    explicit Counted(tolvane::LoadLimits limits = {}) : loader(limits) {
        loader.SetOnNavigateComplete([this] { ++completions; });
    }
    // Navigates and waits for the completion.
    bool Load(const std::wstring& url, int timeoutMs = 10000) {
        const int before = completions;
        loader.Navigate(url);
        return PumpUntil([&] { return completions > before; }, timeoutMs);
    }
    PageLoader loader;
    int completions = 0;
};

// How many requests the stand-in has had for its counting page /count/KEY,
// also behind a prefix such as /hostile/stall. Asking is a request too: the
// asks made here are left out.
class Requests {
public:
    explicit Requests(std::wstring key) : key_(std::move(key)) {}
    int Arrived() {
        Counted ask;
        if (!ask.Load(StandIn() + L"/count/" + key_)) return -1;
        ++asks_;
        // "第N次": N counts every request so far, this ask included.
        return _wtoi(ask.loader.BodyText().c_str() + 1) - asks_;
    }

private:
    std::wstring key_;
    int asks_ = 0;
};

TEST(PageLoader, ReadsEachCharsetAPageDeclares) {
    const std::wstring gbk = L"简体中文：您好，世界";
    const std::wstring utf8 = L"混合 Ünïcödé 中文 😀";
    struct Case {
        const wchar_t* path;
        std::wstring text;
    };
    const Case cases[] = {
        {L"/text/gbk/header", gbk},
        {L"/text/gbk/meta", gbk},
        {L"/text/gbk/none", gbk},  // undeclared: the ANSI code page, 936 here
        {L"/text/utf-8/header", utf8},
        {L"/text/utf-8/meta", utf8},
        {L"/text/utf-8/bom", utf8},
        {L"/text/big5/meta", L"繁體中文：您好，世界"},
        {L"/text/gb18030/header", L"简体中文 ㈠ ①"},  // Wine's GB18030 lacks the four-byte forms
        {L"/gzip/text/utf-8/header", utf8},
        {L"/redirect/redirect/text/gbk/header", gbk},
    };
    for (const Case& c : cases) {
        Counted page;
        ASSERT_TRUE(page.Load(StandIn() + c.path)) << c.path;
        EXPECT_EQ(page.loader.BodyText(), c.text) << c.path;
        EXPECT_EQ(page.completions, 1) << c.path;
    }
}

TEST(PageLoader, GivesTheBodyTextWithWindowsLineBreaks) {
    Counted page;
    ASSERT_TRUE(page.Load(StandIn() + L"/?m=13800138000"));
    EXPECT_EQ(page.loader.BodyText(),
              L"手机号码有误请重新输入\r\n您查询的手机号码\t13800138000\r\n卡号归属地\t测试省 测试市\r\n"
              L"卡类型\t测试卡\r\n\r\n返回首页 →");
    EXPECT_EQ(page.loader.LocationURL(), StandIn() + L"/?m=13800138000");
}

TEST(PageLoader, AfterARedirectTheLocationIsTheFinalAddress) {
    Counted page;
    ASSERT_TRUE(page.Load(StandIn() + L"/redirect/ip2city.asp"));
    EXPECT_EQ(page.loader.LocationURL(), StandIn() + L"/ip2city.asp");
    EXPECT_EQ(page.loader.BodyText(), L"您的IP是：[127.0.0.1] 来自：本机地址");
}

TEST(PageLoader, ANewNavigationDropsTheResultOfTheOneItReplaces) {
    Counted page;
    page.loader.Navigate(StandIn() + L"/slow/600/text/utf-8/header");
    ASSERT_TRUE(page.Load(StandIn() + L"/text/gbk/header"));
    // The slow page's report has come too, and was dropped.
    ASSERT_TRUE(AllJobsReported());
    EXPECT_EQ(page.completions, 1);
    EXPECT_EQ(page.loader.BodyText(), L"简体中文：您好，世界");
}

TEST(PageLoader, RefreshLoadsAgainWithoutACompletion) {
    Counted page;
    const std::wstring url = StandIn() + L"/count/refresh-" + std::to_wstring(::GetTickCount64());
    ASSERT_TRUE(page.Load(url));
    EXPECT_EQ(page.loader.BodyText(), L"第1次");
    page.loader.Refresh();
    EXPECT_TRUE(PumpUntil([&] { return page.loader.BodyText() == L"第2次"; }));
    ASSERT_TRUE(AllJobsReported());
    EXPECT_EQ(page.completions, 1);
}

TEST(PageLoader, AFailedLoadCompletesOnceWithAnEmptyDocument) {
    Counted page;
    ASSERT_TRUE(page.Load(StandIn() + L"/text/gbk/header"));
    ASSERT_FALSE(page.loader.BodyText().empty());
    for (const std::wstring& url : {ClosedAddress() + L"/ip2city.asp", StandIn() + L"/hostile/missing/ip2city.asp",
                                    std::wstring(L"ftp://127.0.0.1/x"), std::wstring(L"not an address")}) {
        const int before = page.completions;
        ASSERT_TRUE(page.Load(url)) << url;
        ASSERT_TRUE(AllJobsReported()) << url;
        EXPECT_EQ(page.completions, before + 1) << url;
        EXPECT_EQ(page.loader.BodyText(), L"") << url;
    }
}

TEST(PageLoader, AServerThatTricklesIsCutOffAtThePagesTimeLimit) {
    // A byte every 0.3 s, each well within the receive timeout, for 20 s:
    // from the status line on, from the headers on, or only the body.
    const tolvane::LoadLimits limits = ShortLimits();
    for (const wchar_t* kind : {L"trickle-status", L"trickle-headers", L"trickle"}) {
        Counted page(limits);
        page.loader.Navigate(StandIn() + L"/hostile/" + kind + L"/ip2city.asp");
        // The load ends at its time limit (3 s), not with the server.
        EXPECT_TRUE(PumpUntil([&] { return page.completions == 1; }, static_cast<int>(limits.pageTimeoutMs) + 3000))
            << kind;
        EXPECT_EQ(page.loader.BodyText(), L"") << kind;
    }
}

TEST(PageLoader, GoingAwayWhileLoadingIsCleanAndDoesNotWait) {
    auto completed = std::make_shared<int>(0);
    ULONGLONG gone = 0;
    const std::wstring key = L"gone-" + std::to_wstring(::GetTickCount64());
    Requests current(key + L"-body");
    {
        PageLoader loader(ShortLimits());
        loader.SetOnNavigateComplete([completed] { ++*completed; });
        // The first is replaced (and cancelled) at once; the second stalls
        // in the middle of its body once the server has its request.
        loader.Navigate(StandIn() + L"/hostile/stall/count/" + key);
        loader.Navigate(StandIn() + L"/hostile/stall-body/count/" + key + L"-body");
        ASSERT_TRUE(PumpUntil([&] { return current.Arrived() == 1; }));
        gone = ::GetTickCount64();
    }
    // The stalled load is not waited for (it would hold up closing the
    // program until its timeout), and nothing of either reaches anyone later.
    EXPECT_LT(::GetTickCount64() - gone, ShortLimits().receiveTimeoutMs);
    ASSERT_TRUE(AllJobsReported());
    EXPECT_EQ(*completed, 0);
}

}  // namespace
