// Work done away from the window's thread (page loads, WMI), on a few
// long-lived threads shared by the whole program. A thread is started only
// when none is free, and afterwards waits for the next piece of work instead
// of ending: starting a thread costs a millisecond or two under Wine, about as
// much as loading a small page from a nearby server.
//
// Nobody waits for work handed over: at the end of the program, threads still
// busy are stopped with it. Work reports back by posting to a window of the
// thread that handed it over; it never touches windows itself.
#pragma once

#include <functional>

namespace win {

// Runs `work` on a background thread. False when no thread could be had; the
// work is then dropped, unrun.
bool RunInBackground(std::function<void()> work);

}  // namespace win
