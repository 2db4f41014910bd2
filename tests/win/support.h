// Helpers for driving real windows under Wine from a test.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/Form1.h"
#include "win/app.h"

namespace testing_support {

// Processes this thread's messages for `ms` milliseconds.
void Pump(int ms);

// Processes messages until `done` holds or `timeoutMs` passes; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Processes messages until the main window's adapter listing is in its boxes
// (WMI answers on another thread); false if it is not within `timeoutMs`.
bool ListingShown(const tolvane::Form1& form, int timeoutMs = 15000);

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

// Text of a window read through WM_GETTEXT.
std::wstring TextOf(HWND hwnd);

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

// Real pointer input: moves the pointer to a point of `hwnd` (client
// coordinates, taken where the window is now), and presses the left button
// there; releases it where the pointer is.
void MovePointer(HWND hwnd, POINT client);
void PressLeft(HWND hwnd, POINT client);
void ReleaseLeft();
void ClickAt(HWND hwnd, POINT client);

// Real keystrokes, as the keyboard gives them to the window in front: the
// keys are pressed in order and released in reverse (so {VK_SHIFT, VK_TAB}
// is Shift+Tab); then this thread's messages are processed.
void PressKeys(std::initializer_list<WORD> keys);

// Brings a window to the front and waits until it is active.
void Activate(HWND hwnd);

// A test with the main window created and shown, and gone after it.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() = default;
    explicit MainWindowTest(tolvane::Services services) : form(std::move(services)) {}
    void SetUp() override;
    void TearDown() override;
    tolvane::Form1 form;
};

}  // namespace testing_support
