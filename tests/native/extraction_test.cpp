/*
 * Checks ExtractPiece, which cuts a result piece out of a page's body text between the markers a
 * Markers value names, and RemoveAll, which drops a word from a piece. The table cases show how
 * the start marker, the footer and the removal of 本站 interact when markers repeat, are missing or
 * sit after the footer. A second test bounds a piece to the lines and width a box shows.
 */
#include "webpage/portable/extraction.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ExtractPiece, CutsEachPagesResultBetweenItsMarkers) {
    const std::wstring heading = QueryPageHeading(L"ip.example.com");
    // Footer, heading and true: the 本站 case below shows that true turns on removing 本站 from the
    // piece.
    const Markers query{kResultFooter, heading, true};
    const std::wstring footer(kResultFooter);
    struct Case {
        const char* what;
        const Markers* markers;
        std::wstring body;
        std::wstring piece;
    };
    const Case cases[] = {
        {"public IP between [ and ]", &kPublicIpMarkers, L"您的IP是：[203.0.113.7] 来自：某地", L"203.0.113.7"},
        {"location after 是： up to the footer, trailing blank kept", &kLocationMarkers,
         L"您的IP地址是：203.0.113.7 所在地：某地 " + footer + L"，请修正", L"203.0.113.7 所在地：某地 "},
        {"no footer: after the first 是： up to the second", &kLocationMarkers, L"甲是：乙 是：丙", L"乙 "},
        {"no footer, one 是：: up to the end", &kLocationMarkers, L"甲是：乙丙", L"乙丙"},
        {"是： twice before the footer: only the first piece", &kLocationMarkers, L"前是：甲是：乙" + footer, L"甲"},
        {"是： only after the footer: nothing", &kLocationMarkers, footer + L"是：后", L""},
        {"no 是： at all: nothing", &kLocationMarkers, L"无法连接到服务器", L""},
        {"empty page: nothing", &kPublicIpMarkers, L"", L""},
        {"the query page loses every 本站 of its piece, nothing else", &query,
         L"标题 " + heading + L"\n您查询的IP：203.0.113.7\n本站数据：某地 本站本站站本\n" + footer + L"本站",
         L"\n您查询的IP：203.0.113.7\n数据：某地 站本\n"},
        {"the heading is compared exactly", &query, L"IP.EXAMPLE.COM IP查询(搜索IP地址的地理位置)结果" + footer, L""},
        {"the mobile region between the error text and the arrow", &kMobileMarkers,
         L"手机号码有误请重新输入\n您查询的手机号码\t13800138000\n卡号归属地\t北京\n更多 → 下一页",
         L"\n您查询的手机号码\t13800138000\n卡号归属地\t北京\n更多 "},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtractPiece(c.body, *c.markers), c.piece) << c.what;
}

TEST(ExtractPiece, APieceIsBoundedToWhatABoxShows) {
    const Markers query{kResultFooter, L"标题", true};
    const std::wstring body = L"标题\n本站数据：" + std::wstring(1'000'000, L'长') + L"\n第二行\n" +
                              std::wstring(kResultFooter);
    // With the bound {2, 8} the expected piece stops after two lines: the second is cut short and
    // ends in kCutLineMark, and kCutTextMark stands for the lines left out.
    EXPECT_EQ(ExtractPiece(body, query, {2, 8}), L"\n数据：长长长" + std::wstring(kCutLineMark) + L"\n" +
                                                     std::wstring(kCutTextMark));
}

TEST(ExtractPiece, RemovingTheSiteWordScansFromTheStart) {
    // One pass from the left: removing the 本站 at index 1 of 本本站站 leaves a new 本站 behind, and that
    // one stays.
    EXPECT_EQ(RemoveAll(L"本本站站", L"本站"), L"本站");
    EXPECT_EQ(RemoveAll(L"本站", L"本站"), L"");
    EXPECT_EQ(RemoveAll(L"本地", L"本站"), L"本地");
}

}  // namespace
}  // namespace tolvane
