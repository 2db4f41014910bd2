// The picker's platform helpers against real files and the real colour table.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picker/pick_platform.h"
#include "picker/portable/pick_text.h"
#include "support.h"

using namespace tolvane::picker;
using testing_support::ScratchFolder;

namespace {

TEST(PickPlatform, FileExistsCountsFilesAndFoldersWithMoreThanTheFolderBit) {
    ScratchFolder scratch;
    const std::wstring plain = scratch.Folder(L"plain");
    const std::wstring file = scratch.File(L"a.txt");
    const std::wstring chinese = scratch.File(L"信息.txt");

    // The attributes must be exactly the folder bit, so that this folder is the one case
    // FileExists rejects.
    ASSERT_EQ(::GetFileAttributesW(plain.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(FileExists(plain));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(chinese));
    // Wildcards count when any match is a file, including patterns with non-ASCII characters.
    EXPECT_TRUE(FileExists(scratch.path() + L"*.txt"));
    EXPECT_TRUE(FileExists(scratch.path() + L"信?.txt"));
    EXPECT_FALSE(FileExists(scratch.path() + L"*.none"));
    EXPECT_FALSE(FileExists(scratch.path() + L"pl*"));  // the only match is a plain folder
    EXPECT_FALSE(FileExists(scratch.path() + L"missing.txt"));
    // A folder path ending in a backslash is still only a plain folder.
    EXPECT_FALSE(FileExists(plain + L"\\"));
    EXPECT_FALSE(FileExists(L""));
    // A name with a NUL in it is rejected, even though the part before the NUL names a real file.
    EXPECT_FALSE(FileExists(file + std::wstring(1, L'\0') + L"x"));

    // A plain folder becomes a folder path; a file stays as it is.
    EXPECT_EQ(QualifyPath(plain, FileExists), plain + L"\\");
    EXPECT_EQ(QualifyPath(file, FileExists), file);
}

TEST(PickPlatform, FileExistsCountsAFolderWithAnyOtherAttribute) {
    ScratchFolder scratch;
    const struct {
        const wchar_t* name;
        DWORD attribute;
    } cases[] = {
        {L"readonly", FILE_ATTRIBUTE_READONLY},
        {L"archive", FILE_ATTRIBUTE_ARCHIVE},
        {L"hidden", FILE_ATTRIBUTE_HIDDEN},
        {L"system", FILE_ATTRIBUTE_SYSTEM},
    };
    int kept = 0;
    for (const auto& c : cases) {
        const std::wstring folder = scratch.Folder(c.name, c.attribute);
        // Wine keeps neither read-only nor archive on a folder.
        if ((::GetFileAttributesW(folder.c_str()) & c.attribute) == 0) continue;
        ++kept;
        EXPECT_TRUE(FileExists(folder)) << c.name;
        EXPECT_EQ(QualifyPath(folder, FileExists), folder) << c.name;
    }
    // At least one attribute must have been kept on a folder; otherwise the loop would have
    // checked nothing.
    EXPECT_GE(kept, 1);
}

TEST(PickPlatform, TranslateColorGivesTheScreensColour) {
    EXPECT_EQ(TranslateColor(0xFF8000), 0xFF8000);
    EXPECT_EQ(TranslateColor(0), 0);
    // A set high bit means a system colour, with its index in the low bits: 15 is COLOR_BTNFACE
    // and 5 is COLOR_WINDOW.
    EXPECT_EQ(TranslateColor(static_cast<int32_t>(0x8000000F)), static_cast<int32_t>(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(TranslateColor(static_cast<int32_t>(0x80000005)), static_cast<int32_t>(::GetSysColor(COLOR_WINDOW)));
    // Bits set above the low 24 but without the high bit give -1, and -1 itself gives -1 as well.
    EXPECT_EQ(TranslateColor(0x7F000000), -1);
    EXPECT_EQ(TranslateColor(-1), -1);
    EXPECT_EQ(LongToHexColor(static_cast<int32_t>(0x8000000F)), HexColorText(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(LongToHexColor(255), L"&HFF");
    // The -1 from translation is shown as hex, which for 32 bits is FFFFFFFF.
    EXPECT_EQ(LongToHexColor(0x7F000000), L"&HFFFFFFFF");
}

}  // namespace
