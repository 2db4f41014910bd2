/*
 * Finds the DPI a window is shown at. It asks user32's per-window function where the system has
 * one, and otherwise uses the screen's vertical DPI, or kBaseDpi when the device reports none.
 */
#include "win/dpi.h"

namespace win {
namespace {

// Windows 7 and 8 lack the per-monitor functions: look them up once.
template <class Fn>
Fn User32Function(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

}  // namespace

UINT SystemDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

UINT DpiOf(HWND hwnd) {
    // The lookup is done once, on the first call, as a static local.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && hwnd) {
        // Zero from the platform falls through to the system DPI.
        if (const UINT dpi = getDpiForWindow(hwnd)) return dpi;
    }
    return SystemDpi();
}

}  // namespace win
