// A window declared as a table, as a form designer lays it out: every control
// with its kind, place and size in twips, caption and look. The form creates
// the controls from the table, converts twips at its own DPI and lays them out
// again when the DPI changes. Handlers are named control + event in the
// derived forms (Command4_Click); OnCommand routes to them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/font.h"
#include "win/handles.h"
#include "win/window.h"

namespace win {

class Form;

enum class Kind {
    Label,        // static text sized to its text
    BoxLabel,     // static text with the size of the table
    TextBox,      // one-line edit
    TextArea,     // multi-line edit; scroll bars and wrapping through the look's style
    Button,       // push button
    Option,       // option (radio) button
    PageButton,   // option button drawn as a push button
    ListBox,
    Page,         // a frame: a plain container the controls of one page sit on
};

constexpr COLORREF kNoColor = CLR_INVALID;

struct Look {
    int font = 0;  // index into the form's fonts; 0 is the form's own font
    COLORREF textColor = kNoColor;
    COLORREF backColor = kNoColor;
    bool transparent = false;    // labels: text drawn by the form over what lies beneath
    DWORD style = 0;             // added to the kind's own styles
    DWORD exStyle = 0;
    bool hidden = false;
    bool handPointer = false;    // links: the pointing hand over the control
    const wchar_t* tooltip = nullptr;
};

// A child window borrowed from its form, which destroys it. Keeps its place
// in twips, as designed or as last set, so a DPI change can lay it out again.
class Control {
public:
    HWND hwnd() const { return hwnd_; }
    int id() const { return ::GetDlgCtrlID(hwnd_); }
    bool operator==(const Control& other) const { return hwnd_ == other.hwnd_; }

    std::wstring Text() const;
    void SetText(std::wstring_view text);
    bool Visible() const;
    void SetVisible(bool visible) const;
    bool Checked() const;
    void SetChecked(bool checked) const;
    void Click() const;  // as if the user clicked it

    // A list box's items.
    int ListCount() const;
    std::wstring ListItem(int index) const;  // empty for an index out of range
    int ListIndex() const;                   // the selected item, -1 for none
    void AddItem(std::wstring_view text) const;
    void ClearList() const;

    // Place in the parent, in twips.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);

private:
    friend class Form;
    void Place();
    void InvalidateUnder() const;

    HWND hwnd_ = nullptr;
    Form* form_ = nullptr;
    Kind kind_ = Kind::Label;
    bool transparent_ = false;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

struct ControlDef {
    Control* control;
    Kind kind;
    int left, top, width, height;  // twips, within the parent
    const wchar_t* text = L"";
    Control* parent = nullptr;  // the page it sits on; null for the form itself
    Look look = {};
};

class Form : public Window {
public:
    UINT dpi() const { return dpi_; }
    int Px(int twips) const;
    int Twips(int pixels) const;

    // Client size in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    void Show() const;
    void BringToFront() const;
    // Sets the tooltip of a control (added on first use).
    void SetTooltip(const Control& control, const std::wstring& text);
    std::wstring Tooltip(const Control& control) const;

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
        COLORREF background = kNoColor;  // the button face when not set
        std::vector<FontSpec> fonts = {kDefaultFont};  // [0] is the form's own font
    };

    // Creates the window (hidden), then the controls of the table, and lays
    // them out at the window's DPI. Returns false if the window could not be made.
    bool CreateForm(const Design& design, std::vector<ControlDef> controls, HWND owner);

    // Client size in twips; the outer size follows from the border and menu.
    void SetClientSize(int widthTwips, int heightTwips);

    // Called once, after WM_NCDESTROY: the owner of a modeless form releases it here.
    void SetOnDestroyed(std::function<void()> onDestroyed) { onDestroyed_ = std::move(onDestroyed); }

    // Events of the controls, routed to the handlers of the derived form.
    virtual void OnCommand(const Control& from, WORD code) { (void)from, (void)code; }
    virtual void OnMenu(WORD id) { (void)id; }
    // A character typed into a text box; it reaches the box after this returns.
    virtual void OnKeyPress(const Control& from, wchar_t key) { (void)from, (void)key; }
    virtual void OnMouseMove(const Control& from, WPARAM buttons, POINT at) { (void)from, (void)buttons, (void)at; }
    // The window was sized: made, resized by the user, minimized, maximized, restored.
    virtual void OnResize() {}
    // A tick of one of the form's timers (win::Timer), by its id.
    virtual void OnTimer(UINT_PTR id) { (void)id; }
    // Paints the form's own drawing; transparent labels are drawn over it.
    virtual void OnPaint(HDC dc) { (void)dc; }

    void OnDestroyed() override;

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class Control;
    struct Entry {
        ControlDef def;
        UniqueBrush backBrush;
    };
    const Entry* Find(HWND child) const;
    void CreateFonts();
    void ApplyFont(const Entry& entry, bool redraw) const;
    void LayoutAll();
    RECT PixelRect(const Control& control) const;
    LRESULT OnCtlColor(UINT msg, HDC dc, HWND child);
    void PaintTransparentLabels(HDC dc) const;
    void DrawListItem(const DRAWITEMSTRUCT& item) const;
    static LRESULT CALLBACK ControlProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                             DWORD_PTR form);

    Design design_;
    std::vector<Entry> entries_;
    std::vector<UniqueFont> fonts_;
    UniqueBrush background_;
    HWND tooltip_ = nullptr;
    HWND lastFocus_ = nullptr;
    UINT dpi_ = 96;
    bool controlsMade_ = false;
    std::function<void()> onDestroyed_;
};

}  // namespace win
