/*
 * Builds a form's child controls from a table of definitions and serves as the parent window that
 * answers for them. CreateControls fills each Control from its row, creates its window (or has a
 * custom control create its own), and installs subclasses on the others. OnControlMessage handles
 * a control's own keyboard, focus and mouse messages before passing them on through next.
 * Notifications, colour requests and owner drawing reach HandleMessage, either directly or relayed
 * up by the page windows defined here, and go on to RouteCommand, OnCtlColor and DrawListItem. The
 * shared state is controls_ (table order), the fonts built from fontSpecs_ at dpi_, the cached
 * background brush, and the tooltip texts with their lazily made tooltip window.
 */
#include "win/container.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "win/failure.h"
#include "win/redraw.h"
#include "win/settings.h"
#include "win/twips.h"
#include "win/user_control.h"

namespace win {
namespace {

// Each control's id is this plus its table row, so row 0 gets 100 and row 5 gets 105.
constexpr int kFirstControlId = 100;
const wchar_t* PageClass() { return ClassName(L"Page"); }
const wchar_t* PictureClass() { return ClassName(L"Picture"); }

// Extra bytes of a page: its font. Of a picture: the bitmap, then its cell.
constexpr int kPageFontSlot = 0;
// The bitmap handle is stored as a LONG_PTR at offset 0. The cell follows as four LONGs (left,
// top, right, bottom), which is why the class is registered with sizeof(LONG_PTR) + 4 *
// sizeof(LONG) extra bytes.
constexpr int kPictureBitmapSlot = 0;
constexpr int kPictureCellSlot = sizeof(LONG_PTR);

// A page (frame) only holds controls: what they tell their parent goes on to
// the container, which knows their handlers and colours. It never closes,
// whatever a control on it asks.
LRESULT PageMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Controls send these messages to their direct parent. Forwarding them to the page's parent
    // lets the container's HandleMessage see a control on a page just as it sees one placed on the
    // container. With nested pages the message climbs one level at a time, and the container's
    // answer comes back down as the result.
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
    case WM_NEXTDLGCTL:
        return ::SendMessageW(::GetParent(hwnd), msg, wParam, lParam);
    case WM_CLOSE:
        return 0;
    // The page keeps the font handle itself, for drawing its caption. A nonzero lParam asks for a
    // redraw, as WM_SETFONT defines.
    case WM_SETFONT:
        ::SetWindowLongPtrW(hwnd, kPageFontSlot, static_cast<LONG_PTR>(wParam));
        if (lParam) ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return ::GetWindowLongPtrW(hwnd, kPageFontSlot);
    case WM_PAINT: {
        PaintDC dc(hwnd);
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        const std::wstring caption = WindowText(hwnd);
        // Without a caption, the etched edge runs round the whole client area.
        if (caption.empty()) {
            ::DrawEdge(dc.get(), &rect, EDGE_ETCHED, BF_RECT);
            return 0;
        }
        // With a caption: the caption sits in the top edge, as on a group box.
        Select font(dc.get(), reinterpret_cast<HGDIOBJ>(::GetWindowLongPtrW(hwnd, kPageFontSlot)));
        SIZE text{};
        ::GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &text);
        // The edge's top line is lowered by half the caption height so that it passes through the
        // caption's middle. For text 16 pixels high, the edge starts 8 pixels down.
        RECT edge = rect;
        edge.top += text.cy / 2;
        ::DrawEdge(dc.get(), &edge, EDGE_ETCHED, BF_RECT);
        // The label box starts 6 pixels in and is 4 pixels wider than the text. For text 40 wide
        // it spans left+6 to left+50 and is filled over the edge line, so the caption does not sit
        // on top of the line.
        RECT label{rect.left + 6, rect.top, rect.left + 6 + text.cx + 4, rect.top + text.cy};
        // The page asks its parent for a static colour with itself as the child. Its own look, or
        // the container's background, then decides the fill; a null answer falls back to the
        // button face.
        const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                                  reinterpret_cast<WPARAM>(dc.get()),
                                                                  reinterpret_cast<LPARAM>(hwnd)));
        ::FillRect(dc.get(), &label, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
        ::SetBkMode(dc.get(), TRANSPARENT);
        ::DrawTextW(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &label,
                    DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        return 0;
    }
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// A picture box: one cell of a bitmap, drawn at its own size in the middle of
// the box, on the background its container gives it.
LRESULT PictureMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // WM_PAINT fills the whole client area itself, so the erase is skipped instead of painting
    // twice.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintDC dc(hwnd);
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
            ::GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(hwnd)));
        ::FillRect(dc.get(), &rect, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
        // With no bitmap set, only the background is painted.
        auto bitmap = reinterpret_cast<HBITMAP>(::GetWindowLongPtrW(hwnd, kPictureBitmapSlot));
        if (!bitmap) return 0;
        RECT cell{};
        // The four LONGs are read into left, top, right and bottom in order, matching how
        // ShowPicture wrote them.
        for (int i = 0; i < 4; ++i) {
            (&cell.left)[i] = ::GetWindowLongW(hwnd, kPictureCellSlot + i * static_cast<int>(sizeof(LONG)));
        }
        const int width = cell.right - cell.left;
        const int height = cell.bottom - cell.top;
        UniqueDC memory(::CreateCompatibleDC(dc.get()));
        // Declared after memory, so it is destroyed first, while the memory DC still exists.
        Select selected(memory.get(), bitmap);
        ::BitBlt(dc.get(), (rect.right - width) / 2, (rect.bottom - height) / 2, width, height, memory.get(),
                 cell.left, cell.top, SRCCOPY);
        return 0;
    }
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Both window procedures run their handler through CatchAll, with DefWindowProcW as the other path
// and a label naming the window kind.
LRESULT CALLBACK PageProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CatchAll([&] { return PageMessage(hwnd, msg, wParam, lParam); },
                    [&] { return ::DefWindowProcW(hwnd, msg, wParam, lParam); }, L"page");
}

LRESULT CALLBACK PictureProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CatchAll([&] { return PictureMessage(hwnd, msg, wParam, lParam); },
                    [&] { return ::DefWindowProcW(hwnd, msg, wParam, lParam); }, L"picture box");
}

// If GetClassInfoExW finds the class already registered for this module, nothing is done.
// Containers made later therefore reuse the first registration and its procedure.
void RegisterClassOnce(const wchar_t* name, WNDPROC procedure, int extraBytes) {
    WNDCLASSEXW wc{sizeof wc};
    if (::GetClassInfoExW(Instance(), name, &wc)) return;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = Instance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // The system-colour index plus one is how a class names a system colour as its background
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    ::RegisterClassExW(&wc);
}

// The window class and base styles for one Kind. The row's own look.style and look.exStyle are
// ORed on top of these when the window is made.
struct KindTraits {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// Option buttons get neither WS_GROUP nor WS_TABSTOP. A run of them therefore joins the group of
// the control before them, unless the row's look.style adds WS_GROUP. Custom gives no class name,
// because such controls make their own windows through CreateIn.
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
    case Kind::CheckBox:
        // Three states, toggled by the container: a click never greys it.
        return {L"BUTTON", BS_3STATE | WS_TABSTOP | WS_GROUP, 0};
    case Kind::ListBox:
        // Drawn by the container (DrawListItem), which keeps line ends out of sight.
        return {L"LISTBOX",
                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP |
                    WS_GROUP,
                WS_EX_CLIENTEDGE};
    case Kind::ComboBox:
        return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0};
    case Kind::ComboList:
        return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0};
    case Kind::Page:
        return {PageClass(), WS_GROUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case Kind::Picture:
        return {PictureClass(), WS_GROUP, 0};
    case Kind::Custom:
        return {nullptr, WS_GROUP, WS_EX_CONTROLPARENT};
    }
    // Reached only for a value outside the listed enumerators.
    return {L"STATIC", 0, 0};
}

// Labels, pages and pictures are left out of the tab order that AppendTabOrder builds.
bool TakesFocus(Kind kind) {
    switch (kind) {
    case Kind::Label:
    case Kind::BoxLabel:
    case Kind::Page:
    case Kind::Picture:
        return false;
    default:
        return true;
    }
}

// Kinds a reader names after a label (the others are read by their captions).
bool NamedByLabel(Kind kind) {
    switch (kind) {
    case Kind::TextBox:
    case Kind::TextArea:
    case Kind::ListBox:
    case Kind::ComboBox:
    case Kind::ComboList:
    case Kind::Custom:
        return true;
    default:
        return false;
    }
}

// The shift state of a mouse or key event: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState() {
    // GetKeyState is negative while the key is down. Ctrl and Alt held together give 2 | 4 = 6.
    int shift = 0;
    if (::GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (::GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (::GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}

// Uses the same button bits as MouseArgs: 1 left, 2 right, 4 middle. Left and middle held together
// give 5.
int ButtonsHeld(WPARAM keys) {
    return ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0);
}

}  // namespace

// Only the handle and the cell are written; PictureMessage reads them at the next paint. The box
// keeps using the bitmap after this returns, and nothing here invalidates it.
void Container::ShowPicture(HWND box, const Picture& picture) {
    ::SetWindowLongPtrW(box, kPictureBitmapSlot, reinterpret_cast<LONG_PTR>(picture.bitmap));
    for (int i = 0; i < 4; ++i) {
        ::SetWindowLongW(box, kPictureCellSlot + i * static_cast<int>(sizeof(LONG)), (&picture.cell.left)[i]);
    }
}

// --- Units and look ---------------------------------------------------------------

int Container::Px(int twips) const { return TwipsToPixels(twips, dpi_); }
int Container::Twips(int pixels) const { return PixelsToTwips(pixels, dpi_); }

// The client rect starts at 0, so right and bottom are the width and height, returned in twips.
int Container::ScaleWidth() const {
    RECT rect{};
    ::GetClientRect(hwnd(), &rect);
    return Twips(rect.right);
}

int Container::ScaleHeight() const {
    RECT rect{};
    ::GetClientRect(hwnd(), &rect);
    return Twips(rect.bottom);
}

// This only records the colour and font specs; fonts are made later by CreateControls or ApplyDpi.
// An empty list is given DefaultFont, so there is at least one spec.
void Container::SetStyle(OleColor background, std::vector<FontSpec> fonts) {
    background_ = background;
    fontSpecs_ = std::move(fonts);
    if (fontSpecs_.empty()) fontSpecs_.push_back(DefaultFont());
}

void Container::SetBackColor(OleColor colour) {
    // An unchanged colour skips the repaint. The brush itself is rebuilt lazily by
    // BackgroundBrush.
    if (colour == background_) return;
    background_ = colour;
    Repaint(hwnd());
}

// Returns null for a value that names no colour, and callers then use the button face. The brush
// is made again only when the resolved RGB changes. A system colour is resolved on every call, so
// a changed desktop colour gets a new brush the next time.
HBRUSH Container::BackgroundBrush() {
    const std::optional<COLORREF> back = ToRgb(background_);
    if (!back) return nullptr;
    if (!backgroundBrush_ || backgroundBrushColour_ != *back) {
        backgroundBrush_.reset(::CreateSolidBrush(*back));
        backgroundBrushColour_ = *back;
    }
    return backgroundBrush_.get();
}

// Makes one font per spec, in the same order, so a spec's index is its font's index. Clearing
// fonts_ destroys the previous fonts unless they were moved out first, as ApplyDpi does.
void Container::CreateFonts() {
    fonts_.clear();
    for (const FontSpec& font : fontSpecs_) fonts_.push_back(CreateFontFor(font, dpi_));
}

// --- Creation ----------------------------------------------------------------------

bool Container::CreateControls(std::vector<ControlDef> controls) {
    // The page and picture classes must exist before any row of those kinds is created below.
    RegisterClassOnce(PageClass(), &PageProcedure, sizeof(LONG_PTR));
    RegisterClassOnce(PictureClass(), &PictureProcedure, sizeof(LONG_PTR) + 4 * sizeof(LONG));
    // Covers the case where SetStyle was never called.
    if (fontSpecs_.empty()) fontSpecs_.push_back(DefaultFont());
    CreateFonts();
    controlsMade_ = controlsFailed_ = false;  // of an earlier window of this object
    // controls_ holds pointers to the Control objects that the rows point to. The container keeps
    // them in table order.
    controls_.clear();
    controls_.reserve(controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlDef& def = controls[i];
        Control& control = *def.control.control;
        control.container_ = this;
        control.custom_ = def.control.custom;
        control.kind_ = def.kind;
        control.look_ = def.look;
        control.tableOrder_ = static_cast<int>(i);
        control.name_ = def.look.name ? def.look.name : L"";
        control.nameFrom_ = def.look.label;
        control.role_ = 0;
        // Only the row directly before is considered, and i > 0 keeps that row inside the table.
        // For example, an unnamed text box at row 4 with a label at row 3 on the same page takes
        // its name from that label. If row 3 is a button, it gets no label.
        if (!def.look.name && !def.look.label && i > 0 && NamedByLabel(def.kind)) {
            // Named as a reader names it: after the label right before it, on the same page.
            const ControlDef& before = controls[i - 1];
            if ((before.kind == Kind::Label || before.kind == Kind::BoxLabel) && before.parent == def.parent) {
                control.nameFrom_ = before.control.control;
            }
        }
        control.left_ = def.left;
        control.top_ = def.top;
        control.width_ = def.width;
        control.height_ = def.height;
        controls_.push_back(&control);

        // Made at its place, so nothing moves once it shows.
        const KindTraits traits = TraitsOf(def.kind);
        // A hidden row leaves out WS_VISIBLE, so it is made hidden.
        const DWORD style =
            WS_CHILD | WS_CLIPSIBLINGS | traits.style | def.look.style | (def.look.hidden ? 0 : WS_VISIBLE);
        // The parent's hwnd_ is read now, so a page must come before its controls in the table.
        HWND parent = def.parent ? def.parent->hwnd_ : hwnd();
        const auto id = static_cast<int>(kFirstControlId + i);
        const RECT rect = control.LayoutRect(def.text, style);
        // placed_ keeps the rect the window was made with.
        control.placed_ = rect;
        if (def.kind == Kind::Custom) {
            // A custom control makes its own window and receives traits.exStyle, but not the row's
            // look.exStyle.
            control.hwnd_ = def.control.custom->CreateIn(parent, id, rect, dpi_, style, traits.exStyle);
        } else {
            control.hwnd_ = ::CreateWindowExW(traits.exStyle | def.look.exStyle, traits.className, def.text, style,
                                              rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(),
                                              nullptr);
        }
        // Rows made before this one stay. controlsMade_ stays false, so WM_SIZE never calls
        // OnResize for this window.
        if (!control.hwnd_) {
            // The rest of the table may stand on it: the table stops here.
            ReportLastError(L"control table", L"row " + CountText(i + 1) + L" (\"" + def.text + L"\") could not be made");
            controlsFailed_ = true;
            return false;
        }
        // Custom controls get no subclass, font or tooltip from the container.
        if (def.kind == Kind::Custom) continue;
        control.subclass_.Install(control.hwnd_, control);
        // The combo's edit child is subclassed for the same Control, so keys typed into it are
        // handled as the combo's.
        if (def.kind == Kind::ComboBox) {
            // Keys typed into an editable combo box reach its text part.
            COMBOBOXINFO info{sizeof info};
            if (::GetComboBoxInfo(control.hwnd_, &info) && info.hwndItem) {
                control.editSubclass_.Install(info.hwndItem, control);
            }
        }
        control.ApplyFont(false);
        if (def.look.tooltip) SetTooltip(control, def.look.tooltip);
    }
    // Set only once every row has been made.
    controlsMade_ = true;
    return true;
}

void Container::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    // The controls take the new fonts before the old ones are deleted.
    std::vector<UniqueFont> old = std::move(fonts_);
    CreateFonts();
    for (Control* control : controls_) {
        if (control->custom_) {
            control->custom_->ApplyDpi(dpi);
        } else if (control->hasOwnFont_) {
            // For the same reason, the control's previous own font is kept until the new one has
            // been applied.
            UniqueFont previous = std::move(control->ownFont_);
            control->ownFont_ = CreateFontFor(control->ownFontSpec_, dpi);
            control->ApplyFont(true);
        } else {
            control->ApplyFont(true);
        }
    }
    // Places every control only after all the fonts are replaced, so the layout uses the new DPI
    // and fonts.
    for (Control* control : controls_) control->Place();
}

// A linear search over controls_, run for each routed message.
Control* Container::Find(HWND hwnd) const {
    if (!hwnd) return nullptr;  // no window is no control, not one that was never made
    for (Control* control : controls_) {
        if (control->hwnd_ == hwnd) return control;
    }
    return nullptr;
}

// --- Tab order ------------------------------------------------------------------------

void Container::AppendTabOrder(std::vector<HWND>& order) const {
    // A copy is sorted, so controls_ keeps table order for the other members.
    std::vector<Control*> sorted = controls_;
    // Controls with a tab index first, by index; the rest after them in table order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Control* a, const Control* b) {
        // Controls with no tab index (negative) sort last. Stable sorting keeps table order among
        // equal keys. Indexes 2, -1, 0, -1 in rows 0 to 3 give rows 2, 0, 1, 3.
        const auto key = [](const Control* c) { return c->look_.tabIndex < 0 ? INT_MAX : c->look_.tabIndex; };
        return key(a) < key(b);
    });
    for (const Control* control : sorted) {
        if (control->custom_) {
            // A custom control adds its own windows. Controls that take no focus are skipped.
            control->custom_->AppendTabOrder(order);
        } else if (TakesFocus(control->kind_)) {
            order.push_back(control->hwnd_);
        }
    }
}

// --- Tooltips -------------------------------------------------------------------------

void Container::SetTooltip(const Control& control, const std::wstring& text) {
    // Tips are keyed by the control's window handle and searched linearly.
    const auto tip = std::find_if(tips_.begin(), tips_.end(), [&](const auto& t) { return t.first == control.hwnd(); });
    if (tip != tips_.end()) {
        // Unchanged text returns without touching the tooltip window.
        if (tip->second == text) return;
        tip->second = text;
    } else {
        tips_.emplace_back(control.hwnd(), text);
    }
    // Before the tooltip window exists, the text is only recorded; MakeTooltipWindow adds every
    // recorded tip once it is made.
    if (tooltip_) PutTool(control.hwnd(), text);
}

std::wstring Container::Tooltip(const Control& control) const {
    const auto tip = std::find_if(tips_.begin(), tips_.end(), [&](const auto& t) { return t.first == control.hwnd(); });
    // A control with no tip gives an empty string.
    return tip == tips_.end() ? std::wstring() : tip->second;
}

// Called from RelayToTooltip, so the window is made at the first mouse message over a control once
// a tip exists. Its owner is the root window.
bool Container::MakeTooltipWindow() {
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 ::GetAncestor(hwnd(), GA_ROOT), nullptr, Instance(), nullptr);
    if (!tooltip_) {
        // The controls go without their tips; the next time the pointer comes, it tries again.
        ReportLastError(L"tooltip", L"the tooltip window could not be made");
        return false;
    }
    for (const auto& [control, text] : tips_) PutTool(control, text);
    return true;
}

void Container::PutTool(HWND control, const std::wstring& text) const {
    // The container relays the control's mouse messages to the tooltip itself.
    TOOLINFOW tool{sizeof tool};
    // With TTF_IDISHWND the tool's id is the control's handle and the tool covers that window. No
    // TTF_SUBCLASS is set, so the tooltip sees mouse messages only through RelayToTooltip.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    // A separate structure is used for the lookup, so tool keeps its text pointer. The lookup
    // decides between updating an existing tool and adding a new one.
    TOOLINFOW known{sizeof known};
    known.hwnd = tool.hwnd;
    known.uId = tool.uId;
    const bool exists = ::SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
    ::SendMessageW(tooltip_, exists ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Container::RelayToTooltip(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // With no tips recorded, no tooltip window is made.
    if (tips_.empty()) return;
    if (!tooltip_ && !MakeTooltipWindow()) return;
    // The relayed message carries the original message time. Its point is left empty.
    MSG relayed{hwnd, msg, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    ::SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// --- Painting ---------------------------------------------------------------------------

void Container::PaintTransparentLabels(HDC dc) const {
    // Bottom of the z-order first, so a label in front is drawn over one behind.
    HWND first = ::GetWindow(hwnd(), GW_CHILD);
    // GW_CHILD gives the top of the z-order. Its last sibling is the bottom, and GW_HWNDPREV then
    // walks upward. Only direct children of the container are visited, not controls inside pages.
    for (HWND child = first ? ::GetWindow(first, GW_HWNDLAST) : nullptr; child;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        const Control* control = Find(child);
        if (!control || !control->look_.transparent || !::IsWindowVisible(child)) continue;
        RECT text{};
        ::GetClientRect(child, &text);
        ::MapWindowPoints(child, hwnd(), reinterpret_cast<POINT*>(&text), 2);
        const std::wstring caption = control->Text();
        Select font(dc, control->FontHandle());
        ::SetTextColor(dc, ToRgb(control->look_.textColor).value_or(::GetSysColor(COLOR_WINDOWTEXT)));
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_NOPREFIX | DT_SINGLELINE);
    }
}

// A list item as the list would draw it, but with control characters (a line
// feed that ends an item, say) left out of sight.
void Container::DrawListItem(const DRAWITEMSTRUCT& item) const {
    // An item id of -1 comes with an empty list; nothing is drawn then, not even the focus
    // rectangle.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    // The container asks itself for the list's colour, so OnCtlColor sets the text colour on this
    // DC and chooses the brush.
    const LRESULT brush = ::SendMessageW(hwnd(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(item.hwndItem));
    RECT rect = item.rcItem;
    // A selected item ignores the list's look and takes the system highlight colours.
    if (selected) {
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        ::FillRect(dc, &rect, brush ? reinterpret_cast<HBRUSH>(brush) : ::GetSysColorBrush(COLOR_WINDOW));
    }
    if (const Control* list = Find(item.hwndItem)) {
        std::wstring text = list->ListItem(static_cast<int>(item.itemID));
        // Every character below a space is removed, so "one\r\n" is drawn as "one".
        std::erase_if(text, [](wchar_t c) { return c < L' '; });
        ::SetBkMode(dc, TRANSPARENT);
        RECT textRect = rect;
        textRect.left += 2;
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                    DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
}

LRESULT Container::OnCtlColor(UINT msg, HDC dc, HWND child) {
    // The default answer runs first, setting the DC's default colours and giving the fallback
    // brush. The look then overrides in order: text colour, transparency, the control's own back
    // brush, then the container's background.
    const LRESULT systemBrush = Default(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    Control* control = Find(child);
    if (!control) {
        // A combo box's text part, or a part of a control with no look of its own.
        control = Find(::GetParent(child));
        if (!control) return systemBrush;
    }
    const Look& look = control->look_;
    if (const std::optional<COLORREF> text = ToRgb(look.textColor)) ::SetTextColor(dc, *text);
    if (look.transparent) {
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    if (HBRUSH brush = control->BackBrush()) {
        ::SetBkColor(dc, control->backBrushColour_);
        return reinterpret_cast<LRESULT>(brush);
    }
    // Labels, check boxes, option buttons and pictures show the container's
    // background; read-only text boxes keep the face the platform gives them.
    if ((msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) && !control->IsEdit()) {
        if (HBRUSH brush = BackgroundBrush()) {
            ::SetBkColor(dc, backgroundBrushColour_);
            return reinterpret_cast<LRESULT>(brush);
        }
    }
    return systemBrush;
}

// --- Events -----------------------------------------------------------------------------

void Container::RouteCommand(Control& control, WORD code) {
    switch (control.kind_) {
    case Kind::Button:
    case Kind::Option:
        if (code == BN_CLICKED) OnClick(control);
        break;
    case Kind::PageButton:
        if (code == BN_CLICKED) {
            // A reader tells of the tab now selected.
            if (control.Checked()) ::NotifyWinEvent(EVENT_OBJECT_SELECTION, control.hwnd_, OBJID_CLIENT, CHILDID_SELF);
            OnClick(control);
        }
        break;
    case Kind::CheckBox:
        if (code == BN_CLICKED) {
            // BS_3STATE does not change state on a click. A value of 1 becomes 0, and any other
            // value (0, or 2 for greyed) becomes 1.
            control.SetValue(control.Value() == 1 ? 0 : 1);
            OnClick(control);
        }
        break;
    case Kind::TextBox:
    case Kind::TextArea:
        if (code == EN_CHANGE) OnChange(control);
        break;
    case Kind::ListBox:
        if (code == LBN_SELCHANGE) OnClick(control);
        break;
    case Kind::ComboBox:
    case Kind::ComboList:
        if (code == CBN_SELCHANGE) {
            // The choice is the combo's text once its Click runs.
            const int index = control.ListIndex();
            // A drop-down list shows the selection itself. An editable box has its text set here
            // so that the choice is its text when Click runs.
            if (index >= 0 && control.kind_ == Kind::ComboBox) {
                ::SetWindowTextW(control.hwnd_, control.ListItem(index).c_str());
            }
            OnClick(control);
        } else if (code == CBN_EDITCHANGE) {
            OnChange(control);
        }
        break;
    default:
        // Labels and pictures: a click is a press and a release over them (OnControlMessage).
        break;
    }
    // Runs after any kind-specific event, for every kind and every notification code.
    OnCommand(control, code);
}

LRESULT Container::OnControlMessage(Control& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                    const NextHook& next) {
    switch (msg) {
    case WM_GETDLGCODE: {
        if (!control.IsEdit() && control.kind_ != Kind::ComboBox) break;
        // Never in the edit's dialog mode: there Esc posts WM_CLOSE to the
        // parent (which would close a page or the window) and Tab sends
        // WM_NEXTDLGCTL. The keys are sorted out here instead.
        LRESULT code = next(msg, wParam, 0);
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR)) {
            switch (key->wParam) {
            case VK_RETURN:
            case VK_ESCAPE:
                // Enter is a key press of the box (a one-line box's KeyPress,
                // a new line in a multi-line one); Esc is the box's own.
                code |= DLGC_WANTMESSAGE;
                break;
            case VK_TAB:
                // Tab moves on, also out of a multi-line box.
                code &= ~(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
                break;
            default:
                break;
            }
        }
        return code;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
        int key = static_cast<int>(wParam);
        if (msg == WM_KEYDOWN) {
            OnKeyDown(control, key, ShiftState());
        } else {
            OnKeyUp(control, key, ShiftState());
        }
        // The handlers see key and may change it. If it is 0 afterwards, the key stops here;
        // otherwise the key as they left it goes on to the control.
        if (key == 0) return 0;
        return next(msg, static_cast<WPARAM>(key), lParam);
    }
    case WM_CHAR: {
        auto key = static_cast<wchar_t>(wParam);
        OnKeyPress(control, key);
        if (key == 0) return 0;
        return next(msg, key, lParam);
    }
    case WM_SETFOCUS: {
        // The control handles the focus change first, so it is already focused or unfocused when
        // GotFocus or LostFocus runs.
        const LRESULT result = next(msg, wParam, lParam);
        OnGotFocus(control);
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = next(msg, wParam, lParam);
        OnLostFocus(control);
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        RelayToTooltip(hwnd, msg, wParam, lParam);
        const bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
        const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK;
        // The button is 1, 2 or 4, and the point is in the control's client coordinates.
        MouseArgs args{left ? 1 : right ? 2 : 4, ShiftState(), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
        OnMouseDown(control, args);
        // Capture keeps the release coming to this control even if the pointer leaves it.
        if (left && (control.kind_ == Kind::Label || control.kind_ == Kind::BoxLabel ||
                     control.kind_ == Kind::Picture)) {
            // A label or picture is clicked by a press and a release over it.
            control.pressed_ = true;
            ::SetCapture(hwnd);
        }
        break;
    }
    case WM_MOUSEMOVE: {
        RelayToTooltip(hwnd, msg, wParam, lParam);
        MouseArgs args{ButtonsHeld(wParam), ShiftState(), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
        OnMouseMove(control, args);
        break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        RelayToTooltip(hwnd, msg, wParam, lParam);
        const int button = msg == WM_LBUTTONUP ? 1 : msg == WM_RBUTTONUP ? 2 : 4;
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MouseArgs args{button, ShiftState(), at};
        OnMouseUp(control, args);
        // The click happens only if the release falls inside the client area. Pressing a label,
        // dragging off and releasing gives MouseUp but no Click. Returning 0 here, without calling
        // next, means the control is not used after a Click that may destroy it.
        if (button == 1 && control.pressed_) {
            control.pressed_ = false;
            if (::GetCapture() == hwnd) ::ReleaseCapture();
            RECT client{};
            ::GetClientRect(hwnd, &client);
            if (::PtInRect(&client, at)) OnClick(control);  // may destroy the control
            return 0;
        }
        break;
    }
    case WM_CAPTURECHANGED:
        // Losing capture cancels a pending label or picture click.
        control.pressed_ = false;
        break;
    case WM_GETOBJECT:
        // A zero answer lets the message go on to the control.
        if (const LRESULT answer = control.AnswerGetObject(hwnd, wParam, lParam)) return answer;
        break;
    case WM_PAINT:
    case WM_ERASEBKGND:
        // A transparent label's text is drawn by its container.
        if (control.look_.transparent) {
            ::ValidateRect(hwnd, nullptr);
            return msg == WM_ERASEBKGND ? 1 : 0;
        }
        break;
    default:
        break;
    }
    return next(msg, wParam, lParam);
}

LRESULT Container::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // A WM_COMMAND with lParam 0 comes from a menu or an accelerator and goes to the base
        // class. A control's command returns 0 whether or not it is found.
        if (lParam != 0) {
            if (Control* control = Find(reinterpret_cast<HWND>(lParam))) RouteCommand(*control, HIWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        if (Control* control = Find(header.hwndFrom)) return OnNotify(*control, header);
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        return OnCtlColor(msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Only list boxes are drawn here; other owner-drawn items go on to the base class.
        if (item->CtlType != ODT_LISTBOX) break;
        DrawListItem(*item);
        return TRUE;
    }
    case WM_PAINT: {
        PaintDC dc(hwnd());
        // The container's own painting runs first, and transparent labels are drawn over it.
        OnPaint(dc.get());
        PaintTransparentLabels(dc.get());
        return 0;
    }
    case WM_ERASEBKGND: {
        // The window class has no brush: the container paints its background,
        // the button face unless it was given a colour.
        HBRUSH brush = BackgroundBrush();
        RECT rect;
        ::GetClientRect(hwnd(), &rect);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rect, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_SIZE:
        // The first sizes arrive while the window is made, before its controls.
        if (controlsMade_) OnResize();
        break;
    case WM_TIMER:
        // wParam is the timer's id.
        OnTimer(wParam);
        return 0;
    case WM_SETCURSOR:
        // The configured hand pointer is used if one is set, otherwise the system hand.
        if (const Control* control = Find(reinterpret_cast<HWND>(wParam)); control && control->look_.handPointer) {
            HCURSOR hand = Configured().handPointer;
            ::SetCursor(hand ? hand : ::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_NEXTDLGCTL:
        // Keyboard navigation belongs to the top-level window.
        if (HWND root = ::GetAncestor(hwnd(), GA_ROOT); root != hwnd()) {
            return ::SendMessageW(root, msg, wParam, lParam);
        }
        break;
    case WM_DESTROY:
        // The tooltip's owner is the root window, so it is destroyed here rather than outliving
        // this container. Tips are cleared so that a later window of this object starts with none.
        if (tooltip_) ::DestroyWindow(std::exchange(tooltip_, nullptr));
        tips_.clear();
        break;
    default:
        break;
    }
    return Window::HandleMessage(msg, wParam, lParam);
}

}  // namespace win
