/*
 * Checks BodyText, which turns an HTML page into its body's text in the manner of a browser's
 * innerText, and WithCrLf, which turns line feeds into the CR LF the boxes show. Small cases each
 * pin down one rule: what is not rendered, how white space collapses, where block, list, table and
 * br elements put line breaks and tabs, and how character references decode. A whole page is then
 * read end to end. Hostile pages thousands of elements deep check that the text survives nesting
 * past the depth limit, and SameText keeps failure reports on such long texts short.
 */
#include "webpage/portable/page_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::string_literals;

// Each case holds one rule, and its name is printed when its expected text is not met.
TEST(BodyText, IsThePageAsABrowsersInnerTextGivesIt) {
    struct Case {
        const char* what;
        std::wstring html;
        std::wstring text;
    };
    // Worked examples: the paragraph case puts x, a, b and y on lines of their own but an empty
    // line between p1, p2 and h. &notit; reads as ¬ followed by it;, and &#0;, &#x110000; and the
    // surrogate &#xD800; become U+FFFD, while &#128; becomes €.
    const Case cases[] = {
        {"head, title, style and script are not text",
         L"<html><head><title>标题</title><style>p{color:red}</style><script>var ip='[10.0.0.1]';</script></head>"
         L"<body>您的IP是：[203.0.113.7] 来自：某地</body></html>",
         L"您的IP是：[203.0.113.7] 来自：某地"},
        {"comments holding markers are not text",
         L"<body><!-- 是：假的 -->是：真<!--[x]-->的<!-->a<!--->b</body>", L"是：真的ab"},
        {"noscript, template, select, textarea, iframe are not text",
         L"<body>a<noscript>不要</noscript><template><p>b</p></template>c<select><option>d</select>e"
         L"<textarea>f</textarea>g<iframe>h</iframe>i</body>",
         L"acegi"},
        {"hidden elements are not text",
         L"<body>a<div hidden>b</div><span style=\"color:red; DISPLAY : none\">c</span>d</body>", L"ad"},
        {"white space collapses; blanks at line ends go",
         L"<body>\n  a \t\n b  <b> c </b>  d\n<div>  e  </div>  </body>", L"a b c d\ne"},
        {"br is a line break, also written </br>", L"<body>a<br>b<br/>c</br>d<br></body>", L"a\nb\nc\nd\n"},
        {"blocks stand on lines of their own; paragraphs with an empty line",
         L"<body>x<div>a</div><div>b</div>y<p>p1</p><p>p2<h1>h</h1></body>", L"x\na\nb\ny\n\np1\n\np2\n\nh"},
        {"list items end one another", L"<ul><li>a<li> b </ul>c", L"a\nb\nc"},
        {"table cells are separated by a tab and rows by a line break",
         L"<table><tr><td>a</td><td> b </td></tr><tr><th>c<td>d</table>e", L"a\tb\nc\td\ne"},
        {"nested tables", L"<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table></td><td>d</td></tr></table>",
         L"a\nb\tc\n\td"},
        {"an end tag does not reach out of a cell", L"<div><table><tr><td>a</div>b</td><td>c</td></tr></table>",
         L"ab\tc"},
        {"named references, with and without semicolon",
         L"<body>&lt;a&gt; &amp; &quot;&apos;&nbsp;x&copy 2024 &notit; &rarr;&bogus; &AMP</body>",
         L"<a> & \"'\u00A0x\u00A9 2024 \u00ACit; \u2192&bogus; &"},
        {"numeric references", L"<body>&#x4E2D;&#22269;&#0;&#128;&#x110000;&#xD800;&#65&#;</body>",
         L"中国\uFFFD\u20AC\uFFFD\uFFFDA&#;"},
        {"a space written as a reference collapses too", L"<body>a &#32; b</body>", L"a b"},
        {"pre keeps its white space, less the line feed after its tag",
         L"<body><pre>\n a  b\r\n c\rd</pre>e</body>", L" a  b\n c\nd\ne"},
        {"text before any body tag starts the body", L"<title>t</title>  text", L"text"},
        {"a tag cut off by the end of the page is dropped", L"a<b", L"a"},
        {"a lone < is text", L"a < b <3 </ ", L"a < b <3"},
        {"raw text ends only at its own end tag", L"<script>document.write('</scr'+'ipt>是：')</script>ok", L"ok"},
        {"a frameset page has no body text", L"<frameset><frame src=a></frameset>", L""},
        {"a page without text", L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(BodyText(c.html), c.text) << c.what;
}

TEST(BodyText, ReadsAServicesPage) {
    const std::wstring page =
        L"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\r\n"
        L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
        L"<title>ip.example.com IP查询(搜索IP地址的地理位置)</title>\r\n"
        L"<script type=\"text/javascript\">var f='如果您发现查询结果不详细或不正确';</script></head>\r\n"
        L"<body>\r\n<table width=\"80%\"><tr><td align=\"center\"><h1>ip.example.com IP查询(搜索IP地址的地理位置)</h1></td></tr>\r\n"
        L"  <tr><td align=\"center\">您查询的IP：203.0.113.7</td></tr>\r\n"
        L"  <tr><td align=\"center\"><ul><li>本站数据：某省某市 电信</li><li>参考数据：某省某市</li></ul></td></tr>\r\n"
        L"  <tr><td>如果您发现查询结果不详细或不正确，请使用<a href=\"/ip_add.asp\">IP数据库自助添加</a>功能进行修正</td></tr>\r\n"
        L"</table></body></html>\r\n";
    // The doctype, head, title and script leave no text, the CR LF runs between tags collapse
    // away, and the link's words join the text around them.
    EXPECT_EQ(BodyText(page),
              L"ip.example.com IP查询(搜索IP地址的地理位置)\n\n"
              L"您查询的IP：203.0.113.7\n\n"
              L"本站数据：某省某市 电信\n参考数据：某省某市\n\n"
              L"如果您发现查询结果不详细或不正确，请使用IP数据库自助添加功能进行修正");
}

// Builds the long hostile inputs; reserving first keeps the 5000-fold repeats from reallocating as
// they grow.
std::wstring Repeat(std::wstring_view fragment, size_t times) {
    std::wstring text;
    text.reserve(fragment.size() * times);
    for (size_t k = 0; k < times; ++k) text += fragment;
    return text;
}

// Long texts compared with a short report: where they part, and a little of each there.
::testing::AssertionResult SameText(const std::wstring& text, const std::wstring& expected) {
    if (text == expected) return ::testing::AssertionSuccess();
    // at ends at the first differing character, or at the shorter length when one text begins the
    // other.
    size_t at = 0;
    while (at < text.size() && at < expected.size() && text[at] == expected[at]) ++at;
    const auto near = [&](const std::wstring& s) {
        std::string shown;
        // Up to 24 characters from there, with line feeds and tabs escaped and any non-ASCII
        // character shown as ?, so the report fits in a narrow string.
        for (const wchar_t c : s.substr(at, 24)) shown += c == L'\n' ? "\\n" : c == L'\t' ? "\\t" : c < 0x80 ? std::string(1, static_cast<char>(c)) : "?";
        return shown;
    };
    return ::testing::AssertionFailure() << "length " << text.size() << ", expected " << expected.size()
                                         << "; from character " << at << ": \"" << near(text) << "\", expected \""
                                         << near(expected) << "\"";
}

// Broken or hostile pages, far deeper and longer than any real one, still read
// as a browser shows them. (How fast they read is in the benchmark.)
TEST(BodyText, HostilePagesReadSensibly) {
    constexpr size_t n = 5000;
    std::wstring manyNames, manyClosedNames;
    // 5000 distinct made-up element names: in one string they are opened and never closed, in the
    // other each wraps a paragraph and is closed.
    for (size_t k = 0; k < n; ++k) {
        const std::wstring name = L"n" + std::to_wstring(k);
        manyNames += L"<" + name + L">";
        manyClosedNames += L"<" + name + L"><p></" + name + L">";
    }
    struct Case {
        const char* what;
        std::wstring html;
        std::wstring text;
    };
    // Worked examples: 5000 list items with no list still give 5000 lines of a, and 5000 cells
    // among unclosed b elements give a's joined by 4999 tabs, then a line break and b.
    const Case cases[] = {
        {"divs never closed", Repeat(L"<div>", n) + L"a", L"a"},
        {"divs closed after the depth limit", L"x" + Repeat(L"<div>", n) + L"a" + Repeat(L"</div>", n) + L"b",
         L"x\na\nb"},
        {"end tags of elements never opened", Repeat(L"<b><b><b><b></i>", n) + L"a", L"a"},
        {"cells with no table are ignored", Repeat(L"<b><td>", n) + L"a", L"a"},
        {"list items with no list", Repeat(L"<b><li>a", n), L"a" + Repeat(L"\na", n - 1)},
        {"stray paragraph ends", Repeat(L"<b></p>", n) + L"a", L"a"},
        {"nested lists", Repeat(L"<ul><li>a", n), L"a" + Repeat(L"\na", n - 1)},
        {"cells among unclosed elements", L"<table>" + Repeat(L"<b><td>a", n) + L"</table>b",
         L"a" + Repeat(L"\ta", n - 1) + L"\nb"},
        {"a hidden element stays hidden however deep its content nests",
         L"<div hidden>" + Repeat(L"<span>", n) + L"x</div>y", L"y"},
        {"a table's cells meet past deep content",
         L"<table><tr><td>a" + Repeat(L"<span>", n) + L"<td>b</table>c", L"a\tb\nc"},
        {"many element names open", L"<div hidden>" + manyNames + L"x</div>y", L"y"},
        {"many element names closed", manyClosedNames + L"<p>a<p>b", L"a\n\nb"},
        {"many attributes", L"<p" + Repeat(L" a=1 b=\"2\" c='3'", n) + L" hidden>b</p>c", L"c"},
        {"a quote never closed ends the page", L"a<p title=\"x<b>y</b>", L"a"},
        {"a comment never closed ends the page", L"a<!--" + Repeat(L"<p>b-- >", n), L"a"},
        {"a script never closed ends the page", L"a<script>" + Repeat(L"</scrip x</scri", n), L"a"},
        {"long runs of references", Repeat(L"&amp;&#x4E2D;&nbsp&bogus;", n), Repeat(L"&\u4E2D\u00A0&bogus;", n)},
        {"long runs of white space", L"a" + Repeat(L" \t\r\n", n) + L"b", L"a b"},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameText(BodyText(c.html), c.text)) << c.what;
}

// Past the depth limit the elements stand beside one another instead of
// inside: the layout of so deep a page is not kept, but all of its text is,
// in order, with line breaks and tabs between the pieces.
TEST(BodyText, NestingPastTheDepthLimitKeepsAllTheText) {
    constexpr size_t n = 5000;
    // Each fragment nests a different chain of elements 5000 times over: tables, a mix of blocks,
    // lists and paragraphs, definition lists, pre, and captions.
    for (const std::wstring_view fragment : {L"<table><tr><td>a", L"<div><table><tr><td><ul><li><p><span>a",
                                             L"<dl><dt>a", L"<pre>a", L"<table><caption>a"}) {
        std::wstring letters;
        for (const wchar_t c : BodyText(Repeat(fragment, n))) {
            // Line breaks and tabs are dropped before comparing, since past the depth limit only
            // the letters and their order are kept, not the layout.
            if (c != L'\n' && c != L'\t') letters += c;
        }
        EXPECT_TRUE(SameText(letters, Repeat(L"a", n))) << std::string(fragment.begin(), fragment.end());
    }
}

TEST(BodyText, LineBreaksForTheBoxesAreCrLf) {
    // Each line feed gains a carriage return before it; tabs and the empty string pass through
    // unchanged.
    EXPECT_EQ(WithCrLf(L"a\nb\n\nc\t"), L"a\r\nb\r\n\r\nc\t");
    EXPECT_EQ(WithCrLf(L""), L"");
}

}  // namespace
}  // namespace tolvane
