/*
 * Reads what an accessibility client gets from a window's client object, and records platform
 * notices and sent messages while a test runs. ReaderHears and OwnObjectSays get an IAccessible by
 * two routes and both hand it to Read, which copies name, role and state and then releases it.
 * WinEvents and SentMessages each install a hook in the constructor and remove it in the
 * destructor. Their static hook procedures find the live recorder through a file-level pointer, so
 * only the most recently built recorder of each kind receives anything.
 */
#include "reader.h"

#include <oleacc.h>

#include "win/accessible.h"

namespace testing_support {
namespace {

// Takes over the caller's reference and releases it after reading. Each property is optional: a
// failed call or a variant other than VT_I4 leaves that field at its default (empty name, role 0,
// state 0), so zeros do not show whether the object refused or answered zero.
std::optional<Heard> Read(IAccessible* object) {
    if (!object) return std::nullopt;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Heard heard;
    BSTR name = nullptr;
    // A successful call may still return no string. Taking the length from SysStringLen keeps any
    // embedded NULs and does not depend on a terminator.
    if (SUCCEEDED(object->get_accName(self, &name)) && name) {
        heard.name.assign(name, ::SysStringLen(name));
        ::SysFreeString(name);
    }
    // Cleared after the read whatever type came back, so a role given as a string is freed too.
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) heard.role = role.lVal;
    ::VariantClear(&role);
    VARIANT state{};
    if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4) heard.state = state.lVal;
    ::VariantClear(&state);
    object->Release();
    return heard;
}

// Hook procedures get no this pointer, so constructors set these and destructors reset them to
// null; a callback arriving with no recorder does nothing.
WinEvents* listening = nullptr;
SentMessages* watching = nullptr;

}  // namespace

std::optional<Heard> ReaderHears(HWND hwnd) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), win::kIidAccessible,
                                            reinterpret_cast<void**>(&object)))) {
        return std::nullopt;
    }
    return Read(object);
}

std::optional<Heard> OwnObjectSays(HWND hwnd) {
    // A window that leaves the answer to the platform returns 0 here. That case, and any
    // non-positive reply, yields nothing instead of the platform's object.
    const LRESULT answer = ::SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    if (answer <= 0) return std::nullopt;
    IAccessible* object = nullptr;
    if (FAILED(::ObjectFromLresult(answer, win::kIidAccessible, 0, reinterpret_cast<void**>(&object)))) {
        return std::nullopt;
    }
    return Read(object);
}

WinEvents::WinEvents(DWORD event) {
    listening = this;
    // In context: the hook runs as the notice is raised, so it sees the
    // window as it is then (shown or hidden).
    hook_ = ::SetWinEventHook(event, event, ::GetModuleHandleW(nullptr), &WinEvents::Proc, ::GetCurrentProcessId(),
                              0, WINEVENT_INCONTEXT);
}

WinEvents::~WinEvents() {
    if (hook_) ::UnhookWinEvent(hook_);
    listening = nullptr;
}

void CALLBACK WinEvents::Proc(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    // Visibility is sampled inside the callback. Because the hook runs in context, this reflects
    // the window at the moment the notice was raised.
    if (listening) listening->notices_.push_back({hwnd, object, child, ::IsWindowVisible(hwnd) != FALSE});
}

int WinEvents::About(HWND hwnd, bool visibleOnly) const {
    int count = 0;
    for (const Notice& notice : notices_) {
        // Counts only notices about the window's own client object, not its children or other
        // object ids.
        if (notice.hwnd == hwnd && notice.object == OBJID_CLIENT && notice.child == CHILDID_SELF &&
            (notice.visible || !visibleOnly)) {
            ++count;
        }
    }
    return count;
}

SentMessages::SentMessages(UINT message) : message_(message) {
    watching = this;
    // A thread-local hook needs no module handle; it sees only messages sent to windows of the
    // constructing thread.
    hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &SentMessages::Proc, nullptr, ::GetCurrentThreadId());
}

SentMessages::~SentMessages() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
    watching = nullptr;
}

LRESULT CALLBACK SentMessages::Proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && watching) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == watching->message_) {
            watching->sent_.push_back({sent->hwnd, sent->wParam, ::IsWindowVisible(sent->hwnd) != FALSE});
        }
    }
    // Always passes the message on, so recording never changes what the target window receives.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<SentMessages::Sent> SentMessages::To(HWND hwnd) const {
    std::vector<Sent> to;
    for (const Sent& sent : sent_) {
        if (sent.hwnd == hwnd) to.push_back(sent);
    }
    return to;
}

}  // namespace testing_support
