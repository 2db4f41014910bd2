#include "win/form.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "resources/resource.h"
#include "win/dpi.h"

namespace win {
namespace {

constexpr int kFirstControlId = 100;
constexpr wchar_t kPageClass[] = L"TolvanePage";

// A page (frame) only holds controls: what they tell their parent goes on to
// the form, which knows their handlers and colours.
LRESULT CALLBACK PageProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
        return ::SendMessageW(::GetParent(hwnd), msg, wParam, lParam);
    case WM_PAINT: {
        PaintDC dc(hwnd);
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        ::DrawEdge(dc.get(), &rect, EDGE_ETCHED, BF_RECT);
        return 0;
    }
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void RegisterPageClass() {
    WNDCLASSEXW wc{sizeof wc};
    if (::GetClassInfoExW(Instance(), kPageClass, &wc)) return;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &PageProcedure;
    wc.hInstance = Instance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPageClass;
    ::RegisterClassExW(&wc);
}

struct KindTraits {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

KindTraits TraitsOf(Kind kind) {
    switch (kind) {
    case Kind::Label:
    case Kind::BoxLabel:
        return {L"STATIC", SS_LEFT | SS_NOTIFY | SS_NOPREFIX | WS_GROUP, 0};
    case Kind::TextBox:
        return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE};
    case Kind::TextArea:
        return {L"EDIT", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE};
    case Kind::Button:
        return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0};
    case Kind::Option:
        return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
    case Kind::PageButton:
        return {L"BUTTON", BS_AUTORADIOBUTTON | BS_PUSHLIKE, 0};
    case Kind::ListBox:
        // Drawn by the form (DrawListItem), which keeps line ends out of sight.
        return {L"LISTBOX",
                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP |
                    WS_GROUP,
                WS_EX_CLIENTEDGE};
    case Kind::Page:
        return {kPageClass, WS_GROUP, WS_EX_CONTROLPARENT};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

// --- Control --------------------------------------------------------------

std::wstring Control::Text() const {
    const int length = ::GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hwnd_, text.data(), length + 1)));
    return text;
}

void Control::SetText(std::wstring_view text) {
    // A window text ends at its first NUL, as a text box keeps it.
    ::SetWindowTextW(hwnd_, std::wstring(text).c_str());
    if (kind_ == Kind::Label) {
        Place();  // sized to its text
    } else {
        InvalidateUnder();
    }
}

// A transparent label is drawn by its form: repaint the form where it lies.
void Control::InvalidateUnder() const {
    if (!transparent_) return;
    RECT rect{};
    ::GetWindowRect(hwnd_, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
    ::InvalidateRect(::GetParent(hwnd_), &rect, TRUE);
}

bool Control::Visible() const { return (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
void Control::SetVisible(bool visible) const { ::ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
bool Control::Checked() const { return ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Control::SetChecked(bool checked) const {
    ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
void Control::Click() const { ::SendMessageW(hwnd_, BM_CLICK, 0, 0); }

int Control::ListCount() const { return static_cast<int>(::SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)); }

std::wstring Control::ListItem(int index) const {
    const auto length = ::SendMessageW(hwnd_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied =
        ::SendMessageW(hwnd_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

int Control::ListIndex() const { return static_cast<int>(::SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

void Control::AddItem(std::wstring_view text) const {
    ::SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::wstring(text).c_str()));
}

void Control::ClearList() const { ::SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0); }

void Control::SetLeft(int twips) {
    left_ = twips;
    Place();
}
void Control::SetTop(int twips) {
    top_ = twips;
    Place();
}
void Control::SetWidth(int twips) {
    width_ = twips;
    Place();
}
void Control::SetHeight(int twips) {
    height_ = twips;
    Place();
}

void Control::Place() {
    InvalidateUnder();
    int width = form_->Px(width_);
    int height = form_->Px(height_);
    if (kind_ == Kind::Label) {
        // Sized to its text in its own font, plus the border if it has one.
        ClientDC dc(hwnd_);
        Select font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
        const std::wstring text = Text();
        RECT measured{};
        ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &measured,
                    DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        const int border = (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_BORDER) ? 2 : 0;
        width = measured.right + border;
        height = measured.bottom + border;
        width_ = form_->Twips(width);
        height_ = form_->Twips(height);
    }
    ::SetWindowPos(hwnd_, nullptr, form_->Px(left_), form_->Px(top_), width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateUnder();
}

// --- Form -----------------------------------------------------------------

int Form::Px(int twips) const { return TwipsToPixels(twips, dpi_); }
int Form::Twips(int pixels) const { return PixelsToTwips(pixels, dpi_); }

int Form::ScaleWidth() const {
    RECT rect{};
    ::GetClientRect(hwnd(), &rect);
    return Twips(rect.right);
}

int Form::ScaleHeight() const {
    RECT rect{};
    ::GetClientRect(hwnd(), &rect);
    return Twips(rect.bottom);
}

void Form::Show() const {
    ::ShowWindow(hwnd(), SW_SHOW);
    ::UpdateWindow(hwnd());
}

void Form::BringToFront() const {
    if (::IsIconic(hwnd())) ::ShowWindow(hwnd(), SW_RESTORE);
    ::ShowWindow(hwnd(), SW_SHOW);
    ::SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd());
}

bool Form::CreateForm(const Design& design, std::vector<ControlDef> controls, HWND owner) {
    design_ = design;
    if (design_.background != kNoColor) background_.reset(::CreateSolidBrush(design_.background));

    // A window without a caption gets no default place from the system: create
    // it captioned at the default place, then give it its own border.
    const bool popup = (design_.style & WS_POPUP) != 0;
    const DWORD createStyle = (!design_.centred && popup) ? (design_.style & ~WS_POPUP) | WS_CAPTION : design_.style;
    const int position = design_.centred ? 0 : CW_USEDEFAULT;
    const RECT start{position, position, position == 0 ? 100 : CW_USEDEFAULT, position == 0 ? 100 : CW_USEDEFAULT};
    const ClassInfo cls{design_.className, design_.icon, background_ ? nullptr
                                                                     : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    // Transparent labels are drawn by the form, under its children: then the
    // form must not clip them out of its own painting.
    bool anyTransparent = false;
    for (const ControlDef& def : controls) anyTransparent |= def.look.transparent;
    const DWORD clip = anyTransparent ? 0 : WS_CLIPCHILDREN;
    if (!Create(cls, design_.exStyle, createStyle | clip, design_.caption, start, owner, design_.menu)) {
        return false;
    }
    if (createStyle != design_.style) {
        ::SetWindowLongPtrW(hwnd(), GWL_STYLE, static_cast<LONG_PTR>(design_.style | clip));
        ::SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    dpi_ = DpiOf(hwnd());
    CreateFonts();

    RegisterPageClass();
    entries_.clear();
    entries_.reserve(controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlDef& def = controls[i];
        const KindTraits traits = TraitsOf(def.kind);
        const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | traits.style | def.look.style | (def.look.hidden ? 0 : WS_VISIBLE);
        HWND parent = def.parent ? def.parent->hwnd_ : hwnd();
        HWND child = ::CreateWindowExW(traits.exStyle | def.look.exStyle, traits.className, def.text, style, 0, 0, 0,
                                       0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
                                       Instance(), nullptr);
        Control& control = *def.control;
        control.hwnd_ = child;
        control.form_ = this;
        control.kind_ = def.kind;
        control.transparent_ = def.look.transparent;
        control.left_ = def.left;
        control.top_ = def.top;
        control.width_ = def.width;
        control.height_ = def.height;
        ::SetWindowSubclass(child, &Form::ControlProcedure, 0, reinterpret_cast<DWORD_PTR>(this));

        Entry entry{def, {}};
        if (def.look.backColor != kNoColor) entry.backBrush.reset(::CreateSolidBrush(def.look.backColor));
        ApplyFont(entry, false);
        entries_.push_back(std::move(entry));
        if (def.look.tooltip) SetTooltip(control, def.look.tooltip);
    }
    controlsMade_ = true;
    SetClientSize(design_.clientWidth, design_.clientHeight);
    LayoutAll();
    return true;
}

void Form::SetClientSize(int widthTwips, int heightTwips) {
    design_.clientWidth = widthTwips;
    design_.clientHeight = heightTwips;
    const SIZE wanted{Px(widthTwips), Px(heightTwips)};
    // The frame is measured, not computed: border, caption and menu bar as
    // they really are. A menu bar that wraps at the new width changes the
    // frame, so settle it in a second pass.
    for (int pass = 0; pass < 3; ++pass) {
        RECT window{}, client{};
        ::GetWindowRect(hwnd(), &window);
        ::GetClientRect(hwnd(), &client);
        if (pass > 0 && client.right == wanted.cx && client.bottom == wanted.cy) break;
        const int width = wanted.cx + (window.right - window.left) - client.right;
        const int height = wanted.cy + (window.bottom - window.top) - client.bottom;
        int x = window.left;
        int y = window.top;
        if (design_.centred && !::IsWindowVisible(hwnd())) {
            MONITORINFO monitor{sizeof monitor};
            ::GetMonitorInfoW(::MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
            const RECT& work = monitor.rcWork;
            x = work.left + (work.right - work.left - width) / 2;
            y = work.top + (work.bottom - work.top - height) / 2;
        }
        ::SetWindowPos(hwnd(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form::CreateFonts() {
    fonts_.clear();
    for (const FontSpec& font : design_.fonts) fonts_.push_back(CreateFontFor(font, dpi_));
}

void Form::ApplyFont(const Entry& entry, bool redraw) const {
    HWND control = entry.def.control->hwnd_;
    HFONT font = fonts_[entry.def.look.font].get();
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    if (entry.def.kind == Kind::ListBox) {
        // A list drawn by its form takes its items' height from its font.
        ClientDC dc(control);
        Select selected(dc.get(), font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc.get(), &metrics);
        ::SendMessageW(control, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
    }
}

void Form::LayoutAll() {
    for (Entry& entry : entries_) entry.def.control->Place();
}

const Form::Entry* Form::Find(HWND child) const {
    for (const Entry& entry : entries_) {
        if (entry.def.control->hwnd_ == child) return &entry;
    }
    return nullptr;
}

void Form::SetTooltip(const Control& control, const std::wstring& text) {
    if (!tooltip_) {
        tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr,
                                     Instance(), nullptr);
    }
    TOOLINFOW tool{sizeof tool};
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd());
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    TOOLINFOW known{sizeof known};
    known.hwnd = tool.hwnd;
    known.uId = tool.uId;
    const bool exists = ::SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
    ::SendMessageW(tooltip_, exists ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring Form::Tooltip(const Control& control) const {
    if (!tooltip_) return {};
    wchar_t buffer[1024] = L"";
    TOOLINFOW tool{sizeof tool};
    tool.hwnd = hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd());
    tool.lpszText = buffer;
    ::SendMessageW(tooltip_, TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
    return buffer;
}

void Form::PaintTransparentLabels(HDC dc) const {
    // Bottom of the z-order first, so a label in front is drawn over one behind.
    for (HWND child = ::GetWindow(hwnd(), GW_CHILD) ? ::GetWindow(::GetWindow(hwnd(), GW_CHILD), GW_HWNDLAST) : nullptr;
         child; child = ::GetWindow(child, GW_HWNDPREV)) {
        const Entry* entry = Find(child);
        if (!entry || !entry->def.look.transparent || !::IsWindowVisible(child)) continue;
        RECT text{};
        ::GetClientRect(child, &text);
        ::MapWindowPoints(child, hwnd(), reinterpret_cast<POINT*>(&text), 2);
        const std::wstring caption = entry->def.control->Text();
        Select font(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(child, WM_GETFONT, 0, 0)));
        const COLORREF color = entry->def.look.textColor != kNoColor ? entry->def.look.textColor
                                                                        : ::GetSysColor(COLOR_WINDOWTEXT);
        ::SetTextColor(dc, color);
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_NOPREFIX | DT_SINGLELINE);
    }
}

// A list item as the list would draw it, but with control characters (the
// line feed that ends some items of the adapter listing) left out of sight.
void Form::DrawListItem(const DRAWITEMSTRUCT& item) const {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    const LRESULT brush = ::SendMessageW(hwnd(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(item.hwndItem));
    RECT rect = item.rcItem;
    if (selected) {
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        ::FillRect(dc, &rect, brush ? reinterpret_cast<HBRUSH>(brush) : ::GetSysColorBrush(COLOR_WINDOW));
    }
    if (const Entry* list = Find(item.hwndItem)) {
        std::wstring text = list->def.control->ListItem(static_cast<int>(item.itemID));
        std::erase_if(text, [](wchar_t c) { return c < L' '; });
        ::SetBkMode(dc, TRANSPARENT);
        RECT textRect = rect;
        textRect.left += 2;
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                    DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
}

void Form::OnDestroyed() {
    // The callback may delete this form: run it from a local copy.
    if (auto done = std::move(onDestroyed_)) done();
}

// Every control is subclassed so its form sees the events it has handlers for.
LRESULT CALLBACK Form::ControlProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR form) {
    auto* self = reinterpret_cast<Form*>(form);
    try {
        switch (msg) {
        case WM_GETDLGCODE:
            // Enter in a one-line box belongs to the box (its KeyPress), not to dialog navigation.
            if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
                reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN) {
                if (const Entry* entry = self->Find(hwnd); entry && entry->def.kind == Kind::TextBox) {
                    return ::DefSubclassProc(hwnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
                }
            }
            break;
        case WM_CHAR:
            if (const Entry* entry = self->Find(hwnd)) self->OnKeyPress(*entry->def.control, static_cast<wchar_t>(wParam));
            break;
        case WM_MOUSEMOVE:
            if (const Entry* entry = self->Find(hwnd)) {
                self->OnMouseMove(*entry->def.control, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            }
            break;
        case WM_PAINT:
        case WM_ERASEBKGND:
            // A transparent label's text is drawn by the form.
            if (const Entry* entry = self->Find(hwnd); entry && entry->def.look.transparent) {
                ::ValidateRect(hwnd, nullptr);
                return msg == WM_ERASEBKGND ? 1 : 0;
            }
            break;
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(hwnd, &Form::ControlProcedure, id);
            break;
        default:
            break;
        }
    } catch (...) {
        // The event's action is lost; the message still reaches the control.
    }
    return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}

LRESULT Form::OnCtlColor(UINT msg, HDC dc, HWND child) {
    const LRESULT systemBrush = Default(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    const Entry* entry = Find(child);
    if (!entry) return systemBrush;
    const Look& look = entry->def.look;
    if (look.textColor != kNoColor) ::SetTextColor(dc, look.textColor);
    if (look.transparent) {
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    if (entry->backBrush) {
        ::SetBkColor(dc, look.backColor);
        return reinterpret_cast<LRESULT>(entry->backBrush.get());
    }
    if (msg == WM_CTLCOLORSTATIC && background_) {
        ::SetBkColor(dc, design_.background);
        return reinterpret_cast<LRESULT>(background_.get());
    }
    return systemBrush;
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        if (lParam == 0) {
            OnMenu(LOWORD(wParam));
        } else if (const Entry* entry = Find(reinterpret_cast<HWND>(lParam))) {
            OnCommand(*entry->def.control, HIWORD(wParam));
        }
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        return OnCtlColor(msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_LISTBOX) break;
        DrawListItem(*item);
        return TRUE;
    }
    case WM_PAINT: {
        PaintDC dc(hwnd());
        OnPaint(dc.get());
        PaintTransparentLabels(dc.get());
        return 0;
    }
    case WM_ERASEBKGND:
        if (background_) {
            RECT rect;
            ::GetClientRect(hwnd(), &rect);
            ::FillRect(reinterpret_cast<HDC>(wParam), &rect, background_.get());
            return 1;
        }
        break;
    case WM_ACTIVATE:
        // Keyboard focus leaves with the window and comes back to where it was,
        // or to the first control Tab reaches.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            lastFocus_ = ::IsChild(hwnd(), focus) ? focus : nullptr;
        } else if (!HIWORD(wParam)) {
            HWND focus = lastFocus_ && ::IsWindow(lastFocus_) ? lastFocus_ : ::GetNextDlgTabItem(hwnd(), nullptr, FALSE);
            if (focus) ::SetFocus(focus);
        }
        return 0;
    case WM_SIZE:
        // The first sizes arrive while the window is made, before its controls.
        if (controlsMade_) OnResize();
        break;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_SETCURSOR:
        if (const Entry* entry = Find(reinterpret_cast<HWND>(wParam)); entry && entry->def.look.handPointer) {
            static HCURSOR hand = ::LoadCursorW(Instance(), MAKEINTRESOURCEW(IDC_HAND_POINTER));
            ::SetCursor(hand ? hand : ::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        // The controls take the new fonts before the old ones are deleted.
        std::vector<UniqueFont> old = std::move(fonts_);
        CreateFonts();
        for (const Entry& entry : entries_) ApplyFont(entry, true);
        // A fixed border keeps its client size exactly; a sizable one takes the suggestion.
        if (!(design_.style & WS_THICKFRAME)) SetClientSize(design_.clientWidth, design_.clientHeight);
        LayoutAll();
        return 0;
    }
    default:
        break;
    }
    return Window::HandleMessage(msg, wParam, lParam);
}

}  // namespace win
