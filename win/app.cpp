/*
 * Runs the program's message loop and holds window-wide helpers. RunMessageLoop takes messages
 * through NextMessage and hands each to Dispatch. Dispatch lets the Form owning the message's root
 * window handle keyboard navigation first, then the dialog manager, and only then translates and
 * dispatches. ShowMessageBox and StartProcess start out pointing at the real platform calls.
 * EndProgram destroys the thread's windows and posts WM_QUIT, which ends the loop with exit code
 * 0.
 */
#include "win/app.h"

#include <vector>

#include "win/failure.h"
#include "win/form.h"

namespace win {
namespace {

int RealMessageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT flags) {
    return ::MessageBoxW(owner, text.c_str(), title.c_str(), flags);
}

// Only the process handle is kept: the thread handle is closed at once. A failed start gives an
// empty handle and leaves the error in GetLastError.
UniqueHandle RealStartProcess(const std::wstring& program, const std::wstring& commandLine, WORD show) {
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;  // CreateProcessW may write into it
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return {};
    }
    ::CloseHandle(process.hThread);
    return UniqueHandle(process.hProcess);
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

// A return of 0 is a failure, and one of MAX_PATH or more is the size the path would need, so both
// give an empty folder; e.g. "C:\Windows\" comes back as "C:\Windows".
std::wstring Folder(UINT(WINAPI* query)(LPWSTR, UINT)) {
    wchar_t buffer[MAX_PATH] = L"";
    const UINT length = query(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring folder(buffer, length);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

}  // namespace

Seam<MessageBoxSignature> ShowMessageBox{&RealMessageBox};
Seam<StartProcessSignature> StartProcess{&RealStartProcess};

std::wstring WindowsFolder() { return Folder(&::GetWindowsDirectoryW); }
std::wstring SystemFolder() { return Folder(&::GetSystemDirectoryW); }

HICON IconOf(HWND window) {
    // WM_GETICON with ICON_BIG gives 0 when the window has set no icon of its own; the class icon
    // is the fallback.
    if (auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0))) return icon;
    return reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICON));
}

void TakeIconOf(HWND window, HWND from) {
    HICON icon = from ? IconOf(from) : nullptr;
    if (!icon) return;
    ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Dispatch(MSG& msg) {
    HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // dynamic_cast gives null for a window that is not a Form. When the Form's PreTranslateMessage
    // takes the message, neither the dialog manager nor the window sees it.
    if (auto* form = dynamic_cast<Form*>(Window::FromHandle(root))) {
        if (CatchAll([&] { return form->PreTranslateMessage(msg); }, false, L"keyboard navigation")) return;
    }
    if (root && ::IsDialogMessageW(root, &msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

int RunMessageLoop() {
    for (;;) {
        MSG msg{};
        switch (NextMessage(msg)) {
        case Next::Message:
            Dispatch(msg);
            break;
        case Next::Quit:
            // WM_QUIT carries the code given to PostQuitMessage.
            return static_cast<int>(msg.wParam);
        case Next::Failed:
            return 1;
        }
    }
}

Next NextMessage(MSG& msg) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got > 0) return Next::Message;
    if (got == 0) return Next::Quit;
    // Only a broken message queue gets here: nothing in `msg` is to be read.
    ReportLastError(L"message loop", L"GetMessage failed");
    return Next::Failed;
}

void EndProgram() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    // Owners first: destroying one takes the windows it owns with it.
    for (HWND hwnd : windows) {
        // IsWindow skips handles destroyed earlier in the loop along with their owner.
        if (::IsWindow(hwnd) && !::GetWindow(hwnd, GW_OWNER)) ::DestroyWindow(hwnd);
    }
    // Whatever is still alive after the first pass goes in this one.
    for (HWND hwnd : windows) {
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
    ::PostQuitMessage(0);
}

}  // namespace win
