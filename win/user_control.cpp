#include "win/user_control.h"

#include <vector>

namespace win {

HWND UserControl::CreateIn(HWND parent, int id, const RECT& rect, UINT dpi, DWORD style, DWORD exStyle) {
    SetDpi(dpi);
    const ClassInfo cls{ClassName(), nullptr, nullptr, ClassStyle()};  // the container paints its background
    HWND created = Create(cls, exStyle | WS_EX_CONTROLPARENT, style | WS_CLIPCHILDREN, L"", rect, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    if (!created) return nullptr;
    // Its host sees it from now on: what it does to its own size while it
    // loads must reach its window.
    AttachWindow(extender_, created);
    // A part that could not be made leaves no whole control.
    if (!CatchAll([&] { return OnCreate(); }, false, L"user control load") || ControlsFailed()) {
        Destroy();
        return nullptr;
    }
    return created;
}

LRESULT UserControl::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS) {
        // The control itself takes no keys: its first part that can does.
        std::vector<HWND> parts;
        AppendTabOrder(parts);
        for (HWND part : parts) {
            if (::IsWindowVisible(part) && ::IsWindowEnabled(part)) {
                ::SetFocus(part);
                break;
            }
        }
        return 0;
    }
    return Container::HandleMessage(msg, wParam, lParam);
}

}  // namespace win
