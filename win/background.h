// Work done away from the window's thread (a page load, a slow system query), on a few
// long-lived threads shared by the whole program. A thread is started only
// when none is free, and afterwards waits for the next piece of work instead
// of ending: starting a thread costs a millisecond or two under Wine, about as
// much as loading a small page from a nearby server.
//
// Nobody waits for work handed over: at the end of the program, threads still
// busy are stopped with it. Work reports back by posting to a window of the
// thread that handed it over; it never touches windows itself.
#pragma once

#include <cstdint>
#include <functional>

#include "win/window.h"

namespace win {

// Runs `work` on a background thread. False when no thread could be had; the
// work is then dropped, unrun.
bool RunInBackground(std::function<void()> work);

// The window work reports to: a message-only window of the thread that made
// it. A value posted to its handle, from any thread, is handed to `onReply`
// on that thread through its message loop; one posted after the window is
// gone goes nowhere. Work keeps the handle, never the object.
class ReplyWindow final : public Window {
public:
    explicit ReplyWindow(std::function<void(std::uint64_t)> onReply);

    static void Post(HWND window, std::uint64_t value);

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    std::function<void(std::uint64_t)> onReply_;
};

}  // namespace win
