// Suspends drawing of a window while several of its parts change, so they
// do not flicker, and draws it once, whole, when the last guard goes.
// Guards nest: only the outermost one of a window switches drawing off and
// on. Unlike the desktop-wide LockWindowUpdate, it holds only this window.
//
// While drawing is off the platform reports the window itself as not
// visible (WM_SETREDRAW clears its WS_VISIBLE bit): ask a part's own style,
// not IsWindowVisible, meanwhile. A hidden window is left alone.
#pragma once

#include <windows.h>

namespace win {

// Marks `hwnd` (or `rect` of it) to be drawn again. A window not on show is
// left alone: it is drawn whole when it shows, and while a SuspendRedraw holds
// it, whole when the guard goes.
void Repaint(HWND hwnd, const RECT* rect = nullptr, bool erase = true);

class SuspendRedraw {
public:
    explicit SuspendRedraw(HWND hwnd);
    ~SuspendRedraw();
    SuspendRedraw(const SuspendRedraw&) = delete;
    SuspendRedraw& operator=(const SuspendRedraw&) = delete;

private:
    HWND hwnd_;
    bool counted_ = false;
};

}  // namespace win
