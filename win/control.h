// A control as a form designer places one: a row of a window's table (kind,
// place and size in twips, caption, look), and at run time a window borrowed
// from its container, with the properties a form's code reads and writes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "win/colour.h"
#include "win/font.h"
#include "win/handles.h"
#include "win/subclass.h"

namespace win {

class Container;
class Control;
class UserControl;

enum class Kind {
    Label,       // static text sized to its text
    BoxLabel,    // static text with the size of the table
    TextBox,     // one-line edit
    TextArea,    // multi-line edit; scroll bars and wrapping through the look's style
    Button,      // push button
    Option,      // option (radio) button
    PageButton,  // option button drawn as a push button
    CheckBox,    // values 0 (clear), 1 (ticked), 2 (greyed); a click toggles between 0 and 1
    ListBox,
    ComboBox,    // drop-down list with an editable text part
    ComboList,   // drop-down list to choose from only
    Page,        // a frame: a container for the controls of one page, with an optional caption
    Picture,     // shows one picture (a cell of a bitmap); clicked by press and release
    Custom,      // a control of our own (a UserControl)
};

struct Look {
    int font = 0;  // index into the container's fonts; 0 is its own font
    OleColor textColor = kNoColor;
    OleColor backColor = kNoColor;
    bool transparent = false;  // labels: text drawn by the container over what lies beneath
    DWORD style = 0;           // added to the kind's own styles
    DWORD exStyle = 0;
    bool hidden = false;
    bool handPointer = false;  // links: the pointing hand over the control
    const wchar_t* tooltip = nullptr;
    int tabIndex = -1;  // place in the tab order; -1: after those with a place, in table order
    // What a screen reader calls a text box, list, combo box or control of
    // our own. By default the text of the label in the row right before it
    // (on the same page), as a reader finds it; else `name`, or the text of
    // `label` where something stands between the control and its label.
    // Buttons, option buttons and check boxes are read by their captions.
    const wchar_t* name = nullptr;
    const Control* label = nullptr;
};

// A picture shown by a Picture control: a cell of a bitmap that someone else owns.
struct Picture {
    HBITMAP bitmap = nullptr;
    RECT cell{};
    bool operator==(const Picture& other) const {
        return bitmap == other.bitmap && EqualRect(&cell, &other.cell);
    }
};

// A button press or move as a form's handler sees it: the button (1 left,
// 2 right, 4 middle; for a move, those held), the shift state (1 Shift,
// 2 Ctrl, 4 Alt) and the point in the control, in pixels.
struct MouseArgs {
    int button = 0;
    int shift = 0;
    POINT at{};
};

// A child window borrowed from its container, which destroys it. Keeps its
// place in twips, as designed or as last set, so a DPI change can lay it out
// again.
class Control : private MessageHook {
public:
    Control() = default;
    // A control goes with the window that holds it, before or with its
    // container's object: one that goes while that window is still there
    // means the container's class did not call Destroy() first in its
    // destructor (win/window.h), and is reported.
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND hwnd() const { return hwnd_; }
    int id() const { return ::GetDlgCtrlID(hwnd_); }
    Kind kind() const { return kind_; }
    Container* container() const { return container_; }
    bool operator==(const Control& other) const { return this == &other; }

    std::wstring Text() const;
    void SetText(std::wstring_view text);

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled) const;
    bool HasFocus() const;
    void SetFocus() const;
    void Click() const;  // as if the user clicked it

    // Option buttons.
    bool Checked() const;
    void SetChecked(bool checked) const;
    // Check boxes: 0 clear, 1 ticked, 2 greyed.
    int Value() const;
    void SetValue(int value) const;

    // Text boxes.
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly) const;
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length) const;
    void SelectAll() const;

    // The border of text boxes and buttons: none, a flat line, or sunken in 3-D.
    bool Flat() const;
    void SetFlat(bool flat);
    bool HasBorder() const;
    void SetBorder(bool border);

    // Colours as OLE colours (system colours follow the desktop); kNoColor
    // is the platform's own.
    OleColor ForeColor() const { return look_.textColor; }
    void SetForeColor(OleColor colour);
    OleColor BackColor() const { return look_.backColor; }
    void SetBackColor(OleColor colour);

    // The control's font: its own once set, else one of its container's.
    FontSpec Font() const;
    void SetFont(const FontSpec& font);

    // List boxes and combo boxes.
    int ListCount() const;
    std::wstring ListItem(int index) const;  // empty for an index out of range
    int ListIndex() const;                   // the selected item, -1 for none
    void SetListIndex(int index) const;
    void AddItem(std::wstring_view text) const;
    // Adds `items` at the end in one go: room made for them first, and the
    // list drawn once they are all in.
    void AddItems(const std::vector<std::wstring>& items) const;
    void ClearList() const;

    // Picture controls.
    const win::Picture& Picture() const { return picture_; }
    void SetPicture(const win::Picture& picture);

    // What a screen reader calls the control (see Look::name); empty when
    // the platform's own name stands. A control of our own hands it on to
    // its parts.
    std::wstring AccessibleName() const;
    void SetAccessibleName(std::wstring name);
    // Read as the control `source` is (a part of a control of our own as the
    // whole control, say).
    void SetAccessibleNameFrom(const Control& source);
    // The role a screen reader is told (ROLE_SYSTEM_PUSHBUTTON...); 0 for
    // the platform's. Tabs of pages (Kind::PageButton) are page tabs.
    void SetAccessibleRole(LONG role);

    // Place in the parent, in twips.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width, int height);

private:
    friend class Container;
    LRESULT OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const NextHook& next) override;
    // The control's rectangle in its parent, in pixels: its place, and for a
    // label the size of `text` (which updates its size in twips).
    RECT LayoutRect(std::wstring_view text, DWORD style);
    void Place();
    void InvalidateUnder() const;
    void ApplyFont(bool redraw);
    HFONT FontHandle() const;
    HBRUSH BackBrush();
    bool IsEdit() const { return kind_ == Kind::TextBox || kind_ == Kind::TextArea; }
    bool IsCombo() const { return kind_ == Kind::ComboBox || kind_ == Kind::ComboList; }
    // The answer to WM_GETOBJECT of the control's window or of its combo's
    // text part; 0 where the platform's own object stands.
    LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) const;

    HWND hwnd_ = nullptr;
    Container* container_ = nullptr;
    UserControl* custom_ = nullptr;
    Kind kind_ = Kind::Label;
    Look look_;
    int tableOrder_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    RECT placed_{};  // in pixels, as last handed to the platform
    bool hasOwnFont_ = false;
    FontSpec ownFontSpec_;
    UniqueFont ownFont_;
    UniqueBrush backBrush_;
    COLORREF backBrushColour_ = CLR_INVALID;
    win::Picture picture_;
    std::wstring name_;              // what a screen reader calls it, when given
    const Control* nameFrom_ = nullptr;  // else read as this label, or control, is
    LONG role_ = 0;
    bool pressed_ = false;  // a press that a release over the control makes a click
    Subclass subclass_;
    Subclass editSubclass_;  // the text part of an editable combo box
};

// What a row of a table makes: a standard control or one of our own.
struct ControlRef {
    ControlRef(Control* control) : control(control) {}
    ControlRef(UserControl* custom);
    Control* control;
    UserControl* custom = nullptr;
};

struct ControlDef {
    ControlRef control;
    Kind kind;
    int left, top, width, height;  // twips, within the parent
    const wchar_t* text = L"";
    Control* parent = nullptr;  // the page it sits on; null for the container itself
    Look look = {};
};

}  // namespace win
