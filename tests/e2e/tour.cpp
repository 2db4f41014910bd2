// A tour of the real program for screenshots: starts TolvaneIP.exe, shows
// each page, the ipconfig viewer with its capture, its menus and its two
// dialogs, and the About box, and saves what the screen shows as BMP files.
//   tolvane_tour.exe OUTPUT_FOLDER
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen.h"

using tour::Around;
using tour::Capture;

namespace {

std::wstring TextOf(HWND hwnd) {
    wchar_t buffer[512] = L"";
    ::SendMessageW(hwnd, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

HWND FindChild(HWND parent, const wchar_t* text) {
    struct Search {
        const wchar_t* text;
        HWND found;
    } search{text, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lParam) {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (TextOf(hwnd) == s->text) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Settle() {
    ::Sleep(600);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring folder = argv[1];
    std::wstring line = L"\"" TOLVANE_EXE L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(TOLVANE_EXE, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return 3;
    }
    ::WaitForInputIdle(process.hProcess, 10000);
    HWND main = nullptr;
    for (int i = 0; i < 200 && !(main && ::IsWindowVisible(main)); ++i, ::Sleep(50)) {
        main = ::FindWindowW(L"TolvaneForm1", L"TolvaneIP查询器");
    }
    if (!main) return 4;
    ::SetWindowPos(main, HWND_TOP, 120, 60, 0, 0, SWP_NOSIZE);
    Settle();
    Capture(Around(main, 12), folder + L"\\main-this-computer.bmp");

    const std::pair<const wchar_t*, const wchar_t*> pages[] = {{L"域名及IP所在地", L"main-domain.bmp"},
                                                               {L"手机号码归属地", L"main-mobile.bmp"}};
    for (const auto& [button, file] : pages) {
        ::SendMessageW(FindChild(main, button), BM_CLICK, 0, 0);
        Settle();
        Capture(Around(main, 12), folder + L"\\" + file);
    }
    ::SendMessageW(FindChild(main, L"本机IP信息"), BM_CLICK, 0, 0);

    // The viewer, once its box shows what ipconfig printed.
    ::SendMessageW(FindChild(main, L"查看cmd ipconfig 信息"), BM_CLICK, 0, 0);
    HWND viewer = nullptr;
    for (int i = 0; i < 100 && !viewer; ++i, ::Sleep(50)) viewer = ::FindWindowW(L"TolvaneForm2", nullptr);
    if (viewer) {
        HWND text1 = ::FindWindowExW(viewer, nullptr, L"Edit", nullptr);
        // Asked with the message: for another process's edit the plain call gives
        // the caption the system keeps, which an edit never sets.
        for (int i = 0; i < 300 && ::SendMessageW(text1, WM_GETTEXTLENGTH, 0, 0) == 0; ++i) ::Sleep(50);
        ::SetWindowPos(viewer, HWND_TOP, 460, 40, 0, 0, SWP_NOSIZE);
        Settle();
        Capture(Around(viewer, 12), folder + L"\\viewer.bmp");
        // Each of its menus opened, as Alt and the menu's letter open it.
        const std::pair<wchar_t, const wchar_t*> menus[] = {{L'f', L"viewer-menu-file.bmp"},
                                                            {L'o', L"viewer-menu-format.bmp"}};
        for (const auto& [letter, file] : menus) {
            ::PostMessageW(viewer, WM_SYSCOMMAND, SC_KEYMENU, letter);
            Settle();
            Capture(Around(viewer, 12), folder + L"\\" + file);
            ::PostMessageW(viewer, WM_CANCELMODE, 0, 0);
            Settle();
        }
        // Its two dialogs, opened by their items' letters as the keyboard
        // chooses them, and closed with "取消".
        struct Dialog {
            wchar_t menu, item;
            const wchar_t* className;
            const wchar_t* file;
        };
        const Dialog dialogs[] = {{L'f', L'v', L"TolvaneForm3", L"save-dialog.bmp"},
                                  {L'o', L'f', L"TolvaneForm4", L"font-dialog.bmp"}};
        for (const Dialog& d : dialogs) {
            ::PostMessageW(viewer, WM_SYSCOMMAND, SC_KEYMENU, d.menu);
            Settle();
            ::PostMessageW(viewer, WM_CHAR, d.item, 1);
            HWND dialog = nullptr;
            for (int i = 0; i < 100 && !dialog; ++i, ::Sleep(50)) dialog = ::FindWindowW(d.className, nullptr);
            if (!dialog) continue;
            Settle();
            Capture(Around(dialog, 12), folder + L"\\" + d.file);
            ::PostMessageW(FindChild(dialog, L"取消"), BM_CLICK, 0, 0);
            for (int i = 0; i < 100 && ::IsWindow(dialog); ++i) ::Sleep(50);
        }
        ::PostMessageW(viewer, WM_CLOSE, 0, 0);
        Settle();
    }

    ::SendMessageW(FindChild(main, L"关于"), BM_CLICK, 0, 0);
    HWND about = nullptr;
    for (int i = 0; i < 100 && !about; ++i, ::Sleep(50)) about = ::FindWindowW(L"TolvaneGuanYu1", nullptr);
    if (about) {
        ::SetWindowPos(about, HWND_TOP, 480, 90, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        Settle();
        Capture(Around(about, 12), folder + L"\\about.bmp");
    }

    ::PostMessageW(main, WM_CLOSE, 0, 0);
    const bool ended = ::WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
    if (!ended) ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ended ? 0 : 5;
}
