// Program-wide pieces: the message loop, ending the program, modal windows,
// owned windows shown at most once, and the seams for message boxes and
// starting processes.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "win/seam.h"

namespace win {

// The message loop of the program; returns the exit code of WM_QUIT.
int RunMessageLoop();

// Delivers one message to its window, with keyboard navigation (Tab, arrows,
// mnemonics) for the window it belongs to.
void Dispatch(MSG& msg);

// Ends the program at once: every window of this thread is destroyed, without
// its closing steps, and the message loop ends.
void EndProgram();

// Shows `window` modal to `owner`: the owner is disabled until `window` is
// destroyed, then enabled and activated again. Returns false if a WM_QUIT
// arrived meanwhile (it is posted again for the outer loop).
bool RunModal(HWND window, HWND owner);

// Message boxes: text, title, MB_* flags; returns the button pressed (IDYES...).
using MessageBoxSignature = int(HWND owner, const std::wstring& text, const std::wstring& title, UINT flags);
extern Seam<MessageBoxSignature> ShowMessageBox;

// Starts `program` (a full path) with `commandLine` (its argv[0] included) as
// a new process shown as `show`; does not wait. Returns false if it could not start.
using StartProcessSignature = bool(const std::wstring& program, const std::wstring& commandLine, WORD show);
extern Seam<StartProcessSignature> StartProcess;

// The Windows folder and the system folder, without a trailing backslash.
std::wstring WindowsFolder();
std::wstring SystemFolder();

// A modeless window owned by another that exists at most once: Show() makes it
// on first use and afterwards only brings it to the front. The window object
// is released when its window is destroyed.
template <class T>
class OwnedWindow {
public:
    template <class... Args>
    T& Show(HWND owner, Args&&... args) {
        if (!window_ || !window_->hwnd()) {
            window_ = std::make_unique<T>(std::forward<Args>(args)...);
            window_->Create(owner, [this] { window_.reset(); });
            window_->Show();
        } else {
            window_->BringToFront();
        }
        return *window_;
    }
    T* get() const { return window_.get(); }

private:
    std::unique_ptr<T> window_;
};

}  // namespace win
