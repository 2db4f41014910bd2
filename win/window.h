// The base of every window of the program: links HWND and object at
// WM_NCCREATE, dispatches to a virtual handler, and keeps exceptions from
// ever crossing the window procedure.
#pragma once

#include <windows.h>

namespace win {

HINSTANCE Instance();

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }
    explicit operator bool() const { return hwnd_ != nullptr; }

protected:
    struct ClassInfo {
        const wchar_t* name;
        HICON icon = nullptr;
        HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        UINT style = CS_DBLCLKS;
    };

    // Registers the class on first use and creates the window bound to this.
    HWND Create(const ClassInfo& cls, DWORD exStyle, DWORD style, const wchar_t* caption, const RECT& rect,
                HWND parentOrOwner, HMENU menu = nullptr);

    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called after WM_NCDESTROY, when the HWND is gone. The owner of the
    // object may delete it here; nothing touches the object afterwards.
    virtual void OnDestroyed() {}

    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return ::DefWindowProcW(hwnd_, msg, wParam, lParam); }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

}  // namespace win
