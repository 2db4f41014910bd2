// Helpers for driving real windows under Wine from a test: the toolkit's
// tests and the program's (main_window.h adds the program's main window).
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../common/basics.h"
#include "win/app.h"

namespace testing_support {

// Processes this thread's messages for `ms` milliseconds.
void Pump(int ms);

// Processes messages until `done` holds or `timeoutMs` passes; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Processes the messages already in this thread's queue, and those they post
// in turn, without waiting for any to come: once a test has waited for its
// event, what that event posted has then been handled too.
void PumpQueued();

// Removes a WM_QUIT that ending a window posted; returns whether there was one.
bool TakeQuit();

// The DPI the session's screen was set to (TOLVANE_WINE_DPI), 96 unless told.
UINT SessionDpi();

// Client size in pixels.
SIZE ClientSize(HWND hwnd);

// The rectangle of a control in its parent's client coordinates, in pixels.
RECT RectInParent(HWND control);

// How many windows of this thread with the class `className` `owner` owns.
int CountOwnedWindows(HWND owner, const wchar_t* className);

// The folder of this test program, without a backslash at the end.
std::wstring TestProgramFolder();

// Files as bytes (Exists and ReadBytes are in basics.h): a file written
// anew, and the names in a folder (without "." and "..").
void WriteBytes(const std::wstring& path, std::string_view bytes);
std::set<std::wstring> EntriesOf(const std::wstring& folder);

// A scratch folder in the temporary folder (named `name` and this process's
// id), removed with what it holds.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name = L"tolvane_pick_");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With its backslash at the end.
    const std::wstring& path() const { return path_; }

    std::wstring Folder(const std::wstring& name, DWORD attributes = 0);
    std::wstring File(const std::wstring& name);

private:
    std::wstring path_;
    std::vector<std::wstring> made_;
};

// Answers message boxes without showing them, and remembers each one.
class MessageBoxes {
public:
    struct Shown {
        std::wstring text;
        std::wstring title;
        UINT flags;
    };
    explicit MessageBoxes(int answer = IDOK);
    void Answer(int answer) { answer_ = answer; }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    int answer_;
    std::vector<Shown> shown_;
    win::Seam<win::MessageBoxSignature>::Override override_;
};

// Acts on the modal windows this thread shows while it lives, from a timer
// that keeps ticking inside their modal loops (a common dialog's, a message
// box's, the input box's, a form's ShowModal). Each step names the class of
// the window it waits for ("#32770" for a common dialog or a message box,
// win::InputBoxClass(), a form's own class) and acts on it once it shows and
// takes input. A step returns false to be tried again at the next tick (the
// window is still settling), true when it is done.
//
// A step waits for a window no earlier step acted on, so that it never takes
// one that an earlier step's answer is still closing (keys sent with
// SendInput arrive later). A step that says `sameWindow` acts instead on a
// window an earlier step acted on: a file chooser that went into a folder, a
// form the steps come back to after a dialog of its own.
//
// A step must not wait inside a modal loop it starts: it posts the click
// that opens one, so that the next step can answer it.
//
// So that a test never hangs on a modal window nobody answers: steps not
// done within `timeoutMs` fail the test, and so does a dialog, input box or
// window of a step's class still open 10 s after the last step; either way
// such windows are then ended (a message box takes OK, another dialog
// Cancel, the input box and forms are closed) so that the test goes on.
// Only the newest ModalSteps ends windows: an older one, still in scope,
// leaves those of a newer one alone.
class ModalSteps {
public:
    struct Step {
        const wchar_t* windowClass;
        std::function<bool(HWND window)> act;
        bool sameWindow = false;
    };
    explicit ModalSteps(std::vector<Step> steps, int timeoutMs = 60000, UINT intervalMs = 100);
    ~ModalSteps();
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    // How many steps are done; all of them?
    size_t done() const { return next_; }
    bool finished() const { return next_ == steps_.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
    void Run();
    bool Takes(const Step& step, HWND window) const;
    HWND LeftOpen() const;
    void EndLeftOpen();

    std::vector<Step> steps_;
    size_t next_ = 0;
    std::vector<HWND> actedOn_;
    bool busy_ = false;
    bool givenUp_ = false;
    bool failed_ = false;  // the test was failed here once: enough
    DWORD deadline_ = 0;
    DWORD endLeftOpenFrom_ = 0;
    UINT_PTR timer_ = 0;
};

// Posts the click of `button` (IDOK, IDCANCEL...) to the next common dialog
// or message box this thread shows.
class DialogAnswer : public ModalSteps {
public:
    explicit DialogAnswer(int button);
};

// A visible, enabled top-level window of this thread with the class
// `className` (and that `take` takes, when given); null when there is none.
HWND FindThreadWindow(const wchar_t* className, const std::function<bool(HWND)>& take = nullptr);

// Presses a dialog's button as a user does, with the real pointer: a
// disabled button takes no press, and the click waits until the input has
// arrived. (PostButtonClick below only posts the notice of a click.)
void PressButton(HWND dialog, int id);

// Real pointer input: moves the pointer to a point of `hwnd` (client
// coordinates, taken where the window is now), and presses the left button
// there; releases it where the pointer is.
void MovePointer(HWND hwnd, POINT client);
void PressLeft(HWND hwnd, POINT client);
void ReleaseLeft();
void ClickAt(HWND hwnd, POINT client);

// Real keystrokes, as the keyboard gives them to the window in front: the
// keys are pressed in order and released in reverse (so {VK_SHIFT, VK_TAB}
// is Shift+Tab); then this thread's messages are processed until it has
// taken the last key's release (and so what its press brought).
void PressKeys(std::initializer_list<WORD> keys);

// A click of the left button at a point of `hwnd` (client coordinates),
// without processing messages: each event carries the point.
void SendClick(HWND hwnd, POINT client);

// The same keystrokes without processing messages: for a step that runs
// inside a modal loop, which processes them itself.
void SendKeys(std::initializer_list<WORD> keys);
// Types `text` as the keyboard would, each character as a key of its own
// (any character: Chinese too).
void SendText(const std::wstring& text);

// A dialog's control with `id`, through messages rather than input: posts
// the notice a clicked button sends (BN_CLICKED), which the dialog takes
// even from a disabled button and once the caller returns to its loop; sets
// a text; chooses a combo box's entry (with the notices the dialog waits for).
void PostButtonClick(HWND dialog, int id);
void SetDialogText(HWND dialog, int id, const std::wstring& text);
bool ChooseComboEntry(HWND dialog, int id, const std::wstring& text);
// The text of a message box's message.
std::wstring MessageBoxText(HWND box);

// Brings a window to the front and waits until it is active.
void Activate(HWND hwnd);

// Failures the code under test reported (win::ReportFailure), on any thread.
// Each one fails the test it comes in, at the test's end, unless the test
// takes it: a test that provokes a failure on purpose takes the reports it
// expects and compares them.
struct Reported {
    std::wstring where;
    std::wstring what;
    bool operator==(const Reported&) const = default;
    friend void PrintTo(const Reported& report, std::ostream* out);
};
// Listens from now on; a test program's main calls it once, after
// InitGoogleTest.
void FailOnReportedFailures();
// The reports not yet taken, in the order they came; they fail nothing now.
std::vector<Reported> TakeReportedFailures();
// Waits (processing messages) until `count` reports are there, as one from
// another thread may come later; then takes them.
std::vector<Reported> TakeReportedFailures(size_t count, int timeoutMs = 5000);

// The main of a Windows test program, once it has handed the toolkit its
// settings: output unbuffered, the common controls, COM on this thread,
// reported failures failing the tests; then every test, and the result.
int RunTestProgram(int argc, char** argv);

}  // namespace testing_support
