// The floor of start-up: a window with nothing in it, the main window's size,
// centred, shown. Only kernel32 and user32.
#include <windows.h>

namespace {

// Posting the quit message on WM_DESTROY is what ends the loop in wWinMain once the window closes;
// every other message gets the default handling.
LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // RegisterClassExW needs cbSize set from sizeof wc; the remaining fields start zeroed.
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TolvaneBareWindow";
    ::RegisterClassExW(&wc);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT rect{0, 0, 321, 413};  // 4815 x 6195 twips at 96 DPI
    ::AdjustWindowRectEx(&rect, style, FALSE, 0);
    // AdjustWindowRectEx has widened the rectangle by this style's caption and frame, so width and
    // height are the outer size that leaves a client area of 321 by 413.
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"Bare", style, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                  (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                                  instance, nullptr);
    ::ShowWindow(hwnd, show);
    ::UpdateWindow(hwnd);
    MSG msg;
    // GetMessageW returns 0 on WM_QUIT and -1 on failure, so testing for > 0 ends the loop in
    // either case.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
