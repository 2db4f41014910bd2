// A control of our own, built from standard controls (its parts) like a
// small form: a container that is a child of a host's window and takes part
// in its keyboard navigation (WS_EX_CONTROLPARENT). The host places it with
// a row of its table (Kind::Custom) and sees it through its Extender: place,
// size, visibility and tab order, as for any other control.
#pragma once

#include <windows.h>

#include "win/container.h"

namespace win {

class UserControl : public Container {
public:
    // The control as its host's table and code see it.
    Control& Extender() { return extender_; }
    const Control& Extender() const { return extender_; }

    // Made by the host's table in `parent` at `rect` (pixels), at the host's
    // DPI; returns the window, or null when it or one of its parts could not
    // be made, or its load failed.
    HWND CreateIn(HWND parent, int id, const RECT& rect, UINT dpi, DWORD style, DWORD exStyle);

    // The host moved to a new DPI.
    using Container::ApplyDpi;

protected:
    // The window class of the control, and its class styles.
    virtual const wchar_t* ClassName() const = 0;
    virtual UINT ClassStyle() const { return CS_DBLCLKS; }
    // Builds the parts (CreateControls with the control's own table) and runs
    // the control's load steps, once its window exists.
    virtual bool OnCreate() = 0;

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    Control extender_;
};

}  // namespace win
