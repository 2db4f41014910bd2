// Starts the real TolvaneIP.exe and drives it from outside, as a user's tools
// would see it: windows found by caption, texts read, buttons clicked.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring TextOf(HWND hwnd) {
    wchar_t buffer[1024] = L"";
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                          5000, &ignored);
    return buffer;
}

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

bool WaitFor(const auto& done, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (done()) return true;
        ::Sleep(50);
    }
    return done();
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
        ASSERT_TRUE(WaitFor(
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

private:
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
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(domainPage) && !::IsWindowVisible(thisComputer); }, 5000));

    HWND exit = FindChild(main, L"退出");
    ASSERT_TRUE(exit);
    ::PostMessageW(exit, BM_CLICK, 0, 0);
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
    EXPECT_TRUE(WaitFor([&] { return TextOf(location) != L"IP所在地"; }, 5000));
    // The listing arrives in the text view (the edit box over the list).
    HWND listing = nullptr;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = L"";
        ::GetClassNameW(child, cls, 16);
        if (::lstrcmpiW(cls, L"Edit") == 0 && (::GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE)) listing = child;
    }
    ASSERT_TRUE(listing);
    EXPECT_TRUE(WaitFor([&] { return TextOf(listing).find(L"IP  地址:") == 0; }, 10000));
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
}

}  // namespace
