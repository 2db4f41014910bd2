#include "win/app.h"

#include <vector>

namespace win {
namespace {

int RealMessageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT flags) {
    return ::MessageBoxW(owner, text.c_str(), title.c_str(), flags);
}

bool RealStartProcess(const std::wstring& program, const std::wstring& commandLine, WORD show) {
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;  // CreateProcessW may write into it
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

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

void Dispatch(MSG& msg) {
    HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && ::IsDialogMessageW(root, &msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

int RunMessageLoop() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
    return static_cast<int>(msg.wParam);
}

void EndProgram() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    // Owners first: destroying one takes the windows it owns with it.
    for (HWND hwnd : windows) {
        if (::IsWindow(hwnd) && !::GetWindow(hwnd, GW_OWNER)) ::DestroyWindow(hwnd);
    }
    for (HWND hwnd : windows) {
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
    ::PostQuitMessage(0);
}

bool RunModal(HWND window, HWND owner) {
    const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
    ::ShowWindow(window, SW_SHOW);

    bool quit = false;
    MSG msg;
    while (::IsWindow(window)) {
        if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        Dispatch(msg);
    }
    if (ownerWasEnabled && ::IsWindow(owner)) {
        // Enable before the modal window is gone, so activation returns to the owner.
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    if (quit) ::PostQuitMessage(static_cast<int>(msg.wParam));
    return !quit;
}

}  // namespace win
