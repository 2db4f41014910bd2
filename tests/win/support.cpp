#include "support.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

#include "win/failure.h"
#include "win/handles.h"
#include "win/input_box.h"

namespace testing_support {

void Pump(int ms) {
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    MSG msg;
    do {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Keep it for TakeQuit().
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            win::Dispatch(msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    return WaitUntil(done, timeoutMs, [] { Pump(10); });
}

void PumpQueued() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Keep it for TakeQuit().
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        win::Dispatch(msg);
    }
}

bool TakeQuit() {
    MSG msg;
    return ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

UINT SessionDpi() {
    wchar_t value[16] = L"";
    if (!::GetEnvironmentVariableW(L"TOLVANE_WINE_DPI", value, 16)) return 96;
    return static_cast<UINT>(_wtoi(value));
}

SIZE ClientSize(HWND hwnd) {
    RECT rect{};
    ::GetClientRect(hwnd, &rect);
    return {rect.right, rect.bottom};
}

RECT RectInParent(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring TestProgramFolder() {
    wchar_t self[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path = self;
    return path.substr(0, path.rfind(L'\\'));
}

void WriteBytes(const std::wstring& path, std::string_view bytes) {
    win::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file) << ::GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

std::set<std::wstring> EntriesOf(const std::wstring& folder) {
    std::set<std::wstring> names;
    const bool ended = !folder.empty() && folder.back() == L'\\';
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + (ended ? L"*" : L"\\*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.insert(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

ScratchFolder::ScratchFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + name + std::to_wstring(::GetCurrentProcessId()) + L"\\";
    ::CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        ::SetFileAttributesW(it->c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!::DeleteFileW(it->c_str())) ::RemoveDirectoryW(it->c_str());
    }
    ::RemoveDirectoryW(path_.c_str());
}

std::wstring ScratchFolder::Folder(const std::wstring& name, DWORD attributes) {
    const std::wstring folder = path_ + name;
    EXPECT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << ::GetLastError();
    made_.push_back(folder);
    if (attributes) {
        EXPECT_TRUE(::SetFileAttributesW(folder.c_str(), attributes)) << ::GetLastError();
    }
    return folder;
}

std::wstring ScratchFolder::File(const std::wstring& name) {
    const std::wstring file = path_ + name;
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << ::GetLastError();
    ::CloseHandle(handle);
    made_.push_back(file);
    return file;
}

MessageBoxes::MessageBoxes(int answer)
    : answer_(answer),
      override_(win::ShowMessageBox, [this](HWND, const std::wstring& text, const std::wstring& title, UINT flags) {
          shown_.push_back({text, title, flags});
          return answer_;
      }) {}

namespace {

// The running ModalSteps by their timers.
std::map<UINT_PTR, ModalSteps*>& RunningSteps() {
    static std::map<UINT_PTR, ModalSteps*> running;
    return running;
}

// How long after the last step a modal window may stay open.
constexpr DWORD kLeftOpenMs = 10000;

// The ModalSteps made last, while it lives: the one that ends windows left open.
ModalSteps*& NewestSteps() {
    static ModalSteps* newest = nullptr;
    return newest;
}

}  // namespace

HWND FindThreadWindow(const wchar_t* className, const std::function<bool(HWND)>& take) {
    struct Search {
        const wchar_t* className;
        const std::function<bool(HWND)>& take;
        HWND found;
    } search{className, take, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = L"";
            ::GetClassNameW(hwnd, name, 64);
            if (std::wstring(name) != s->className || !::IsWindowVisible(hwnd) || !::IsWindowEnabled(hwnd)) {
                return TRUE;
            }
            if (s->take && !s->take(hwnd)) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PressButton(HWND dialog, int id) {
    HWND button = ::GetDlgItem(dialog, id);
    RECT rect{};
    ::GetClientRect(button, &rect);
    POINT at{rect.right / 2, rect.bottom / 2};
    // A pointer already there makes no move to wait for: aim beside it.
    POINT screen = at, cursor{};
    ::ClientToScreen(button, &screen);
    ::GetCursorPos(&cursor);
    if (cursor.x == screen.x && cursor.y == screen.y) ++at.x;
    ClickAt(button, at);
}

ModalSteps::ModalSteps(std::vector<Step> steps, int timeoutMs, UINT intervalMs)
    : steps_(std::move(steps)),
      deadline_(::GetTickCount() + static_cast<DWORD>(timeoutMs)),
      endLeftOpenFrom_(::GetTickCount() + kLeftOpenMs) {
    timer_ = ::SetTimer(nullptr, 0, intervalMs, &Tick);
    RunningSteps()[timer_] = this;
    NewestSteps() = this;
}

ModalSteps::~ModalSteps() {
    ::KillTimer(nullptr, timer_);
    RunningSteps().erase(timer_);
    if (NewestSteps() == this) NewestSteps() = nullptr;
}

void CALLBACK ModalSteps::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = RunningSteps().find(id);
    if (found != RunningSteps().end()) found->second->Run();
}

void ModalSteps::Run() {
    if (busy_) return;
    const DWORD now = ::GetTickCount();
    if (!finished() && !givenUp_ && static_cast<int>(now - deadline_) > 0) {
        ADD_FAILURE() << "step " << next_ + 1 << " of " << steps_.size() << " was never done";
        givenUp_ = true;
        failed_ = true;
        endLeftOpenFrom_ = now;
    }
    if (finished() || givenUp_) {
        EndLeftOpen();
        return;
    }
    const Step& step = steps_[next_];
    HWND window = FindThreadWindow(step.windowClass, [&](HWND found) { return Takes(step, found); });
    if (!window) return;
    // No step runs inside a modal loop a step runs all the same.
    busy_ = true;
    const bool done = step.act(window);
    busy_ = false;
    if (!done) return;
    actedOn_.push_back(window);
    if (++next_ == steps_.size()) endLeftOpenFrom_ = ::GetTickCount() + kLeftOpenMs;
}

bool ModalSteps::Takes(const Step& step, HWND window) const {
    const bool actedOn = std::find(actedOn_.begin(), actedOn_.end(), window) != actedOn_.end();
    return actedOn == step.sameWindow;
}

// A modal window the steps may have left open, innermost first: a dialog or
// message box, then the input box, then a window of a step's class. (The
// owner of a modal window is disabled, and so never found.)
HWND ModalSteps::LeftOpen() const {
    if (HWND dialog = FindThreadWindow(L"#32770")) return dialog;
    if (HWND box = FindThreadWindow(win::InputBoxClass())) return box;
    for (const Step& step : steps_) {
        if (HWND window = FindThreadWindow(step.windowClass)) return window;
    }
    return nullptr;
}

void ModalSteps::EndLeftOpen() {
    if (NewestSteps() != this || static_cast<int>(::GetTickCount() - endLeftOpenFrom_) < 0) return;
    HWND window = LeftOpen();
    if (!window) return;
    wchar_t className[64] = L"";
    ::GetClassNameW(window, className, 64);
    if (!failed_) {
        ADD_FAILURE() << "a window was left open after the last step: " << std::wstring(className) << " \""
                      << TextOf(window) << "\"";
        failed_ = true;
    }
    // A message box takes OK (Cancel may only make it ask again), another
    // dialog Cancel; the input box and a form are closed.
    if (std::wstring(className) == L"#32770") {
        const bool messageBox = ::GetDlgItem(window, 0xFFFF) != nullptr;
        PostButtonClick(window, messageBox ? IDOK : IDCANCEL);
    } else {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

DialogAnswer::DialogAnswer(int button)
    : ModalSteps({{L"#32770", [button](HWND dialog) {
                     PostButtonClick(dialog, button);
                     return true;
                 }}}) {}

namespace {

// The points SendPointerInput waits for, innermost last (a click may open a
// modal window in which another one waits).
struct AwaitedPoint {
    POINT at;
    bool taken;
};
std::vector<AwaitedPoint*> awaitedPoints;

// Called as this thread takes each pointer message from its queue. (The
// position of the last message taken cannot tell: a message posted before
// the input, taken after it, carries an older one.)
LRESULT CALLBACK WatchPointer(int code, WPARAM message, LPARAM info) {
    if (code == HC_ACTION) {
        const POINT at = reinterpret_cast<const MOUSEHOOKSTRUCT*>(info)->pt;
        for (AwaitedPoint* awaited : awaitedPoints) {
            if (awaited->at.x == at.x && awaited->at.y == at.y) awaited->taken = true;
        }
    }
    return ::CallNextHookEx(nullptr, code, message, info);
}

// Sends `input` and waits until this thread has taken it from its queue: a
// pointer message at `screen`, with the left button as `leftDown` says. On a
// busy machine the input can take well over the usual 100 ms to arrive.
void SendPointerInput(INPUT input, POINT screen, bool leftDown) {
    AwaitedPoint awaited{screen, false};
    awaitedPoints.push_back(&awaited);
    const HHOOK hook = ::SetWindowsHookExW(WH_MOUSE, &WatchPointer, nullptr, ::GetCurrentThreadId());
    ::SendInput(1, &input, sizeof input);
    PumpUntil([&] { return awaited.taken && (::GetKeyState(VK_LBUTTON) < 0) == leftDown; }, 3000);
    ::UnhookWindowsHookEx(hook);
    awaitedPoints.pop_back();
    PumpQueued();
}

void SendMouse(HWND hwnd, POINT client, DWORD button) {
    ::ClientToScreen(hwnd, &client);
    // A move to where the pointer already is brings no message (Wine sends
    // none): there is nothing to wait for.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (button == 0 && cursor.x == client.x && cursor.y == client.y) return;
    // Absolute moves are in 0..65535 over the primary screen.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ::MulDiv(client.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = ::MulDiv(client.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
    const bool leftDown = button == MOUSEEVENTF_LEFTDOWN || (button == 0 && ::GetAsyncKeyState(VK_LBUTTON) < 0);
    SendPointerInput(input, client, leftDown);
}

}  // namespace

void MovePointer(HWND hwnd, POINT client) { SendMouse(hwnd, client, 0); }

void SendClick(HWND hwnd, POINT client) {
    ::ClientToScreen(hwnd, &client);
    INPUT inputs[3] = {};
    const DWORD buttons[3] = {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = ::MulDiv(client.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
        inputs[i].mi.dy = ::MulDiv(client.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
        inputs[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons[i];
    }
    ::SendInput(3, inputs, sizeof(INPUT));
}
void PressLeft(HWND hwnd, POINT client) {
    // Wine may deliver a late move for where the pointer was: be there first.
    SendMouse(hwnd, client, 0);
    SendMouse(hwnd, client, MOUSEEVENTF_LEFTDOWN);
}
void ClickAt(HWND hwnd, POINT client) {
    PressLeft(hwnd, client);
    ReleaseLeft();
}

void ReleaseLeft() {
    POINT at{};
    ::GetCursorPos(&at);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendPointerInput(input, at, false);
}

void SendKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {

// The releases PressKeys waits for. A PressKeys inside a modal window that an
// outer one opened waits for its own key, innermost last.
struct AwaitedRelease {
    WORD key;
    bool taken;
};
std::vector<AwaitedRelease*> awaitedReleases;

// Called as this thread takes each key message from its queue.
LRESULT CALLBACK WatchReleases(int code, WPARAM key, LPARAM flags) {
    const bool release = (flags & 0x80000000) != 0;
    if (code == HC_ACTION && release) {
        for (AwaitedRelease* awaited : awaitedReleases) {
            if (awaited->key == key) awaited->taken = true;
        }
    }
    return ::CallNextHookEx(nullptr, code, key, flags);
}

}  // namespace

void PressKeys(std::initializer_list<WORD> keys) {
    // The last key is the one pressed while the others (Shift and the like)
    // are held, and the first released: once this thread has taken its
    // release, it has taken its press and the character it typed too.
    AwaitedRelease last{*(keys.end() - 1), false};
    awaitedReleases.push_back(&last);
    const HHOOK hook = ::SetWindowsHookExW(WH_KEYBOARD, &WatchReleases, nullptr, ::GetCurrentThreadId());
    SendKeys(keys);
    PumpUntil([&] { return last.taken; }, 3000);
    ::UnhookWindowsHookEx(hook);
    awaitedReleases.pop_back();
    PumpQueued();
}

void SendText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (const wchar_t c : text) {
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PostButtonClick(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void SetDialogText(HWND dialog, int id, const std::wstring& text) { ::SetDlgItemTextW(dialog, id, text.c_str()); }

bool ChooseComboEntry(HWND dialog, int id, const std::wstring& text) {
    HWND combo = ::GetDlgItem(dialog, id);
    const LRESULT index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str()));
    if (index == CB_ERR) return false;
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // As a choice with the pointer tells it: changed, then taken.
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    return true;
}

std::wstring MessageBoxText(HWND box) {
    wchar_t text[1024] = L"";
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

void Activate(HWND hwnd) {
    ::SetForegroundWindow(hwnd);
    ::SetActiveWindow(hwnd);
    PumpUntil([hwnd] { return ::GetActiveWindow() == hwnd; }, 2000);
}

int CountOwnedWindows(HWND owner, const wchar_t* className) {
    struct Search {
        HWND owner;
        const wchar_t* className;
        int found;
    } search{owner, className, 0};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = L"";
            ::GetClassNameW(hwnd, name, 64);
            if (::GetWindow(hwnd, GW_OWNER) == s->owner && std::wstring(name) == s->className) ++s->found;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// --- Reported failures -------------------------------------------------------------

namespace {

// What came from win::ReportFailure, under a lock: any thread may report.
// gtest itself is told on the test's own thread (it runs without its own
// locks here).
struct Reports {
    SRWLOCK lock = SRWLOCK_INIT;
    std::vector<Reported> list;
};

Reports& TheReports() {
    static Reports reports;
    return reports;
}

void Hear(std::wstring_view where, std::wstring_view what) {
    Reports& reports = TheReports();
    ::AcquireSRWLockExclusive(&reports.lock);
    reports.list.push_back({std::wstring(where), std::wstring(what)});
    ::ReleaseSRWLockExclusive(&reports.lock);
}

// Fails a test that leaves reports untaken, before the result is printed.
class FailUntaken : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const Reported& report : TakeReportedFailures()) {
            ADD_FAILURE() << "a failure was reported: " << report.where << ": " << report.what;
        }
    }
};

}  // namespace

void PrintTo(const Reported& report, std::ostream* out) {
    *out << ::testing::PrintToString(report.where) << ": " << ::testing::PrintToString(report.what);
}

void FailOnReportedFailures() {
    win::SetFailureListener(&Hear);
    // After the printer: gtest tells a test's end to its listeners last
    // first, so the failure comes before the test's result is printed.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailUntaken);
}

std::vector<Reported> TakeReportedFailures() {
    Reports& reports = TheReports();
    ::AcquireSRWLockExclusive(&reports.lock);
    std::vector<Reported> taken = std::move(reports.list);
    reports.list.clear();
    ::ReleaseSRWLockExclusive(&reports.lock);
    return taken;
}

std::vector<Reported> TakeReportedFailures(size_t count, int timeoutMs) {
    const auto come = [count] {
        Reports& reports = TheReports();
        ::AcquireSRWLockExclusive(&reports.lock);
        const bool enough = reports.list.size() >= count;
        ::ReleaseSRWLockExclusive(&reports.lock);
        return enough;
    };
    PumpUntil(come, timeoutMs);
    return TakeReportedFailures();
}

int RunTestProgram(int argc, char** argv) {
    // Unbuffered, so that what a test printed is there even when it hangs and is stopped.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ::testing::InitGoogleTest(&argc, argv);
    FailOnReportedFailures();
    const int result = RUN_ALL_TESTS();
    ::CoUninitialize();
    return result;
}

}  // namespace testing_support
