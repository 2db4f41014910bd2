// Starts the real TolvaneIP.exe and drives it from outside, as a user's tools
// would see it: windows found by caption, texts read, buttons clicked.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "../common/basics.h"

using namespace testing_support;

namespace {

HWND FindChild(HWND parent, const std::wstring& text) {
    struct Search {
        const std::wstring* text;
        HWND found;
    } search{&text, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lParam) {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (TextOf(hwnd) == *s->text) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible window of the process `processId` with the class `className`.
HWND FindProcessWindow(DWORD processId, const wchar_t* className) {
    struct Search {
        DWORD processId;
        const wchar_t* className;
        HWND found;
    } search{processId, className, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            wchar_t name[64] = L"";
            ::GetClassNameW(hwnd, name, 64);
            if (owner != s->processId || std::wstring(name) != s->className || !::IsWindowVisible(hwnd)) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        STARTUPINFOW startup{sizeof startup};
        std::wstring line = L"\"" + std::wstring(TOLVANE_EXE) + L"\"";
        ASSERT_TRUE(::CreateProcessW(TOLVANE_EXE, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                     &process_))
            << ::GetLastError();
        ::WaitForInputIdle(process_.hProcess, 10000);
        ASSERT_TRUE(WaitUntil(
            [&] {
                main = ::FindWindowW(L"TolvaneForm1", L"TolvaneIP查询器");
                return main && ::IsWindowVisible(main);
            },
            10000));
    }
    void TearDown() override {
        if (process_.hProcess) {
            if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 99);
            ::CloseHandle(process_.hThread);
            ::CloseHandle(process_.hProcess);
        }
    }
    // Waits for the program to end; its exit code, or -1 if it is still running.
    long ExitCode(int timeoutMs = 10000) {
        if (::WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }
    HWND main = nullptr;

protected:
    PROCESS_INFORMATION process_{};
};

TEST_F(Program, ShowsItsPagesAndEndsWithExit) {
    HWND location = FindChild(main, L"IP所在地");
    HWND domainPrompt = FindChild(main, L"请在下面文本框输入域名或IP地址");
    ASSERT_TRUE(location && domainPrompt);
    HWND thisComputer = ::GetParent(location);
    HWND domainPage = ::GetParent(domainPrompt);
    EXPECT_TRUE(::IsWindowVisible(thisComputer));
    EXPECT_FALSE(::IsWindowVisible(domainPage));
    EXPECT_TRUE(FindChild(main, L"查看cmd ipconfig 信息"));

    HWND domainButton = FindChild(main, L"域名及IP所在地");
    ASSERT_TRUE(domainButton);
    ::SendMessageW(domainButton, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(domainPage) && !::IsWindowVisible(thisComputer); }, 5000));

    HWND exit = FindChild(main, L"退出");
    ASSERT_TRUE(exit);
    ::PostMessageW(exit, BM_CLICK, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
}

TEST_F(Program, SavesTheViewersCaptureIntoAFolderChosenInTheBrowser) {
    const std::wstring folder = L"C:\\Tolvane e2e 保存";
    const std::wstring file = folder + L"\\ipconfig信息.txt";
    ::DeleteFileW(file.c_str());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const DWORD pid = process_.dwProcessId;

    // The viewer, once its box shows the capture.
    ::PostMessageW(FindChild(main, L"查看cmd ipconfig 信息"), BM_CLICK, 0, 0);
    HWND viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (viewer = FindProcessWindow(pid, L"TolvaneForm2")) != nullptr; }, 10000));
    HWND text1 = ::FindWindowExW(viewer, nullptr, L"Edit", nullptr);
    // Asked with the message: for a window of another process the plain call
    // gives the caption the system keeps, which an edit never sets.
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(text1, WM_GETTEXTLENGTH, 0, 0) > 0; }, 30000));

    // 文件(&F) > 保存文件(&V), by their letters as Alt+F, V give them: V once
    // the menu (a window of the class #32768) is open to take it.
    ::PostMessageW(viewer, WM_SYSCOMMAND, SC_KEYMENU, L'f');
    ASSERT_TRUE(WaitUntil([&] { return FindProcessWindow(pid, L"#32768") != nullptr; }, 10000));
    ::PostMessageW(viewer, WM_CHAR, L'v', 1);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindProcessWindow(pid, L"TolvaneForm3")) != nullptr; }, 10000));
    EXPECT_FALSE(::IsWindowEnabled(viewer));

    // "..." opens the browser (at the program's folder: slowly here, where it
    // lies under the whole Linux tree of drive Z:); the user goes to the
    // test's folder and presses OK.
    ::PostMessageW(FindChild(dialog, L"..."), BM_CLICK, 0, 0);
    HWND browser = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (browser = FindProcessWindow(pid, L"#32770")) != nullptr; }, 60000));
    {
        RemoteMemory path(process_.hProcess, (folder.size() + 1) * sizeof(wchar_t));
        path.Write(folder.c_str(), (folder.size() + 1) * sizeof(wchar_t));
        // Asked until the browser has done it: under Wine it may stop short of a folder.
        ASSERT_TRUE(WaitUntil(
            [&] {
                ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, path.address());
                return SelectedFolderName(browser) == L"Tolvane e2e 保存";
            },
            20000));
    }
    HWND ok = ::GetDlgItem(browser, IDOK);
    ASSERT_TRUE(::IsWindowEnabled(ok));
    ::PostMessageW(ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(browser); }, 10000));

    // "保存" writes the file and closes the dialog.
    ::PostMessageW(FindChild(dialog, L"保存"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_TRUE(::IsWindowEnabled(viewer));
    const std::string capture = ReadBytes(TemporaryFolder() + L"tolvanecmdipconfig.txt");
    EXPECT_FALSE(capture.empty());
    EXPECT_EQ(ReadBytes(file), capture);

    ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(folder.c_str());
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
}

TEST_F(Program, TheCloseBoxEndsItToo) {
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
}

TEST_F(Program, ItsQueryRunsInTheBackgroundAndClosingNeverWaitsForIt) {
    // The build's services are out of reach here: their pages stay under way
    // (or fail), while WMI lists this machine's adapters on its own thread.
    HWND location = FindChild(main, L"IP所在地");
    ASSERT_TRUE(location);
    HWND page = ::GetParent(location);
    HWND query = nullptr;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (TextOf(child) == L"查询") query = child;
    }
    ASSERT_TRUE(query);
    ::PostMessageW(query, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(location) != L"IP所在地"; }, 5000));
    // The listing arrives in the text view (the edit box over the list).
    HWND listing = nullptr;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = L"";
        ::GetClassNameW(child, cls, 16);
        if (::lstrcmpiW(cls, L"Edit") == 0 && (::GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE)) listing = child;
    }
    ASSERT_TRUE(listing);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(listing).find(L"IP  地址:") == 0; }, 10000));
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
}

}  // namespace
