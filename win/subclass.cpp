#include "win/subclass.h"

#include <algorithm>
#include <vector>

#include "win/window.h"

namespace win {

namespace {

// The chains alive (user-interface thread only): a window's user data is a
// chain only when it is one of these, not because it is not zero.
// A few dozen at most, looked through only when a window is hooked.
std::vector<const SubclassChain*>& LiveChains() {
    static std::vector<const SubclassChain*> chains;
    return chains;
}

}  // namespace

struct SubclassChain {
    SubclassChain() { LiveChains().push_back(this); }
    ~SubclassChain() { std::erase(LiveChains(), this); }
    SubclassChain(const SubclassChain&) = delete;
    SubclassChain& operator=(const SubclassChain&) = delete;

    WNDPROC original = nullptr;
    std::vector<Subclass*> guards;  // in the order installed; null: taken off during a message
    int depth = 0;                  // messages of the window being handled right now
    bool windowGone = false;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The hooks below `level`, then the window's own procedure.
    LRESULT Call(HWND hwnd, size_t level, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Destroyed under a hook that passes the message on: nothing below hears of it any more.
        if (windowGone) return 0;
        for (size_t i = level; i > 0; --i) {
            if (Subclass* guard = guards[i - 1]) {
                return guard->hook_->OnHookedMessage(hwnd, msg, wParam, lParam, NextHook(this, i - 1, hwnd));
            }
        }
        return ::CallWindowProcW(original, hwnd, msg, wParam, lParam);
    }

    void Compact() { std::erase(guards, nullptr); }

    // Once no message of the window is being handled: drops the guards taken
    // off, and when none is left gives the window its own procedure back,
    // unless something else has hooked in on top of the chain meanwhile.
    static void Settle(HWND hwnd, SubclassChain* chain) {
        chain->Compact();
        if (chain->guards.empty() &&
            ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassChain::Procedure)) {
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            delete chain;
        }
    }
};

LRESULT NextHook::operator()(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return chain_->Call(hwnd_, level_, msg, wParam, lParam);
}

LRESULT CALLBACK SubclassChain::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* chain = reinterpret_cast<SubclassChain*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!chain) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    ++chain->depth;
    const LRESULT result = CatchAll([&] { return chain->Call(hwnd, chain->guards.size(), msg, wParam, lParam); },
                                    [&] { return ::CallWindowProcW(chain->original, hwnd, msg, wParam, lParam); },
                                    L"message hook");
    if (msg == WM_NCDESTROY) {
        // The window is gone: its guards have nothing left to take off. The
        // places stay (emptied), as an outer handling may still walk them.
        chain->windowGone = true;
        for (Subclass*& guard : chain->guards) {
            if (!guard) continue;
            guard->hwnd_ = nullptr;
            guard->hook_ = nullptr;
            guard = nullptr;
        }
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    }
    // A chain is freed or tidied only once no message of its window is
    // being handled: an outer handling still walks it.
    if (--chain->depth == 0) {
        if (chain->windowGone) {
            delete chain;
        } else {
            Settle(hwnd, chain);  // a hook taken off meanwhile may have been the last
        }
    }
    return result;
}

bool Subclass::Install(HWND hwnd, MessageHook& hook) {
    Reset();
    if (!hwnd || !::IsWindow(hwnd)) return false;
    auto* chain = reinterpret_cast<SubclassChain*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (chain && std::ranges::find(LiveChains(), chain) == LiveChains().end()) return false;  // the user data holds something else
    if (!chain) {
        chain = new SubclassChain;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(chain));
        chain->original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassChain::Procedure)));
    }
    chain->guards.push_back(this);
    hwnd_ = hwnd;
    hook_ = &hook;
    return true;
}

void Subclass::Reset() {
    if (!hwnd_) return;
    HWND hwnd = std::exchange(hwnd_, nullptr);
    hook_ = nullptr;
    auto* chain = reinterpret_cast<SubclassChain*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!chain) return;
    std::replace(chain->guards.begin(), chain->guards.end(), this, static_cast<Subclass*>(nullptr));
    if (chain->depth > 0) return;  // settled when the window's messages are done
    SubclassChain::Settle(hwnd, chain);
}

}  // namespace win
