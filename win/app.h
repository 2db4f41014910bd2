// Program-wide pieces: the message loop, ending the program, owned windows
// shown at most once, and the seams for message boxes and starting processes.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "win/handles.h"
#include "win/seam.h"

namespace win {

// The message loop of the program; returns the exit code of WM_QUIT.
int RunMessageLoop();

// Takes the next message of this thread, waiting for one: a message to
// dispatch, WM_QUIT (its exit code in msg.wParam), or a failure of the
// queue, which is reported (win/failure.h) and leaves `msg` unread.
enum class Next { Message, Quit, Failed };
Next NextMessage(MSG& msg);

// Delivers one message to its window, with keyboard navigation (Tab, arrows,
// mnemonics) for the window it belongs to.
void Dispatch(MSG& msg);

// Ends the program at once: every window of this thread is destroyed, without
// its closing steps, and the message loop ends.
void EndProgram();

// Message boxes: text, title, MB_* flags; returns the button pressed (IDYES...).
using MessageBoxSignature = int(HWND owner, const std::wstring& text, const std::wstring& title, UINT flags);
extern Seam<MessageBoxSignature> ShowMessageBox;

// Starts `program` (a full path) with `commandLine` (its argv[0] included) as
// a new process shown as `show`; does not wait. Returns the process's handle,
// empty if it could not start.
using StartProcessSignature = UniqueHandle(const std::wstring& program, const std::wstring& commandLine, WORD show);
extern Seam<StartProcessSignature> StartProcess;

// The icon a window shows in its title bar: its own big icon, else its class's.
HICON IconOf(HWND window);
// Gives `window` the title-bar icon of `from`, when that one has any.
void TakeIconOf(HWND window, HWND from);

// The Windows folder and the system folder, without a trailing backslash.
std::wstring WindowsFolder();
std::wstring SystemFolder();

// A modeless window owned by another that exists at most once: Show() makes it
// on first use and afterwards only brings it to the front. A closed window's
// object stays until the next Show() or the end of its owner, so nothing is
// freed under a handler that is still running.
template <class T>
class OwnedWindow {
public:
    template <class... Args>
    T& Show(HWND owner, Args&&... args) {
        if (!get()) {
            window_.reset();
            window_ = std::make_unique<T>(std::forward<Args>(args)...);
            if (window_->Create(owner)) window_->Show();
        } else {
            window_->BringToFront();
        }
        return *window_;
    }
    // The window while it is open; null when it is not.
    T* get() const { return window_ && window_->hwnd() ? window_.get() : nullptr; }

private:
    std::unique_ptr<T> window_;
};

}  // namespace win
