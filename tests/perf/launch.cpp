// Starts programs under Wine and watches them from outside, as a user waiting
// for a window would:
//   tolvane_launch.exe startup RUNS EXE...   from process start to the main window
//                                             visible, then to it answering messages
//                                             (painted, in its message loop); the
//                                             programs take turns, each round in
//                                             another order
//   tolvane_launch.exe dump EXE               every window of the main window: class, id,
//                                             place in its parent, style, extended style, text
// EXE is a Windows path (Z:/...). The main window is the first visible
// top-level window of the process; it is closed (WM_CLOSE) after each run.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "clock.h"

namespace {

// Output is UTF-8, whatever the console's code page.
std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    return bytes;
}

struct Search {
    DWORD process;
    HWND found;
};

HWND VisibleMainWindow(DWORD process) {
    Search search{process, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            if (owner != s.process || !::IsWindowVisible(hwnd) || ::GetWindow(hwnd, GW_OWNER)) return TRUE;
            s.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Run {
public:
    explicit Run(const std::wstring& exe) {
        STARTUPINFOW startup{sizeof startup};
        std::wstring line = L"\"" + exe + L"\"";
        started_ = Now();
        if (!::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_)) {
            std::fprintf(stderr, "cannot start %s: error %lu\n", Utf8(exe).c_str(), ::GetLastError());
            return;
        }
        // Polled every millisecond: the figures are good to about one.
        for (const double end = started_ + 20000; Now() < end; ::Sleep(1)) {
            if ((window_ = VisibleMainWindow(process_.dwProcessId))) break;
        }
        if (!window_) return;
        visibleMs_ = Now() - started_;
        // It answers once its thread has painted and waits for input.
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored);
        readyMs_ = Now() - started_;
    }
    ~Run() {
        if (!process_.hProcess) return;
        if (window_) ::PostMessageW(window_, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) ::TerminateProcess(process_.hProcess, 9);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    HWND window() const { return window_; }
    double visibleMs() const { return visibleMs_; }
    double readyMs() const { return readyMs_; }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    double started_ = 0, visibleMs_ = 0, readyMs_ = 0;
};

std::string Name(const std::wstring& exe) {
    const size_t slash = exe.find_last_of(L"\\/");
    return Utf8(slash == std::wstring::npos ? exe : exe.substr(slash + 1));
}

struct Stats {
    double min, median, max;
};

Stats Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

int Startup(int runs, const std::vector<std::wstring>& exes) {
    // One run of each first, not counted: files in the page cache, the
    // wineserver warm, as for a user's second start.
    for (const std::wstring& exe : exes) Run warm(exe);
    std::vector<std::vector<double>> visible(exes.size()), ready(exes.size());
    for (int round = 0; round < runs; ++round) {
        for (size_t k = 0; k < exes.size(); ++k) {
            // Each round starts with another program, so none is always first after a pause.
            const size_t which = (k + static_cast<size_t>(round)) % exes.size();
            Run run(exes[which]);
            if (!run.window()) return 1;
            visible[which].push_back(run.visibleMs());
            ready[which].push_back(run.readyMs());
        }
    }
    for (size_t k = 0; k < exes.size(); ++k) {
        const Stats v = Of(visible[k]), r = Of(ready[k]);
        std::printf("startup %-22s runs=%d visible_ms: median=%.1f min=%.1f max=%.1f   "
                    "answering_ms: median=%.1f min=%.1f max=%.1f\n",
                    Name(exes[k]).c_str(), runs, v.median, v.min, v.max, r.median, r.min, r.max);
    }
    return 0;
}

std::wstring TextOf(HWND hwnd) {
    wchar_t buffer[1024] = L"";
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 5000,
                          &ignored);
    std::wstring text;
    for (const wchar_t* c = buffer; *c; ++c) {
        if (*c == L'\r') {
            text += L"\\r";
        } else if (*c == L'\n') {
            text += L"\\n";
        } else {
            text += *c;
        }
    }
    return text;
}

void DumpWindow(HWND hwnd, int depth) {
    wchar_t cls[256] = L"";
    ::GetClassNameW(hwnd, cls, 256);
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    if (HWND parent = ::GetParent(hwnd); parent && depth > 0) {
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        // The main window: its size, and its client size (the place is the desktop's business).
        RECT client{};
        ::GetClientRect(hwnd, &client);
        rect = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
        std::printf("client %ldx%ld\n", client.right, client.bottom);
    }
    std::printf("%*s%s id=%d rect=%ld,%ld,%ld,%ld style=%08lx exstyle=%08lx text=\"%s\"\n", depth * 2, "", Utf8(cls).c_str(),
                ::GetDlgCtrlID(hwnd), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                static_cast<unsigned long>(::GetWindowLongW(hwnd, GWL_STYLE)),
                static_cast<unsigned long>(::GetWindowLongW(hwnd, GWL_EXSTYLE)), Utf8(TextOf(hwnd)).c_str());
    // Children in z-order, front first.
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        DumpWindow(child, depth + 1);
    }
}

int Dump(const std::wstring& exe) {
    Run run(exe);
    if (!run.window()) return 1;
    DumpWindow(run.window(), 0);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the script reads them
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"startup" && argc > 3) return Startup(_wtoi(argv[2]), std::vector<std::wstring>(argv + 3, argv + argc));
    if (mode == L"dump" && argc == 3) return Dump(argv[2]);
    std::fprintf(stderr, "usage: tolvane_launch startup RUNS EXE... | dump EXE\n");
    return 2;
}
