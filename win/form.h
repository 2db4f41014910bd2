// A top-level window declared as a table (see container.h): its caption,
// border, client size in twips, place, icon and menu bar, the keyboard
// navigation through its controls, and showing it modal.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "win/container.h"

namespace win {

class Form : public Container {
public:
    // What ShowModal returns when the form was closed without EndModal.
    static constexpr int kClosed = 0;

    void Show() const;
    void BringToFront() const;

    // Shows the form modal: every other window of the program takes no input
    // until it ends, not only its owner. They are enabled again before the
    // form goes (so activation returns to them, not to another program), the
    // focus goes back where it was, and the form's window is destroyed.
    // Returns what EndModal was given, kClosed if it was closed otherwise (or
    // the program was told to end meanwhile: the quit message is kept).
    int ShowModal();
    // Ends a modal form with `result`; a modeless form is closed.
    void EndModal(int result);
    bool IsModal() const { return modal_ != nullptr; }

    // Keyboard handling the dialog manager does not do for us: Tab and
    // Shift+Tab through the tab order (showing the focus cues from then on,
    // as the dialog manager does), Enter on a focused push button. True when
    // the message was handled.
    bool PreTranslateMessage(const MSG& msg);
    // Moves the focus to the next (or previous) control that can take it.
    void MoveFocus(bool backwards);

protected:
    struct Design {
        const wchar_t* className;
        const wchar_t* caption;
        DWORD style;
        DWORD exStyle = 0;
        int clientWidth = 0;  // twips
        int clientHeight = 0;
        bool centred = true;  // otherwise the system's default position
        HICON icon = nullptr;
        HMENU menu = nullptr;
        OleColor background = kNoColor;  // the button face when not set
        std::vector<FontSpec> fonts = {DefaultFont()};  // [0] is the form's own font
    };

    // Creates the window (hidden), then the controls of the table at their
    // places for the window's DPI. False (reported, win/failure.h) when the
    // window or one of its controls could not be made: then no window is left,
    // and the menu bar is still the caller's.
    bool CreateForm(const Design& design, std::vector<ControlDef> controls, HWND owner);

    // Client size in twips; the outer size follows from the border and menu.
    void SetClientSize(int widthTwips, int heightTwips);

    // A menu item of the form's menu bar, by its id.
    virtual void OnMenu(WORD id) { (void)id; }

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Modal {
        bool running = true;
        int result = kClosed;
    };
    void ForwardToChildren(UINT msg, WPARAM wParam, LPARAM lParam) const;
    // The keyboard moves the focus: the window shows where it is from now on
    // (a window opened with the pointer hides its focus rectangles until then).
    void ShowFocusCues() const;

    Design design_;
    bool takingNewDpi_ = false;  // the window is being sized for a new DPI
    HWND lastFocus_ = nullptr;
    Modal* modal_ = nullptr;
};

}  // namespace win
