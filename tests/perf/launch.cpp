// Starts programs under Wine and watches them from outside, as a user waiting
// for a window would:
//   tolvane_launch.exe startup RUNS EXE...   from process start to the main window
//                                             visible, then to it answering messages
//                                             (painted, in its message loop); the
//                                             programs take turns, each round in
//                                             another order
//   tolvane_launch.exe dump EXE               every window of the main window: class, id,
//                                             place in its parent, style, extended style, text
//   tolvane_launch.exe memory RUNS BARE EXE   resident memory (working set) and private
//                                             bytes of a bare window once it answers, and of
//                                             TolvaneIP.exe then, once the queries of its
//                                             three pages are answered and its listing is in,
//                                             and once it has settled (the threads the queries
//                                             started have ended, idle, but WinINet's keeper of
//                                             kept-alive connections), and once that has ended
//                                             too (a minute after the last page); taking turns.
//                                             Then the
//                                             modules each had mapped at the end of its last
//                                             run, and those of the program right after start-up
//   tolvane_launch.exe viewer RUNS EXE        "查看cmd ipconfig 信息" clicked -> the capture
//                                             shown in the viewer, against the command the
//                                             viewer runs (cmd /c ipconfig /all >file, hidden)
//                                             started and waited for from here; taking turns
// EXE is a Windows path (Z:/...). The main window is the first visible
// top-level window of the process; it is closed (WM_CLOSE) after each run.
// The program's queries go to the services it was built with: give it the
// local stand-in as its proxy (http_proxy=127.0.0.1:PORT in the environment).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "clock.h"
#include "window_dump.h"

namespace {

using perf::DumpWindow;
using perf::Utf8;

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
    HANDLE process() const { return process_.hProcess; }
    DWORD id() const { return process_.dwProcessId; }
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

int Dump(const std::wstring& exe) {
    Run run(exe);
    if (!run.window()) return 1;
    DumpWindow(run.window());
    return 0;
}

// --- Memory -------------------------------------------------------------------

// A control of the main window by its id (the ids of tests/perf/main_window.dump).
HWND Control(HWND main, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        main,
        [](HWND hwnd, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            if (::GetDlgCtrlID(hwnd) != s.id) return TRUE;
            s.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring PlainText(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000,
                          &copied);
    text.resize(copied);
    return text;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    for (const double end = Now() + timeoutMs; !done(); ::Sleep(1)) {
        if (Now() > end) return false;
    }
    return true;
}

void Click(HWND button) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &ignored);
}

// The three pages' queries, as a user asks them: each page chosen, a mobile
// number typed, 查询 clicked; then until every answer and the listing are in.
bool AskTheThreeQueries(HWND main) {
    constexpr wchar_t kQuerying[] = L"查询中...";
    Click(Control(main, 106));  // 本机IP信息: 查询
    Click(Control(main, 101));  // 域名及IP所在地
    Click(Control(main, 117));
    Click(Control(main, 102));  // 手机号码归属地
    const wchar_t number[] = L"13800138000";
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(Control(main, 123), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(number), SMTO_NORMAL, 5000,
                          &ignored);
    Click(Control(main, 124));
    return WaitFor(
        [&] {
            for (const int box : {105, 107, 119, 125}) {
                if (PlainText(Control(main, box)) == kQuerying) return false;
            }
            return !PlainText(Control(main, 111)).empty();  // the listing's text view
        },
        60000);
}

struct Memory {
    double workingSetMb = 0, privateMb = 0;
};

Memory MemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    if (!::GetProcessMemoryInfo(process, &counters, sizeof counters)) return {};
    return {counters.WorkingSetSize / 1048576.0, counters.PagefileUsage / 1048576.0};
}

// The modules mapped in a process, with their sizes in KiB, in load order.
std::vector<std::string> ModulesOf(DWORD process) {
    std::vector<std::string> modules;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) return modules;
    MODULEENTRY32W entry{sizeof entry};
    for (BOOL more = ::Module32FirstW(snapshot, &entry); more; more = ::Module32NextW(snapshot, &entry)) {
        modules.push_back(Utf8(entry.szModule) + " " + std::to_string(entry.modBaseSize / 1024));
    }
    ::CloseHandle(snapshot);
    return modules;
}

int ThreadsOf(DWORD process) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int threads = 0;
    THREADENTRY32 entry{sizeof entry};
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == process) ++threads;
    }
    ::CloseHandle(snapshot);
    return threads;
}

void PrintModules(const char* what, const std::vector<std::string>& modules) {
    std::printf("modules %s:", what);
    for (const std::string& module : modules) std::printf(" %s", module.c_str());
    std::printf("\n");
}

int MemoryFigures(int runs, const std::wstring& bare, const std::wstring& program) {
    std::vector<double> bareSet, bareOwn, startSet, startOwn, programSet, programOwn, settledSet, settledOwn,
        quietSet, quietOwn;
    std::vector<std::string> bareModules, startModules, programModules;
    int startThreads = 0, threadsAnswered = 0, threadsKept = 0;
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            if ((k + round) % 2 == 0) {
                Run run(bare);
                if (!run.window()) return 1;
                const Memory memory = MemoryOf(run.process());
                bareSet.push_back(memory.workingSetMb);
                bareOwn.push_back(memory.privateMb);
                bareModules = ModulesOf(run.id());
            } else {
                Run run(program);
                if (!run.window()) return 1;
                const Memory started = MemoryOf(run.process());
                startThreads = ThreadsOf(run.id());
                startSet.push_back(started.workingSetMb);
                startOwn.push_back(started.privateMb);
                startModules = ModulesOf(run.id());
                if (!AskTheThreeQueries(run.window())) {
                    std::fprintf(stderr, "the queries were not answered\n");
                    return 4;
                }
                const int threads = ThreadsOf(run.id());
                const Memory memory = MemoryOf(run.process());
                programSet.push_back(memory.workingSetMb);
                programOwn.push_back(memory.privateMb);
                programModules = ModulesOf(run.id());
                // The threads the queries started, once idle, end by themselves:
                // until the program has no more than at start-up but the one
                // WinINet keeps its kept-alive connections with (for a minute
                // after the last page, by its own design); then until that one
                // has ended too. A program whose threads stay is not waited for.
                if (WaitFor([&] { return ThreadsOf(run.id()) <= startThreads + 1; }, 30000)) {
                    const Memory settled = MemoryOf(run.process());
                    settledSet.push_back(settled.workingSetMb);
                    settledOwn.push_back(settled.privateMb);
                    if (WaitFor([&] { return ThreadsOf(run.id()) <= startThreads; }, 90000)) {
                        const Memory quiet = MemoryOf(run.process());
                        quietSet.push_back(quiet.workingSetMb);
                        quietOwn.push_back(quiet.privateMb);
                    }
                }
                threadsKept = ThreadsOf(run.id());
                threadsAnswered = threads;
            }
        }
    }
    const auto print = [&](const std::wstring& exe, const char* when, const std::vector<double>& set,
                           const std::vector<double>& own) {
        if (set.empty()) {
            std::printf("memory  %-22s %-24s never: its threads stayed\n", Name(exe).c_str(), when);
            return;
        }
        const Stats s = Of(set), p = Of(own);
        std::printf("memory  %-22s %-24s runs=%zu working_set_mb: median=%.1f min=%.1f max=%.1f   "
                    "private_mb: median=%.1f min=%.1f max=%.1f\n",
                    Name(exe).c_str(), when, set.size(), s.median, s.min, s.max, p.median, p.min, p.max);
    };
    print(bare, "shown", bareSet, bareOwn);
    print(program, "shown", startSet, startOwn);
    print(program, "the queries answered", programSet, programOwn);
    print(program, "then settled", settledSet, settledOwn);
    print(program, "WinINet's keeper ended", quietSet, quietOwn);
    std::printf("threads program: %d at start-up, %d with the queries answered, %d at the end\n", startThreads,
                threadsAnswered, threadsKept);
    PrintModules("bare window", bareModules);
    PrintModules("program at start-up", startModules);
    PrintModules("program after the queries", programModules);
    return 0;
}

// --- The viewer -----------------------------------------------------------------

HWND ViewerOf(DWORD process) {
    Search search{process, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            wchar_t name[64] = L"";
            ::GetClassNameW(hwnd, name, 64);
            if (owner != s.process || std::wstring(name) != L"TolvaneForm2" || !::IsWindowVisible(hwnd)) return TRUE;
            s.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The viewer's text: its first multi-line box, which holds the capture.
HWND ViewerText(HWND viewer) {
    for (HWND child = ::GetWindow(viewer, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) return child;
    }
    return nullptr;
}

// Click -> the capture in the viewer's box; -1 if it never came.
double OpenTheViewer(const Run& run) {
    const double start = Now();
    ::PostMessageW(Control(run.window(), 113), BM_CLICK, 0, 0);
    HWND viewer = nullptr, text = nullptr;
    if (!WaitFor([&] { return (viewer = ViewerOf(run.id())) && (text = ViewerText(viewer)); }, 10000)) return -1;
    if (!WaitFor([&] { return !PlainText(text).empty(); }, 10000)) return -1;
    const double shown = Now() - start;
    ::PostMessageW(viewer, WM_CLOSE, 0, 0);
    WaitFor([&] { return !::IsWindow(viewer); }, 10000);
    return shown;
}

// What the viewer runs, started hidden and waited for from here.
double RunTheCommand(const std::wstring& file) {
    wchar_t system[MAX_PATH] = L"";
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
    std::wstring line = L"\"" + cmd + L"\" /s /c \"\"" + system + L"\\ipconfig.exe\" /all >\"" + file + L"\"\"";
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    const double start = Now();
    ::DeleteFileW(file.c_str());
    if (!::CreateProcessW(cmd.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return -1;
    }
    ::WaitForSingleObject(process.hProcess, 20000);
    const double took = Now() - start;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return took;
}

int ViewerFigures(int runs, const std::wstring& program) {
    wchar_t temp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring file = std::wstring(temp) + L"tolvane_measure_ipconfig.txt";
    Run run(program);
    if (!run.window()) return 1;
    // Once each first, not counted: cmd and ipconfig in the page cache.
    if (RunTheCommand(file) < 0 || OpenTheViewer(run) < 0) return 4;
    std::vector<double> command, viewer;
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            if ((k + round) % 2 == 0) {
                const double took = RunTheCommand(file);
                if (took < 0) return 4;
                command.push_back(took);
            } else {
                const double took = OpenTheViewer(run);
                if (took < 0) return 4;
                viewer.push_back(took);
            }
        }
    }
    ::DeleteFileW(file.c_str());
    const Stats c = Of(command), v = Of(viewer);
    std::printf("viewer  %-38s runs=%d median_ms=%.1f min_ms=%.1f max_ms=%.1f\n", "cmd /c ipconfig /all >file", runs,
                c.median, c.min, c.max);
    std::printf("viewer  %-38s runs=%d median_ms=%.1f min_ms=%.1f max_ms=%.1f\n", "click -> capture shown", runs,
                v.median, v.min, v.max);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the script reads them
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"startup" && argc > 3) return Startup(_wtoi(argv[2]), std::vector<std::wstring>(argv + 3, argv + argc));
    if (mode == L"dump" && argc == 3) return Dump(argv[2]);
    if (mode == L"memory" && argc == 5) return MemoryFigures(_wtoi(argv[2]), argv[3], argv[4]);
    if (mode == L"viewer" && argc == 4) return ViewerFigures(_wtoi(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: tolvane_launch startup RUNS EXE... | dump EXE | memory RUNS BARE EXE | viewer RUNS EXE\n");
    return 2;
}
