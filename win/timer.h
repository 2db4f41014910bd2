// A timer as a form designer places one: an interval and an Enabled switch.
// Its ticks reach the form's OnTimer with the timer's id, on the UI thread.
#pragma once

#include <windows.h>

namespace win {

class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { SetEnabled(false); }

    // Binds the timer to its window, where it ticks every `intervalMs` while enabled.
    void Create(HWND window, UINT_PTR id, UINT intervalMs, bool enabled) {
        SetEnabled(false);
        window_ = window;
        id_ = id;
        interval_ = intervalMs;
        SetEnabled(enabled);
    }

    UINT_PTR id() const { return id_; }
    UINT Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }

    void SetEnabled(bool enabled) {
        if (enabled == enabled_) return;
        if (enabled) {
            enabled_ = window_ && ::SetTimer(window_, id_, interval_, nullptr) != 0;
        } else {
            // A timer dies with its window: only a live one needs stopping.
            if (::IsWindow(window_)) ::KillTimer(window_, id_);
            enabled_ = false;
        }
    }

private:
    HWND window_ = nullptr;
    UINT_PTR id_ = 0;
    UINT interval_ = 0;
    bool enabled_ = false;
};

}  // namespace win
