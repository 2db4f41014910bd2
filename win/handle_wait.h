// Hears on the window's thread that a kernel object (a process that ended,
// an event set) is signalled, without anyone waiting for it there: the
// system's thread pool waits, and the end reaches the thread through its
// message loop, in the order of its messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "win/background.h"
#include "win/handles.h"

namespace win {

class HandleWait {
public:
    // `onSignalled` runs on the thread that made the object.
    explicit HandleWait(std::function<void()> onSignalled);
    ~HandleWait() { Cancel(); }
    HandleWait(const HandleWait&) = delete;
    HandleWait& operator=(const HandleWait&) = delete;

    // Waits for `handle` (a copy of it: the caller may close its own),
    // instead of whatever was waited for before. False, reported
    // (win/failure.h), when the wait cannot be set up; nothing is heard then.
    bool Start(HANDLE handle);
    // Stops waiting: nothing is heard of the object any more, also when it
    // was signalled a moment ago and its message is still queued. Nothing of
    // the wait is left running when it returns.
    void Cancel();
    bool Waiting() const { return wait_ != nullptr; }

private:
    // What the pool's callback needs, apart from the object's other members.
    struct Target {
        HWND replies = nullptr;
        std::uint64_t generation = 0;
    };
    static void CALLBACK Signalled(void* context, BOOLEAN timedOut);
    void OnReply(std::uint64_t generation);
    void Unregister();

    std::function<void()> onSignalled_;
    std::unique_ptr<ReplyWindow> replies_;  // made on first use
    UniqueHandle handle_;                   // kept open while waited for
    HANDLE wait_ = nullptr;
    Target target_;
};

}  // namespace win
