#include "win/control.h"

#include <windowsx.h>

#include "win/accessible.h"
#include "win/container.h"
#include "win/redraw.h"
#include "win/user_control.h"

namespace win {

ControlRef::ControlRef(UserControl* custom) : control(&custom->Extender()), custom(custom) {}

Control::~Control() {
    if (container_ && container_->hwnd()) {
        ReportWindowNotDestroyedFirst(L"~Control", container_->hwnd(), L"one of its controls went");
    }
}

// --- Text and state -----------------------------------------------------------

std::wstring Control::Text() const { return WindowText(hwnd_); }

void Control::SetText(std::wstring_view text) {
    // A window text ends at its first NUL, as a text box keeps it.
    ::SetWindowTextW(hwnd_, std::wstring(text).c_str());
    if (kind_ == Kind::Label) {
        Place();  // sized to its text
    } else {
        InvalidateUnder();
    }
}

// A transparent label is drawn by its container: repaint it where the label lies.
void Control::InvalidateUnder() const {
    if (!look_.transparent) return;
    RECT rect{};
    ::GetWindowRect(hwnd_, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
    Repaint(::GetParent(hwnd_), &rect);
}

bool Control::Visible() const { return (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetVisible(bool visible) {
    if (visible == Visible()) return;
    ::ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    InvalidateUnder();
}

bool Control::Enabled() const { return ::IsWindowEnabled(hwnd_) != FALSE; }
void Control::SetEnabled(bool enabled) const { ::EnableWindow(hwnd_, enabled); }

bool Control::HasFocus() const {
    HWND focus = ::GetFocus();
    return focus && (focus == hwnd_ || ::IsChild(hwnd_, focus));
}

// A control of our own passes the focus on to its first part.
void Control::SetFocus() const { ::SetFocus(hwnd_); }

void Control::Click() const { ::SendMessageW(hwnd_, BM_CLICK, 0, 0); }

bool Control::Checked() const { return ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Control::SetChecked(bool checked) const {
    ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Control::Value() const {
    switch (::SendMessageW(hwnd_, BM_GETCHECK, 0, 0)) {
    case BST_CHECKED:
        return 1;
    case BST_INDETERMINATE:
        return 2;
    default:
        return 0;
    }
}

void Control::SetValue(int value) const {
    const WPARAM state = value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
    ::SendMessageW(hwnd_, BM_SETCHECK, state, 0);
}

// --- Text boxes -----------------------------------------------------------------

bool Control::ReadOnly() const { return (::GetWindowLongW(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }
void Control::SetReadOnly(bool readOnly) const {
    if (readOnly != ReadOnly()) ::SendMessageW(hwnd_, EM_SETREADONLY, readOnly, 0);
}

int Control::SelStart() const {
    DWORD start = 0;
    ::SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

int Control::SelLength() const {
    DWORD start = 0, end = 0;
    ::SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void Control::SetSelection(int start, int length) const {
    ::SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}

void Control::SelectAll() const { ::SendMessageW(hwnd_, EM_SETSEL, 0, -1); }

// --- Border and colours -------------------------------------------------------------

bool Control::Flat() const {
    if (kind_ == Kind::Button) return (::GetWindowLongW(hwnd_, GWL_STYLE) & BS_FLAT) != 0;
    // Without a border: the look remembered for when the border comes back.
    const DWORD exStyle = HasBorder() ? static_cast<DWORD>(::GetWindowLongW(hwnd_, GWL_EXSTYLE)) : look_.exStyle;
    return (exStyle & WS_EX_CLIENTEDGE) == 0;
}

bool Control::HasBorder() const {
    return (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_BORDER) || (::GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

namespace {

void SetStyles(HWND hwnd, LONG style, LONG exStyle) {
    // Unchanged: nothing to lay out or draw again.
    if (::GetWindowLongW(hwnd, GWL_STYLE) == style && ::GetWindowLongW(hwnd, GWL_EXSTYLE) == exStyle) return;
    ::SetWindowLongW(hwnd, GWL_STYLE, style);
    ::SetWindowLongW(hwnd, GWL_EXSTYLE, exStyle);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Repaint(hwnd);
}

}  // namespace

void Control::SetFlat(bool flat) {
    LONG style = ::GetWindowLongW(hwnd_, GWL_STYLE);
    LONG exStyle = ::GetWindowLongW(hwnd_, GWL_EXSTYLE);
    if (kind_ == Kind::Button) {
        style = flat ? style | BS_FLAT : style & ~BS_FLAT;
    } else if (HasBorder()) {
        // A flat border is one line; a 3-D one is sunken.
        style = flat ? style | WS_BORDER : style & ~WS_BORDER;
        exStyle = flat ? exStyle & ~WS_EX_CLIENTEDGE : exStyle | WS_EX_CLIENTEDGE;
    } else {
        look_.exStyle = flat ? look_.exStyle & ~WS_EX_CLIENTEDGE : look_.exStyle | WS_EX_CLIENTEDGE;
        return;  // remembered for when the border comes back
    }
    SetStyles(hwnd_, style, exStyle);
}

void Control::SetBorder(bool border) {
    LONG style = ::GetWindowLongW(hwnd_, GWL_STYLE);
    LONG exStyle = ::GetWindowLongW(hwnd_, GWL_EXSTYLE);
    if (border == HasBorder()) return;
    if (border) {
        if (look_.exStyle & WS_EX_CLIENTEDGE) {
            exStyle |= WS_EX_CLIENTEDGE;
        } else {
            style |= WS_BORDER;
        }
    } else {
        // Remember which border it had, for when it comes back.
        look_.exStyle = (exStyle & WS_EX_CLIENTEDGE) ? look_.exStyle | WS_EX_CLIENTEDGE
                                                     : look_.exStyle & ~WS_EX_CLIENTEDGE;
        style &= ~WS_BORDER;
        exStyle &= ~WS_EX_CLIENTEDGE;
    }
    SetStyles(hwnd_, style, exStyle);
}

void Control::SetForeColor(OleColor colour) {
    if (colour == look_.textColor) return;
    look_.textColor = colour;
    Repaint(hwnd_);
    InvalidateUnder();
}

void Control::SetBackColor(OleColor colour) {
    if (colour == look_.backColor) return;
    look_.backColor = colour;
    Repaint(hwnd_);
}

HBRUSH Control::BackBrush() {
    const std::optional<COLORREF> colour = ToRgb(look_.backColor);
    if (!colour) return nullptr;
    if (!backBrush_ || backBrushColour_ != *colour) {
        backBrush_.reset(::CreateSolidBrush(*colour));
        backBrushColour_ = *colour;
    }
    return backBrush_.get();
}

// --- Fonts ----------------------------------------------------------------------------

FontSpec Control::Font() const {
    if (hasOwnFont_) return ownFontSpec_;
    return container_->fontSpecs_[static_cast<size_t>(look_.font)];
}

void Control::SetFont(const FontSpec& font) {
    ownFontSpec_ = font;
    hasOwnFont_ = true;
    UniqueFont old = std::move(ownFont_);  // deleted once the control holds the new one
    ownFont_ = CreateFontFor(font, container_->dpi());
    ApplyFont(true);
    if (kind_ == Kind::Label) Place();
}

HFONT Control::FontHandle() const { return hasOwnFont_ ? ownFont_.get() : container_->FontAt(look_.font); }

void Control::ApplyFont(bool redraw) {
    if (custom_) return;  // a control of our own has fonts of its own
    HFONT font = FontHandle();
    ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    if (kind_ == Kind::ListBox) {
        // A list drawn by its container takes its items' height from its font.
        ClientDC dc(hwnd_);
        Select selected(dc.get(), font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc.get(), &metrics);
        ::SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
    }
}

// --- Lists ------------------------------------------------------------------------------

int Control::ListCount() const {
    return static_cast<int>(::SendMessageW(hwnd_, IsCombo() ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

std::wstring Control::ListItem(int index) const {
    const auto length =
        ::SendMessageW(hwnd_, IsCombo() ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = ::SendMessageW(hwnd_, IsCombo() ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
    return text;
}

int Control::ListIndex() const {
    return static_cast<int>(::SendMessageW(hwnd_, IsCombo() ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

void Control::SetListIndex(int index) const {
    ::SendMessageW(hwnd_, IsCombo() ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void Control::AddItem(std::wstring_view text) const {
    ::SendMessageW(hwnd_, IsCombo() ? CB_ADDSTRING : LB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(std::wstring(text).c_str()));
}

void Control::AddItems(const std::vector<std::wstring>& items) const {
    if (items.empty()) return;
    size_t characters = 0;
    for (const std::wstring& item : items) characters += item.size() + 1;
    ::SendMessageW(hwnd_, IsCombo() ? CB_INITSTORAGE : LB_INITSTORAGE, items.size(), characters * sizeof(wchar_t));
    // Only a list that is on show is held still (the platform shows a window
    // that is told to draw again).
    const bool shown = Visible();
    if (shown) ::SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    for (const std::wstring& item : items) {
        ::SendMessageW(hwnd_, IsCombo() ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    if (shown) {
        ::SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

void Control::ClearList() const { ::SendMessageW(hwnd_, IsCombo() ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0); }

// --- Pictures ---------------------------------------------------------------------------

void Control::SetPicture(const win::Picture& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    if (kind_ == Kind::Picture) Container::ShowPicture(hwnd_, picture_);
    Repaint(hwnd_, nullptr, false);
}

// --- What a screen reader hears ------------------------------------------------------

std::wstring Control::AccessibleName() const {
    if (!name_.empty()) return name_;
    if (!nameFrom_) return {};
    if (nameFrom_->kind_ == Kind::Label || nameFrom_->kind_ == Kind::BoxLabel) return NameFromLabel(nameFrom_->Text());
    return nameFrom_->AccessibleName();
}

void Control::SetAccessibleName(std::wstring name) { name_ = std::move(name); }
void Control::SetAccessibleNameFrom(const Control& source) { nameFrom_ = &source; }
void Control::SetAccessibleRole(LONG role) { role_ = role; }

LRESULT Control::AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) const {
    AccessibleTraits traits{.name = AccessibleName(), .role = role_};
    if (hwnd == hwnd_ && kind_ == Kind::PageButton) {
        traits.role = ROLE_SYSTEM_PAGETAB;
        traits.pageTab = true;
    }
    if (hwnd == hwnd_ && kind_ == Kind::Page && traits.name.empty()) {
        // A page with a caption is a group of that name, as a group box is.
        traits.name = NameFromLabel(Text());
        if (!traits.name.empty() && traits.role == 0) traits.role = ROLE_SYSTEM_GROUPING;
    }
    if (hwnd != hwnd_) traits.role = 0;  // a combo's text part is read by the combo's name
    if (traits.name.empty() && traits.role == 0 && !traits.pageTab) return 0;
    return win::AnswerGetObject(hwnd, wParam, lParam, std::move(traits));
}

// --- Place ----------------------------------------------------------------------------

void Control::SetLeft(int twips) { Move(twips, top_, width_, height_); }
void Control::SetTop(int twips) { Move(left_, twips, width_, height_); }
void Control::SetWidth(int twips) { Move(left_, top_, twips, height_); }
void Control::SetHeight(int twips) { Move(left_, top_, width_, twips); }

void Control::Move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Place();
}

namespace {

// The size of a label's text in `font`, plus its border.
SIZE LabelSize(HDC dc, HFONT font, std::wstring_view text, DWORD style) {
    Select selected(dc, font);
    RECT measured{};
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    const int border = (style & WS_BORDER) ? 2 : 0;
    return {measured.right + border, measured.bottom + border};
}

}  // namespace

RECT Control::LayoutRect(std::wstring_view text, DWORD style) {
    const Container& owner = *container_;
    const int left = owner.Px(left_);
    const int top = owner.Px(top_);
    RECT rect{left, top, left + owner.Px(width_), top + owner.Px(height_)};
    if (kind_ == Kind::Label) {
        // Sized to its text in its own font.
        ClientDC dc(nullptr);
        const SIZE size = LabelSize(dc.get(), FontHandle(), text, style);
        rect.right = left + size.cx;
        rect.bottom = top + size.cy;
        width_ = owner.Twips(size.cx);
        height_ = owner.Twips(size.cy);
    } else if (IsCombo()) {
        // A combo box's height is that of its text part, set by its font; the
        // height it is given is that of its list when dropped down.
        rect.bottom = top + owner.Px(2400);
    }
    return rect;
}

void Control::Place() {
    const RECT rect = LayoutRect(Text(), static_cast<DWORD>(::GetWindowLongW(hwnd_, GWL_STYLE)));
    // Already there: nothing moves, nothing to draw again. A combo box's
    // window is as high as its text part, whatever height it was given.
    RECT now{};
    ::GetWindowRect(hwnd_, &now);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&now), 2);
    const bool there = now.left == rect.left && now.top == rect.top && now.right == rect.right &&
                       (IsCombo() ? ::EqualRect(&placed_, &rect) : now.bottom == rect.bottom);
    if (there) return;
    InvalidateUnder();
    ::SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = rect;
    InvalidateUnder();
}

// --- Messages ---------------------------------------------------------------------------

LRESULT Control::OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const NextHook& next) {
    return container_->OnControlMessage(*this, hwnd, msg, wParam, lParam, next);
}

}  // namespace win
