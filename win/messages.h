// The window messages the toolkit posts to its own windows, numbered in this
// one place so that none is given twice. They lie at the top of the range the
// system leaves to programs (WM_APP to 0xBFFF): a program numbers its own from
// WM_APP up to below kFirstToolkitMessage, and no window of the toolkit takes
// one of those for its own. A step that only has to wait until the messages
// queued before it are handled needs no number at all: Window::RunLater.
#pragma once

#include <windows.h>

namespace win {

constexpr UINT kFirstToolkitMessage = WM_APP + 0x3F00;

namespace message {

// To a ReplyWindow: lParam is the value posted.
constexpr UINT kReply = kFirstToolkitMessage;
// To any window of the toolkit: run the next step of its Window::RunLater queue.
constexpr UINT kRunLater = kFirstToolkitMessage + 1;

}  // namespace message
}  // namespace win
