#include "win/window.h"

namespace win {

HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

Window::~Window() {
    if (hwnd_) {
        // Unlink first: the window must not call back into a half-destroyed object.
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
    }
}

HWND Window::Create(const ClassInfo& cls, DWORD exStyle, DWORD style, const wchar_t* caption, const RECT& rect,
                    HWND parentOrOwner, HMENU menu) {
    WNDCLASSEXW wc{sizeof wc};
    if (!::GetClassInfoExW(Instance(), cls.name, &wc)) {
        wc = WNDCLASSEXW{sizeof wc};
        wc.style = cls.style;
        wc.lpfnWndProc = &Window::Procedure;
        wc.hInstance = Instance();
        wc.hIcon = cls.icon;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = cls.background;
        wc.lpszClassName = cls.name;
        ::RegisterClassExW(&wc);
    }
    return ::CreateWindowExW(exStyle, cls.name, caption, style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parentOrOwner, menu, Instance(), this);
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return Default(msg, wParam, lParam); }

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);

    LRESULT result = 0;
    try {
        result = self->HandleMessage(msg, wParam, lParam);
    } catch (...) {
        // A handler that throws (out of memory, say) loses its action, not the program.
        result = ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->OnDestroyed();  // may delete self
    }
    return result;
}

}  // namespace win
