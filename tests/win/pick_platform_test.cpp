// The picker's platform helpers against real files and the real colour table.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picker/pick_platform.h"
#include "picker/pick_text.h"

using namespace tolvane::picker;

namespace {

// A scratch folder in the temporary folder, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder() {
        wchar_t temp[MAX_PATH] = L"";
        ::GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"tolvane_pick_" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            ::SetFileAttributesW(it->c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!::DeleteFileW(it->c_str())) ::RemoveDirectoryW(it->c_str());
        }
        ::RemoveDirectoryW(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& path() const { return path_; }

    std::wstring Folder(const std::wstring& name, DWORD attributes = 0) {
        const std::wstring folder = path_ + name;
        EXPECT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << ::GetLastError();
        made_.push_back(folder);
        if (attributes) {
            EXPECT_TRUE(::SetFileAttributesW(folder.c_str(), attributes)) << ::GetLastError();
        }
        return folder;
    }
    std::wstring File(const std::wstring& name) {
        const std::wstring file = path_ + name;
        const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE) << ::GetLastError();
        ::CloseHandle(handle);
        made_.push_back(file);
        return file;
    }

private:
    std::wstring path_;
    std::vector<std::wstring> made_;
};

TEST(PickPlatform, FileExistsCountsFilesAndFoldersWithMoreThanTheFolderBit) {
    ScratchFolder scratch;
    const std::wstring plain = scratch.Folder(L"plain");
    const std::wstring file = scratch.File(L"a.txt");
    const std::wstring chinese = scratch.File(L"信息.txt");

    ASSERT_EQ(::GetFileAttributesW(plain.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(FileExists(plain));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(chinese));
    EXPECT_TRUE(FileExists(scratch.path() + L"*.txt"));
    EXPECT_TRUE(FileExists(scratch.path() + L"信?.txt"));
    EXPECT_FALSE(FileExists(scratch.path() + L"*.none"));
    EXPECT_FALSE(FileExists(scratch.path() + L"pl*"));  // the only match is a plain folder
    EXPECT_FALSE(FileExists(scratch.path() + L"missing.txt"));
    EXPECT_FALSE(FileExists(plain + L"\\"));
    EXPECT_FALSE(FileExists(L""));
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
    EXPECT_GE(kept, 1);
}

TEST(PickPlatform, TranslateColorGivesTheScreensColour) {
    EXPECT_EQ(TranslateColor(0xFF8000), 0xFF8000);
    EXPECT_EQ(TranslateColor(0), 0);
    EXPECT_EQ(TranslateColor(static_cast<int32_t>(0x8000000F)), static_cast<int32_t>(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(TranslateColor(static_cast<int32_t>(0x80000005)), static_cast<int32_t>(::GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(TranslateColor(0x7F000000), -1);
    EXPECT_EQ(TranslateColor(-1), -1);
    EXPECT_EQ(LongToHexColor(static_cast<int32_t>(0x8000000F)), HexColorText(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(LongToHexColor(255), L"&HFF");
    EXPECT_EQ(LongToHexColor(0x7F000000), L"&HFFFFFFFF");
}

}  // namespace
