// A window that holds controls declared as a table, as a form designer lays
// them out: every control with its kind, place and size in twips, caption and
// look. The container creates the controls at their places for its DPI, lays
// them out again when the DPI changes, paints what the platform leaves to it
// (transparent labels, owner-drawn lists, colours) and turns what its
// controls report into events named as a form's code names them: a derived
// window handles Command4's click in Command4_Click, routed from OnClick.
//
// Top-level windows (Form) and controls of our own (UserControl) are both
// containers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/control.h"
#include "win/font.h"
#include "win/handles.h"
#include "win/settings.h"
#include "win/window.h"

namespace win {

class Container : public Window {
public:
    UINT dpi() const { return dpi_; }
    int Px(int twips) const;
    int Twips(int pixels) const;

    // Client size in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // The container's own background; kNoColor is the button face.
    OleColor BackColor() const { return background_; }
    void SetBackColor(OleColor colour);

    // Sets the tooltip of a control. The tooltip window is made when the
    // pointer first comes over one of the container's controls: no tip can
    // show before that, and a window that is never pointed at makes none.
    void SetTooltip(const Control& control, const std::wstring& text);
    std::wstring Tooltip(const Control& control) const;

    // The windows that can take the focus with Tab, in tab order, with the
    // parts of the controls of our own on it in their place.
    void AppendTabOrder(std::vector<HWND>& order) const;

    // The control of this container behind a window; null for any other.
    Control* Find(HWND hwnd) const;

protected:
    // The container's own background and its fonts ([0] its own font, the
    // others for the controls whose look names them).
    void SetStyle(OleColor background, std::vector<FontSpec> fonts);
    // Creates the controls of the table in this (existing) window, at their
    // places for its DPI. False (reported) when a control could not be made:
    // the table stops there, and the window is no whole container.
    bool CreateControls(std::vector<ControlDef> controls);
    // Lays out for a new DPI: fonts made again, every control placed again.
    virtual void ApplyDpi(UINT dpi);
    void SetDpi(UINT dpi) { dpi_ = dpi; }

    // Events of the controls, routed to the handlers of the derived window.
    // Click: a button, option or check box clicked; a label or picture
    // pressed and released over it; a list's or combo's choice changed.
    virtual void OnClick(Control& from) { (void)from; }
    // Change: the text of a text box or of a combo's text part changed.
    virtual void OnChange(Control& from) { (void)from; }
    virtual void OnGotFocus(Control& from) { (void)from; }
    virtual void OnLostFocus(Control& from) { (void)from; }
    // Keys: a handler may change the key, or set it to 0 to swallow it.
    virtual void OnKeyDown(Control& from, int& keyCode, int shift) { (void)from, (void)keyCode, (void)shift; }
    virtual void OnKeyUp(Control& from, int& keyCode, int shift) { (void)from, (void)keyCode, (void)shift; }
    // A character typed into a text box or a combo's text part; it reaches
    // the control after this returns, changed as the handler left it.
    virtual void OnKeyPress(Control& from, wchar_t& key) { (void)from, (void)key; }
    virtual void OnMouseDown(Control& from, MouseArgs& args) { (void)from, (void)args; }
    virtual void OnMouseMove(Control& from, MouseArgs& args) { (void)from, (void)args; }
    virtual void OnMouseUp(Control& from, MouseArgs& args) { (void)from, (void)args; }
    // Any notification by WM_COMMAND, after the events above.
    virtual void OnCommand(Control& from, WORD code) { (void)from, (void)code; }
    virtual LRESULT OnNotify(Control& from, NMHDR& header) {
        (void)from;
        return ::DefWindowProcW(hwnd(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
    // The window was sized: made, resized, minimized, maximized, restored.
    virtual void OnResize() {}
    // A tick of one of the window's timers (win::Timer), by its id.
    virtual void OnTimer(UINT_PTR id) { (void)id; }
    // Paints the window's own drawing; transparent labels are drawn over it.
    virtual void OnPaint(HDC dc) { (void)dc; }

    // Every message of a control, hooked in front of its own procedure; the
    // events above come from here.
    virtual LRESULT OnControlMessage(Control& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                     const NextHook& next);

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    const std::vector<Control*>& Controls() const { return controls_; }
    // Gives a control its window before the container's table is done (a
    // control of our own is its window as soon as it exists).
    static void AttachWindow(Control& control, HWND hwnd) { control.hwnd_ = hwnd; }
    bool ControlsMade() const { return controlsMade_; }
    bool ControlsFailed() const { return controlsFailed_; }

private:
    friend class Control;
    HFONT FontAt(int index) const { return fonts_[static_cast<size_t>(index)].get(); }
    // Hands a picture box the picture it draws.
    static void ShowPicture(HWND box, const Picture& picture);
    void CreateFonts();
    LRESULT OnCtlColor(UINT msg, HDC dc, HWND child);
    HBRUSH BackgroundBrush();  // null for the button face
    void PaintTransparentLabels(HDC dc) const;
    void DrawListItem(const DRAWITEMSTRUCT& item) const;
    void RouteCommand(Control& control, WORD code);
    void RelayToTooltip(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool MakeTooltipWindow();
    void PutTool(HWND control, const std::wstring& text) const;

    std::vector<Control*> controls_;  // in table order
    std::vector<FontSpec> fontSpecs_;  // the default font when none is set
    std::vector<UniqueFont> fonts_;
    OleColor background_ = kNoColor;
    UniqueBrush backgroundBrush_;
    COLORREF backgroundBrushColour_ = CLR_INVALID;
    HWND tooltip_ = nullptr;
    std::vector<std::pair<HWND, std::wstring>> tips_;  // each control's tip, by its window
    UINT dpi_ = 96;
    bool controlsMade_ = false;
    bool controlsFailed_ = false;
};

}  // namespace win
