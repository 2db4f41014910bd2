/*
 * Tests choosing a Windows code page for fetched HTML: a known charset in Content-Type wins, then
 * a meta tag in the bytes, then a byte order mark, and 0 means none was found.
 */
#include "webpage/portable/charset.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(Charset, IsTakenFromContentTypeThenMetaThenByteOrderMark) {
    struct Case {
        const char* contentType;
        std::string bytes;
        unsigned codePage;
    };
    // An unknown Content-Type label falls through to the meta tag; meta tags inside comments,
    // inside attribute values or after <body> are not read; a meta utf-16 is taken as UTF-8; a
    // Content-Type label beats a byte order mark.
    const Case cases[] = {
        {"text/html; charset=GBK", "<meta charset=utf-8>", 936},
        {"text/html;charset=\"utf-8\"", "", 65001},
        {"text/html; charset=gb18030", "", 54936},
        {"text/html", "<meta charset=big5>", 950},
        {"text/html", "<META HTTP-EQUIV='content-type' CONTENT='text/html; charset=gb2312'>", 936},
        {"", "<!-- <meta charset=utf-8> --><div title='<meta charset=utf-8>'><meta charset=\"gb18030\">", 54936},
        {"text/html; charset=no-such-thing", "<meta charset=gbk>", 936},
        {"text/html", "<meta charset=utf-16>", 65001},
        {"text/html", "<html><body><meta charset=utf-8>", 0},
        {"text/html", "\xEF\xBB\xBF<p>", 65001},
        {"text/html", std::string("\xFF\xFEh\0", 4), 1200},
        {"text/html; charset=gbk", "\xEF\xBB\xBF<p>", 936},
        {"text/html", "plain text", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SniffCodePage(c.contentType, c.bytes), c.codePage) << c.contentType << " " << c.bytes;
}

TEST(Charset, LabelsAreReadAsBrowsersReadThem) {
    // Labels are trimmed and matched in any case, with aliases such as x-gbk, UTF8 and iso-8859-1
    // mapped as browsers map them; an unknown label gives 0.
    EXPECT_EQ(CodePageOfLabel(" GB2312 "), 936u);
    EXPECT_EQ(CodePageOfLabel("x-gbk"), 936u);
    EXPECT_EQ(CodePageOfLabel("UTF8"), 65001u);
    EXPECT_EQ(CodePageOfLabel("Big5-HKSCS"), 950u);
    EXPECT_EQ(CodePageOfLabel("iso-8859-1"), 1252u);
    EXPECT_EQ(CodePageOfLabel("klingon"), 0u);
    EXPECT_EQ(CharsetOfContentType("text/html; q=1; CharSet = 'big5' ; x"), "big5");
    EXPECT_EQ(CharsetOfContentType("text/html"), "");
    // A byte order mark counts only when it belongs to the given code page; the GB18030 one is
    // four bytes.
    EXPECT_EQ(ByteOrderMarkLength("\xEF\xBB\xBFx", 65001), 3u);
    EXPECT_EQ(ByteOrderMarkLength("\xEF\xBB\xBFx", 936), 0u);
    EXPECT_EQ(ByteOrderMarkLength("\x84\x31\x95\x33x", 54936), 4u);
}

}  // namespace
}  // namespace tolvane
