// Hooks on a window's messages in front of its own procedure (subclassing).
//
// Each hooked window carries one chain, kept in its user data: a plain
// replacement of the window procedure, so a message costs one lookup in the
// window itself and no property search. Hooks see a message from the last
// installed to the first, each passing it on with `next`; the window's own
// procedure handles it last. A hook comes off when its guard goes, and the
// window gets its own procedure back when the last one is off; a window
// destroyed first lets its guards go quietly.
#pragma once

#include <windows.h>

#include <cstddef>

namespace win {

struct SubclassChain;

// Passes a message on: to the hook below, and at the end to the window's own procedure.
class NextHook {
public:
    LRESULT operator()(UINT msg, WPARAM wParam, LPARAM lParam) const;

private:
    friend struct SubclassChain;
    NextHook(SubclassChain* chain, size_t level, HWND hwnd) : chain_(chain), level_(level), hwnd_(hwnd) {}
    SubclassChain* chain_;
    size_t level_;
    HWND hwnd_;
};

class MessageHook {
public:
    // Handles one message of the hooked window; `next(msg, wParam, lParam)`
    // gives the handling of the rest of the chain.
    virtual LRESULT OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const NextHook& next) = 0;

protected:
    ~MessageHook() = default;
};

// Keeps `hook` on a window's chain for as long as the guard lives.
class Subclass {
public:
    Subclass() = default;
    Subclass(HWND hwnd, MessageHook& hook) { Install(hwnd, hook); }
    ~Subclass() { Reset(); }
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

    // Puts the hook on `hwnd` (after taking it off any window it was on).
    // False when the window's user data is already used for something else.
    bool Install(HWND hwnd, MessageHook& hook);
    void Reset();
    HWND hwnd() const { return hwnd_; }

private:
    friend struct SubclassChain;
    HWND hwnd_ = nullptr;
    MessageHook* hook_ = nullptr;
};

}  // namespace win
