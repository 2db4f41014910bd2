// When no window can be made to hear of background work's end, the work
// fails at once and visibly, and nothing is left waiting: a listing that
// could never finish would have every later 查询 join it, a load would never
// complete.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "adapters/Adapters.h"
#include "main_window.h"
#include "stand_in.h"
#include "test_form.h"
#include "webpage/PageLoader.h"
#include "win/settings.h"

using namespace testing_support;

namespace {

class ReplyWindowTest : public MainWindowTest {};

TEST_F(ReplyWindowTest, AListingWithNoWindowToReportToFailsAtOnceAndTheNextListsAgain) {
    MessageBoxes boxes;
    auto asked = std::make_shared<std::atomic<int>>(0);
    win::Seam<tolvane::AdapterQuerySignature>::Override wmi(tolvane::QueryAdapterConfigurations,
                                                            [asked](const std::wstring&) {
                                                                ++*asked;
                                                                tolvane::AdapterQueryResult result;
                                                                result.adapters.push_back(
                                                                    {std::vector<std::wstring>{L"192.168.1.5"},
                                                                     L"Example Adapter", L"00:11:22:33:44:55"});
                                                                result.complete = true;
                                                                return result;
                                                            });
    {
        const RefusedWindows refused(win::ClassName(L"ReplyWindow"));
        form.GetMyIP();
        EXPECT_EQ(refused.refused(), 1);
    }
    // Over already, as a failed WMI query: told once, nothing asked.
    EXPECT_FALSE(form.ListingUnderWay());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(L"网卡"), std::wstring::npos);
    EXPECT_EQ(*asked, 0);
    const std::vector<Reported> reports = TakeReportedFailures();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, L"window");
    EXPECT_NE(reports[0].what.find(L"TolvaneReplyWindow"), std::wstring::npos) << reports[0].what;

    // The next listing is made for real.
    form.GetMyIP();
    EXPECT_TRUE(form.ListingUnderWay());
    ASSERT_TRUE(ListingShown(form));
    EXPECT_EQ(*asked, 1);
    EXPECT_EQ(form.List1.ListItem(0), L"IP  地址:192.168.1.5\n");
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST(ReplyWindow, ALoadWithNoWindowToReportToCompletesAtOnceEmptyAndTheNextLoads) {
    tolvane::PageLoader loader;
    int completions = 0;
    loader.SetOnNavigateComplete([&] { ++completions; });
    {
        const RefusedWindows refused(win::ClassName(L"ReplyWindow"));
        loader.Navigate(StandIn() + L"/text/gbk/header");
        EXPECT_EQ(refused.refused(), 1);
    }
    // Completed before Navigate returned, as a failed load.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loader.BodyText(), L"");
    EXPECT_EQ(TakeReportedFailures().size(), 1u);

    loader.Navigate(StandIn() + L"/text/gbk/header");
    ASSERT_TRUE(PumpUntil([&] { return completions == 2; }, 10000));
    EXPECT_EQ(loader.BodyText(), L"简体中文：您好，世界");
}

}  // namespace
