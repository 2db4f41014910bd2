// What a screen reader hears of a window, read inside the program as the
// platform's accessibility layer reads it, and the notices it is given.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct Heard {
    std::wstring name;
    LONG role = 0;
    LONG state = 0;
};

// Through AccessibleObjectFromWindow(OBJID_CLIENT), as a reader asks: the
// name, role and state of the object itself (CHILDID_SELF).
std::optional<Heard> ReaderHears(HWND hwnd);

// The same, read from the object the window itself answers WM_GETOBJECT
// with; nothing when it leaves the answer to the platform. (Wine's platform
// object guesses an edit's name from the nearest label before it, further
// back than Windows looks: this shows the name is the window's own.)
std::optional<Heard> OwnObjectSays(HWND hwnd);

// The platform's notices of one kind (EVENT_OBJECT_SELECTION...) raised in
// this process while it lives, as a reader's hook hears them, each as it is
// raised.
class WinEvents {
public:
    struct Notice {
        HWND hwnd;
        LONG object;
        LONG child;
        bool visible;  // the window, when the notice was raised
    };
    explicit WinEvents(DWORD event);
    ~WinEvents();
    WinEvents(const WinEvents&) = delete;
    WinEvents& operator=(const WinEvents&) = delete;

    const std::vector<Notice>& notices() const { return notices_; }
    // Notices about the client area of `hwnd` (seen while it was visible, when asked).
    int About(HWND hwnd, bool visibleOnly = false) const;
    void Clear() { notices_.clear(); }

private:
    static void CALLBACK Proc(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child, DWORD thread,
                              DWORD time);
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<Notice> notices_;
};

// The messages of one kind (WM_SETTEXT...) sent to windows of this thread
// while it lives, each with whether its window showed then.
class SentMessages {
public:
    struct Sent {
        HWND hwnd;
        WPARAM wParam;
        bool visible;
    };
    explicit SentMessages(UINT message);
    ~SentMessages();
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;

    // Those sent to `hwnd`, in order.
    std::vector<Sent> To(HWND hwnd) const;

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam);
    UINT message_;
    HHOOK hook_ = nullptr;
    std::vector<Sent> sent_;
};

}  // namespace testing_support
