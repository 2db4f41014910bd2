// The main window's queries against the local stand-in for the two services,
// with the window on the screen:
//   tolvane_query_tour.exe shots FOLDER BASE   each page after its query, as BMP files
// BASE is the stand-in's address, http://127.0.0.1:PORT.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <string>

#include "mainwindow/Form1.h"
#include "program/toolkit_settings.h"
#include "screen.h"
#include "win/app.h"

using tour::Around;
using tour::Capture;

namespace {

constexpr wchar_t kQuerying[] = L"查询中...";

void Pump(int ms) {
    // GetTickCount64 does not wrap, so a plain less-than is enough for the deadline.
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(ms);
    MSG msg;
    while (::GetTickCount64() < end) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) win::Dispatch(msg);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// The box shows kQuerying while its answer is pending. This returns true as soon as the text is
// anything else, including at once if the text has already changed, and false once the deadline
// passes.
bool PumpUntilAnswered(const win::Control& box, int timeoutMs = 15000) {
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    MSG msg;
    while (box.Text() == kQuerying) {
        if (::GetTickCount64() >= end) return false;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) win::Dispatch(msg);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    return true;
}

// Each character goes in as WM_CHAR, as typing would send it, so the box's character handling
// runs. The WM_SETTEXT before it clears any earlier text.
void Type(const win::Control& box, const std::wstring& text) {
    ::SendMessageW(box.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    for (wchar_t c : text) ::SendMessageW(box.hwnd(), WM_CHAR, c, 1);
}

int Shots(tolvane::Form1& form, const std::wstring& folder) {
    const auto shot = [&](const wchar_t* name) {
        Pump(600);
        return Capture(Around(form.hwnd(), 12), folder + L"\\" + name);
    };
    // The this-computer page queries first. Both of its boxes must answer before the adapter
    // listing is awaited.
    form.Command4.Click();
    if (!PumpUntilAnswered(form.Text4) || !PumpUntilAnswered(form.Text5)) return 4;
    // The adapter listing arrives when WMI answers, on its own time.
    for (int waited = 0; form.ListingUnderWay() || form.ListingViewBehind(); waited += 10) {
        if (waited > 15000) return 4;
        Pump(10);
    }
    shot(L"query-this-computer.bmp");
    form.Option6.Click();
    // Option6 switches the same page to its list view for a second shot without a new query.
    shot(L"query-this-computer-list.bmp");

    form.Option2.Click();
    Type(form.Text3, L"www.example.com");
    form.Command1.Click();
    if (!PumpUntilAnswered(form.Text2)) return 5;
    shot(L"query-domain.bmp");

    form.Option4.Click();
    Type(form.Text6, L"13800138000");
    ::SendMessageW(form.Text6.hwnd(), WM_CHAR, L'\r', 1);
    if (!PumpUntilAnswered(form.Text7)) return 6;
    shot(L"query-mobile.bmp");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    tolvane::ConfigureToolkit();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring mode = argv[1];
    const std::wstring base = argv[3];
    int result = 3;
    {
        tolvane::Form1 form(tolvane::Services{base, base, L"127.0.0.1", {}});
        if (form.Create()) {
            ::SetWindowPos(form.hwnd(), HWND_TOP, 120, 60, 0, 0, SWP_NOSIZE);
            form.Show();
            Pump(300);
            // Only the mode "shots" exists; any other mode returns 2. A failed Create leaves
            // result at 3.
            result = mode == L"shots" ? Shots(form, argv[2]) : 2;
            ::DestroyWindow(form.hwnd());
        }
    }
    ::CoUninitialize();
    // The form lives in its own block, so it is destroyed before CoUninitialize runs.
    return result;
}
