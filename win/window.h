// The base of every window of the program: links HWND and object at
// WM_NCCREATE, dispatches to a virtual handler, and keeps exceptions from
// ever crossing the window procedure.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "win/failure.h"

namespace win {

// The module the toolkit is linked into: its window classes are registered
// there.
HINSTANCE Instance();

// The text of a window: a caption, or what a control holds.
std::wstring WindowText(HWND hwnd);

// Runs `action` for a callback of the platform (a window or subclass
// procedure, a chooser's hook, a timer or enumeration callback). Nothing
// thrown may cross back into the platform: a throwing action loses its work,
// its failure is reported as one at `where` (win/failure.h), and the callback
// answers `fallback` (a value, or a function giving it, such as the default
// handling of a message).
template <class Action, class Fallback>
auto CatchAll(Action&& action, Fallback&& fallback, std::wstring_view where = L"callback") noexcept
    -> decltype(action()) {
    using Result = decltype(action());
    try {
        return action();
    } catch (...) {
        ReportCurrentException(where);
        if constexpr (std::is_invocable_v<Fallback>) {
            try {
                return fallback();
            } catch (...) {
                ReportCurrentException(where);
                if constexpr (!std::is_void_v<Result>) return Result{};
            }
        } else {
            return static_cast<Result>(fallback);
        }
    }
}

// Reports a window of the class of a Window that broke the rule below (its
// class's destructor did not call Destroy() first), found still there `when`.
void ReportWindowNotDestroyedFirst(std::wstring_view where, HWND hwnd, std::wstring_view when) noexcept;

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Every class of a window calls Destroy() first in its own destructor, so
    // that the window and its children go (handling their last messages)
    // before any member they use is freed. A window still there at this point
    // is reported (win/failure.h), then goes without calling back into the
    // object.
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }
    explicit operator bool() const { return hwnd_ != nullptr; }

    // Destroys the window now; nothing if it is gone already.
    void Destroy();

    // Runs `step` on the window's thread once the messages queued before it
    // are handled, as a message posted now would be; a step whose window is
    // destroyed first never runs. Called on the window's own thread.
    void RunLater(std::function<void()> step);

    // The object of a window made by this class hierarchy; null for any other window.
    static Window* FromHandle(HWND hwnd);

protected:
    struct ClassInfo {
        const wchar_t* name;
        HICON icon = nullptr;
        HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        UINT style = CS_DBLCLKS;
    };

    // Registers the class on first use and creates the window bound to this;
    // null (reported) when either cannot be done.
    HWND Create(const ClassInfo& cls, DWORD exStyle, DWORD style, const wchar_t* caption, const RECT& rect,
                HWND parentOrOwner, HMENU menu = nullptr);

    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called after WM_NCDESTROY, when the HWND is gone. Nothing touches the
    // object afterwards.
    virtual void OnDestroyed() {}

    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return ::DefWindowProcW(hwnd_, msg, wParam, lParam); }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RunNextLater();

    HWND hwnd_ = nullptr;
    std::deque<std::function<void()>> later_;  // one message::kRunLater posted for each
};

}  // namespace win
