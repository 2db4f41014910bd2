/*
 * Checks the portable side of the file chooser. BuildFilterText turns a bar-separated filter list
 * into the NUL-separated, padded text a chooser reads. ReadOpenResult reads back the buffer a
 * chooser fills, either one full path or a folder followed by its names, and the name helpers then
 * extend and join those names. Buffer and Several lay out such buffers for the tests, and
 * WholePoints turns tenths of a point into whole points.
 */
#include "picker/portable/file_choice.h"

#include <gtest/gtest.h>

namespace tolvane::picker {
namespace {

// A chooser's buffer as the platform leaves it: the text, then NULs to the end.
std::wstring Buffer(std::wstring_view text) {
    // Pads with NULs up to kFileBufferSize, or cuts a longer text down to it.
    std::wstring buffer(text);
    buffer.resize(kFileBufferSize, L'\0');
    return buffer;
}

// For C:\D and the names a and b this gives C:\D, NUL, a, NUL, b, NUL; the second NUL that closes
// the list comes from padding, so callers that do not pad must add it themselves.
std::wstring Several(std::wstring_view folder, const std::vector<std::wstring>& names) {
    std::wstring text(folder);
    text += L'\0';
    for (const std::wstring& name : names) {
        text += name;
        text += L'\0';
    }
    return text;  // Buffer() adds the second NUL
}

TEST(BuildFilterText, MakesTheBarsNulsAndPadsTheBuffer) {
    const std::wstring empty = BuildFilterText(L"");
    ASSERT_EQ(empty.size(), 4096u);
    EXPECT_EQ(empty.substr(0, 36), std::wstring(L"Supported Files\0*.*\0All Files (*.*)\0", 36));
    // Index 35 holds the default text's last NUL and only NULs follow it, so the list ends in far
    // more than the two NULs that close it.
    EXPECT_EQ(empty.find_first_not_of(L'\0', 35), std::wstring::npos);

    const std::wstring text = BuildFilterText(L"文本|*.txt|全部|*.*");
    // Each bar becomes a NUL: 文本, *.txt, 全部 and *.* with their NULs fill the first 16 characters.
    EXPECT_EQ(text.substr(0, 16), std::wstring(L"文本\0*.txt\0全部\0*.*\0", 16));
    EXPECT_EQ(text.size(), 4096u);

    // Too long to pad and still end with two NULs: two NULs after it.
    for (const size_t length : {size_t{4094}, size_t{4095}, size_t{4096}, size_t{5000}}) {
        // The built text has as many characters as the filters, so 4094 still pads to 4096 with
        // two NULs after it, while 4095 gets two NULs appended and is 4097 long.
        const std::wstring filters = L"A|" + std::wstring(length - 2, L'x');
        const std::wstring built = BuildFilterText(filters);
        EXPECT_EQ(built.size(), length <= 4094 ? 4096 : length + 2) << length;
        EXPECT_EQ(built[1], L'\0');
        EXPECT_EQ(built.substr(built.size() - 2), std::wstring(2, L'\0'));
    }
}

// In these cases the default counts as present when the name ends with all of it, in any case.
// Otherwise it is added after any other extension, and an empty default or a lone dot adds
// nothing.
TEST(WithDefaultExt, PutsTheDefaultOnUnlessTheNameEndsWithIt) {
    struct Case {
        std::wstring name, defaultExt, result;
    };
    const Case cases[] = {
        {L"a.txt", L".txt", L"a.txt"},
        {L"a.TXT", L".txt", L"a.TXT"},  // the file system does not tell them apart
        {L"a.doc", L".txt", L"a.doc.txt"},
        {L"page.html", L".html", L"page.html"},  // not page.html.html
        {L"page.htm", L".html", L"page.htm.html"},
        {L"report", L".txt", L"report.txt"},
        {L"a.doc", L".", L"a.doc"},  // a dot alone is no extension
        {L"a.doc", L"", L"a.doc"},
        {L"报告", L".文本", L"报告.文本"},
        {L"x", L".txt", L"x.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithDefaultExt(c.name, c.defaultExt), c.result) << c.result.size();
}

TEST(ReadOpenResult, TakesOnePathAsItIs) {
    // The character before offset 7 is the backslash of C:\Dir\, not a NUL, and the whole text
    // comes back as one name with no folder.
    const FileResult result = ReadOpenResult(Buffer(L"C:\\Dir\\a.doc"), 7, L".txt");
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(result.Count, 1);
    EXPECT_EQ(result.Names, std::vector<std::wstring>{L"C:\\Dir\\a.doc"});  // no default extension here
    EXPECT_EQ(result.Folder, L"");
    // At a drive's root the offset points past its backslash.
    EXPECT_EQ(ReadOpenResult(Buffer(L"C:\\a.txt"), 3, L"").Names, std::vector<std::wstring>{L"C:\\a.txt"});
    // An offset of 0 or past the buffer is one name too.
    EXPECT_EQ(ReadOpenResult(Buffer(L"C:\\a.txt"), 0, L"").Count, 1);
    EXPECT_EQ(ReadOpenResult(Buffer(L"C:\\a.txt"), 99999, L"").Count, 1);
}

TEST(ReadOpenResult, SplitsAFolderAndItsNames) {
    struct Case {
        std::vector<std::wstring> names;
        std::wstring defaultExt;
        std::vector<std::wstring> result;
    };
    const Case cases[] = {
        {{L"a.txt", L"b.txt", L"c.txt"}, L".txt", {L"a.txt", L"b.txt", L"c.txt"}},
        {{L"a.doc", L"b.txt"}, L".txt", {L"a.doc.txt", L"b.txt"}},
        {{L"a.doc", L"b.txt"}, L".", {L"a.doc", L"b.txt"}},
        {{L"a.doc", L"b.txt"}, L"", {L"a.doc", L"b.txt"}},
        {{L"报告 一.txt", L"b file.txt"}, L".txt", {L"报告 一.txt", L"b file.txt"}},
    };
    for (const Case& c : cases) {
        const std::wstring folder = L"C:\\Dir 文件";
        // The offset points one past the folder's NUL, where the first name starts; each name then
        // meets the same default-extension rules as WithDefaultExt.
        const FileResult result = ReadOpenResult(Buffer(Several(folder, c.names)), folder.size() + 1, c.defaultExt);
        EXPECT_FALSE(result.Cancelled);
        EXPECT_EQ(result.Folder, folder);
        EXPECT_EQ(result.Count, static_cast<int16_t>(c.result.size()));
        EXPECT_EQ(result.Names, c.result);
    }
}

TEST(ReadOpenResult, TakesAtMost200NamesAndNothingOfMore) {
    for (const size_t count : {size_t{200}, size_t{201}, size_t{400}}) {
        std::vector<std::wstring> names;
        for (size_t i = 0; i < count; ++i) names.push_back(std::to_wstring(i));
        std::wstring text = Several(L"C:\\D", names);
        // Pads as usual but keeps at least one NUL after the last name's own, so the list stays
        // closed however long it grows.
        text.resize(std::max(text.size() + 1, kFileBufferSize), L'\0');
        const FileResult result = ReadOpenResult(text, 5, L"");
        if (count <= 200) {
            EXPECT_EQ(result.Count, static_cast<int16_t>(count));
            EXPECT_EQ(result.Names.back(), std::to_wstring(count - 1));
        } else {
            // Past 200 the result equals a default FileResult, which is cancelled with a count of
            // 0; none of the names are kept.
            EXPECT_EQ(result, FileResult{}) << count;
            EXPECT_TRUE(result.Cancelled);
            EXPECT_EQ(result.Count, 0);
        }
    }
}

TEST(ReadOpenResult, GivesNothingForAChoiceLongerThan2048Characters) {
    // Folder "C:\D" (5 with its NUL), then names of 99 characters (100 with theirs).
    for (const size_t names : {size_t{20}, size_t{21}}) {
        std::vector<std::wstring> list;
        for (size_t i = 0; i < names; ++i) list.push_back(std::wstring(97, L'n') + std::to_wstring(10 + i));
        std::wstring text = Several(L"C:\\D", list);
        text.resize(kChooserBufferSize, L'\0');
        // 20 names end at 2005 with the list's second NUL; 21 at 2105.
        EXPECT_EQ(ReadOpenResult(text, 5, L"").Count, names == 20 ? 20 : 0);
    }
    // One name as long as the buffer, without room for its NUL.
    std::wstring one(kFileBufferSize, L'x');
    one.resize(kChooserBufferSize, L'\0');
    // No NUL falls in the first kFileBufferSize characters, so the name never ends and nothing is
    // read; one character shorter, its NUL fits and the name counts.
    EXPECT_EQ(ReadOpenResult(one, 3, L"").Count, 0);
    EXPECT_EQ(ReadOpenResult(one.substr(1), 3, L"").Count, 1);
}

TEST(ReadOpenResult, GivesNothingForAListWithoutItsEnd) {
    // The names run to the end of the buffer without the closing NULs.
    std::wstring text = L"C:\\D";
    text += L'\0';
    text += std::wstring(kFileBufferSize - text.size(), L'x');
    EXPECT_EQ(ReadOpenResult(text, 5, L"").Count, 0);
    // A folder with no name after it: nothing chosen.
    const FileResult none = ReadOpenResult(Buffer(std::wstring(L"C:\\D\0", 5)), 5, L"");
    EXPECT_EQ(none.Count, 0);
    EXPECT_TRUE(none.Names.empty());
}

TEST(JoinPath, PutsOneBackslashBetween) {
    EXPECT_EQ(JoinPath(L"C:\\Dir", L"a.txt"), L"C:\\Dir\\a.txt");
    EXPECT_EQ(JoinPath(L"C:\\", L"a.txt"), L"C:\\a.txt");
    EXPECT_EQ(JoinPath(L"C:\\Dir\\", L"a.txt"), L"C:\\Dir\\a.txt");
    EXPECT_EQ(JoinPath(L"", L"a.txt"), L"a.txt");
}

TEST(SavedNames, HaveAnExtensionOrGetTheOneTyped) {
    struct Case {
        std::wstring name;
        bool has;
    };
    const Case names[] = {
        {L"C:\\Dir\\report.txt", true},  {L"C:\\Dir\\report.js", true},   {L"C:\\Dir\\page.html", true},
        {L"C:\\Dir\\page.html.html", true}, {L"C:\\Dir\\.profile", true}, {L"C:\\Dir\\report", false},
        {L"C:\\Dir\\report.", false},    {L"C:\\my.dir\\report", false}, {L"report", false},
        {L"C:\\报告.文本", true},
    };
    // Only the last path part counts: a dot there with something after it, even a leading one,
    // makes an extension; a dot in a folder name or at the very end does not.
    for (const Case& c : names) EXPECT_EQ(HasExtension(c.name), c.has) << c.name.size();

    struct Answer {
        std::wstring typed;
        std::optional<std::wstring> extension;
    };
    const Answer answers[] = {
        {L"txt", L"txt"},   {L".txt", L"txt"},   {L".js", L"js"},         {L"js", L"js"},
        {L" .txt ", L"txt"}, {L"..txt", L"txt"}, {L"tar.gz", L"tar.gz"},  {L"文本", L"文本"},
        {L"", std::nullopt}, {L".", std::nullopt}, {L" . ", std::nullopt}, {L"txt.", std::nullopt},
        {L"t?t", std::nullopt}, {L"a\\b", std::nullopt}, {L"a:b", std::nullopt}, {L"a\tb", std::nullopt},
    };
    // Blanks and leading dots are trimmed and inner dots kept, as in tar.gz; nothing left, a
    // trailing dot, or a ?, backslash, colon or tab gives no extension.
    for (const Answer& a : answers) EXPECT_EQ(ReadExtensionAnswer(a.typed), a.extension) << a.typed.size();

    EXPECT_EQ(AppendExtension(L"C:\\Dir\\report", L"txt"), L"C:\\Dir\\report.txt");
    EXPECT_EQ(AppendExtension(L"C:\\Dir\\report", L"js"), L"C:\\Dir\\report.js");  // not report..js
    EXPECT_EQ(AppendExtension(L"C:\\Dir\\report.", L"txt"), L"C:\\Dir\\report.txt");
    EXPECT_EQ(AppendExtension(L"C:\\Dir\\report", L"tar.gz"), L"C:\\Dir\\report.tar.gz");
}

TEST(WholePoints, RoundsTenthsHalfToEven) {
    const std::pair<int, int16_t> cases[] = {
        {80, 8}, {105, 10}, {115, 12}, {125, 12}, {104, 10}, {106, 11}, {720, 72}, {0, 0}, {-15, -2},
        {1000000, INT16_MAX}, {-1000000, INT16_MIN},
    };
    // Halves go to the even neighbour: 105 is 10.5 and gives 10, 115 gives 12, -15 gives -2;
    // results beyond int16_t stop at its limits.
    for (const auto& [tenths, points] : cases) EXPECT_EQ(WholePoints(tenths), points) << tenths;
}

}  // namespace
}  // namespace tolvane::picker
