/*
 * Tests the viewer's dialog helpers: the save path and the shown path of a file, checks on a typed
 * file name, the folder of a path, the font size box's reading and writing in the user's decimal
 * separator, and font names without repeats.
 */
#include "viewer/portable/dialog_values.h"

#include <gtest/gtest.h>

namespace tolvane::viewer {
namespace {

// SaveFilePath adds a backslash whatever the folder ends with, so a folder ending in one gives a
// doubled backslash; the name passes through unchecked, whether empty or holding a subfolder.
TEST(SaveFilePath, JoinsFolderAndNameWithOneBackslashWhateverTheFolderEndsWith) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* path;
    };
    const Case cases[] = {
        {L"C:\\Data\\", L"ipconfig信息.txt", L"C:\\Data\\\\ipconfig信息.txt"},
        {L"C:\\", L"a.txt", L"C:\\\\a.txt"},
        {L"C:\\Data", L"a.txt", L"C:\\Data\\a.txt"},
        {L"\\", L"a.txt", L"\\\\a.txt"},
        {L"C:\\Data\\", L"", L"C:\\Data\\\\"},
        {L"C:\\Data\\", L"sub\\b.txt", L"C:\\Data\\\\sub\\b.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveFilePath(c.folder, c.name), c.path) << c.folder << L"|" << c.name;
}

// ShownFilePath, unlike SaveFilePath, adds the backslash only when the folder lacks one; an empty
// folder still gets it.
TEST(ShownFilePath, HasOneBackslashBetweenFolderAndName) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"C:\\relsave\\", L"ipconfig信息.txt", L"C:\\relsave\\ipconfig信息.txt"},
        {L"C:\\relsave", L"ipconfig信息.txt", L"C:\\relsave\\ipconfig信息.txt"},
        {L"C:\\", L"a.txt", L"C:\\a.txt"},
        {L"\\\\server\\share\\", L"a.txt", L"\\\\server\\share\\a.txt"},
        {L"", L"a.txt", L"\\a.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownFilePath(c.folder, c.name), c.shown) << c.folder << L"|" << c.name;
}

// "CON." reports TrailingDotOrBlank rather than DeviceName, so a trailing dot or blank is checked
// before device names.
TEST(CheckFileName, RefusesNamesTheFileSystemReadsAsSomethingElse) {
    using enum FileNameFault;
    struct Case {
        std::wstring name;
        FileNameFault fault;
    };
    // Device names are CON, PRN, AUX, NUL, COM or LPT with a digit 0 to 9 or a superscript 1 to 3,
    // CONIN$ and CONOUT$, in any case, judged on the text before the first dot with blanks before
    // it dropped; COM10, com1a and x.con pass.
    const Case cases[] = {
        // Ordinary names, also ones close to a refused one.
        {L"ipconfig信息.txt", None},
        {L"a", None},
        {L".txt", None},
        {L"a.b.c", None},
        {L" leading blank.txt", None},
        {L"a：b.txt", None},  // a full-width colon is an ordinary character
        {L"a#%&;,'[]{}=+~!@$^().txt", None},
        {L"console.txt", None},
        {L"nul_1.txt", None},
        {L"connect", None},
        {L"COM10", None},
        {L"LPT", None},
        {L"com1a.txt", None},
        {L"x.con", None},  // a device name only counts before the first dot
        {L"my nul.txt", None},
        {L"\u00A0", None},  // a no-break space is no blank to Windows
        {L"", Empty},
        // Control characters.
        {L"a\tb.txt", ControlCharacter},
        {L"a\r\nb", ControlCharacter},
        {std::wstring(L"a") + wchar_t(1) + L"b", ControlCharacter},
        {std::wstring(L"a") + wchar_t(31), ControlCharacter},
        {std::wstring(1, L'\0'), ControlCharacter},
        // Every reserved character, anywhere.
        {L"a:b", ReservedCharacter},
        {L"a:b.txt", ReservedCharacter},
        {L":", ReservedCharacter},
        {L"C:name.txt", ReservedCharacter},
        {L"a<b", ReservedCharacter},
        {L"a>b", ReservedCharacter},
        {L"a\"b", ReservedCharacter},
        {L"a/b", ReservedCharacter},
        {L"sub\\b.txt", ReservedCharacter},
        {L"a|b", ReservedCharacter},
        {L"a?b", ReservedCharacter},
        {L"*.txt", ReservedCharacter},
        // A dot or a blank at the end, which Windows drops.
        {L"a.", TrailingDotOrBlank},
        {L"a.txt ", TrailingDotOrBlank},
        {L"a . ", TrailingDotOrBlank},
        {L".", TrailingDotOrBlank},
        {L"..", TrailingDotOrBlank},
        {L"   ", TrailingDotOrBlank},
        {L"CON.", TrailingDotOrBlank},
        // Device names, in any case, with or without an extension.
        {L"CON", DeviceName},
        {L"con", DeviceName},
        {L"Prn.txt", DeviceName},
        {L"AUX", DeviceName},
        {L"nul.txt", DeviceName},
        {L"NUL.tar.gz", DeviceName},
        {L"nul .txt", DeviceName},
        {L"COM1", DeviceName},
        {L"com9.log", DeviceName},
        {L"COM0", DeviceName},
        {L"LPT1", DeviceName},
        {L"lpt5.txt", DeviceName},
        {L"COM\u00B9", DeviceName},
        {L"lpt\u00B3.txt", DeviceName},
        {L"CONIN$", DeviceName},
        {L"conout$.txt", DeviceName},
    };
    for (const Case& c : cases) {
        // The length is printed because control characters in a name do not show in the message.
        EXPECT_EQ(CheckFileName(c.name), c.fault) << "\"" << c.name << "\" (" << c.name.size() << " characters)";
    }
}

TEST(FolderOf, IsTheTextBeforeTheLastSeparator) {
    EXPECT_EQ(FolderOf(L"C:\\Data\\\\a.txt"), L"C:\\Data\\");
    EXPECT_EQ(FolderOf(L"C:\\Data\\sub\\b.txt"), L"C:\\Data\\sub");
    EXPECT_EQ(FolderOf(L"C:/Data/a.txt"), L"C:/Data");
    EXPECT_EQ(FolderOf(L"C:\\a.txt"), L"C:");
    EXPECT_EQ(FolderOf(L"a.txt"), L"");
}

TEST(ReadFontSize, TakesNumbersInRangeAndNothingElse) {
    struct Case {
        const wchar_t* text;
        wchar_t decimal;
        std::optional<float> size;
    };
    // Sizes from 1 to 2160 are taken, blanks at both ends trimmed; the point is read whatever the
    // user's separator, a comma only when it is that separator; signs, exponents, full-width
    // digits and numbers too long to read give nothing.
    const Case cases[] = {
        {L"9", L'.', 9.0f},
        {L"10.5", L'.', 10.5f},
        {L"10,5", L',', 10.5f},
        {L"10.5", L',', 10.5f},  // the point is read in any format
        {L" 12 ", L'.', 12.0f},
        {L"1", L'.', 1.0f},
        {L"100", L'.', 100.0f},
        {L"2160", L'.', 2160.0f},
        {L"007", L'.', 7.0f},
        {L"", L'.', std::nullopt},
        {L"  ", L'.', std::nullopt},
        {L"0", L'.', std::nullopt},
        {L"0.5", L'.', std::nullopt},
        {L"2161", L'.', std::nullopt},
        {L"99999999999999999999999999", L'.', std::nullopt},
        {L"abc", L'.', std::nullopt},
        {L"12abc", L'.', std::nullopt},
        {L"1.2.3", L'.', std::nullopt},
        {L".", L'.', std::nullopt},
        {L"-5", L'.', std::nullopt},
        {L"1e2", L'.', std::nullopt},
        {L"１２", L'.', std::nullopt},  // full-width digits
        {L"10,5", L'.', std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadFontSize(c.text, c.decimal), c.size) << c.text;
}

TEST(FontSizeText, WritesTheSizeInTheUsersFormat) {
    // 13.2f is written as 13.2 though the float is not exactly 13.2, so the shortest digits that
    // read back to the float are written, with the user's separator in place of the point and no
    // fraction for whole sizes.
    EXPECT_EQ(FontSizeText(9.0f, L'.'), L"9");
    EXPECT_EQ(FontSizeText(10.5f, L'.'), L"10.5");
    EXPECT_EQ(FontSizeText(10.5f, L','), L"10,5");
    EXPECT_EQ(FontSizeText(9.75f, L'.'), L"9.75");
    EXPECT_EQ(FontSizeText(13.2f, L'.'), L"13.2");
    EXPECT_EQ(FontSizeText(100.0f, L'.'), L"100");
    EXPECT_EQ(FontSizeText(2160.0f, L'.'), L"2160");
    // What it writes reads back to the same size.
    for (float size : {1.0f, 8.25f, 10.5f, 13.2f, 72.0f, 1234.5f}) {
        EXPECT_EQ(ReadFontSize(FontSizeText(size, L'.'), L'.'), size);
    }
}

TEST(DistinctNames, KeepsTheFirstOfEachInOrder) {
    // Names are compared exactly: @宋体 stays beside 宋体, and each repeat after the first is dropped.
    EXPECT_EQ(DistinctNames({L"宋体", L"Arial", L"宋体", L"@宋体", L"Arial", L"Tahoma"}),
              (std::vector<std::wstring>{L"宋体", L"Arial", L"@宋体", L"Tahoma"}));
    EXPECT_TRUE(DistinctNames({}).empty());
}

}  // namespace
}  // namespace tolvane::viewer
