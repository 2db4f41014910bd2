#include "viewer/dialog_values.h"

#include <gtest/gtest.h>

namespace tolvane::viewer {
namespace {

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
    EXPECT_EQ(DistinctNames({L"宋体", L"Arial", L"宋体", L"@宋体", L"Arial", L"Tahoma"}),
              (std::vector<std::wstring>{L"宋体", L"Arial", L"@宋体", L"Tahoma"}));
    EXPECT_TRUE(DistinctNames({}).empty());
}

}  // namespace
}  // namespace tolvane::viewer
