#include "win/form.h"

#include <algorithm>

#include "win/app.h"
#include "win/dpi.h"

namespace win {
namespace {

// The BS_ type of a button; -1 for any other window.
LONG ButtonType(HWND hwnd) {
    wchar_t name[16] = L"";
    ::GetClassNameW(hwnd, name, 16);
    if (::lstrcmpiW(name, L"BUTTON") != 0) return -1;
    return ::GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
}

bool IsRadioButton(HWND hwnd) {
    const LONG type = ButtonType(hwnd);
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsPushButton(HWND hwnd) {
    const LONG type = ButtonType(hwnd);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsChecked(HWND hwnd) { return ::SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Tab reaches one option button of a group: the chosen one, or the group's
// first when none is chosen.
bool IsGroupsStop(HWND option) {
    if (IsChecked(option)) return true;
    HWND first = option;
    while (!(::GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (!previous || !IsRadioButton(previous)) break;
        first = previous;
    }
    for (HWND member = first; member && IsRadioButton(member); member = ::GetWindow(member, GW_HWNDNEXT)) {
        if (member != first && (::GetWindowLongW(member, GWL_STYLE) & WS_GROUP)) break;
        if (IsChecked(member)) return false;
    }
    return option == first;
}

// A control the user can see and use: shown, enabled (and so its parents),
// and not lying under another control (as a list may lie under a text box
// that shows it another way).
bool CanTakeFocus(HWND control, HWND root) {
    if (!::IsWindowVisible(control)) return false;
    for (HWND window = control; window && window != root; window = ::GetParent(window)) {
        if (!::IsWindowEnabled(window)) return false;
    }
    if (IsRadioButton(control)) {
        if (!IsGroupsStop(control)) return false;
    } else if (!(::GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP)) {
        return false;
    }
    RECT rect{};
    ::GetWindowRect(control, &rect);
    HWND parent = ::GetParent(control);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ScreenToClient(parent, &centre);
    HWND top = ::ChildWindowFromPointEx(parent, centre, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    return top == control || top == parent || top == nullptr;
}

struct OtherWindows {
    HWND except;
    std::vector<HWND> disabled;
};

bool IsOwnedBy(HWND window, HWND owner) {
    for (HWND w = ::GetWindow(window, GW_OWNER); w; w = ::GetWindow(w, GW_OWNER)) {
        if (w == owner) return true;
    }
    return false;
}

BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM context) {
    auto& others = *reinterpret_cast<OtherWindows*>(context);
    if (hwnd == others.except || IsOwnedBy(hwnd, others.except) || !::IsWindowEnabled(hwnd)) return TRUE;
    ::EnableWindow(hwnd, FALSE);
    others.disabled.push_back(hwnd);
    return TRUE;
}

}  // namespace

// --- Creation and place ---------------------------------------------------------------

bool Form::CreateForm(const Design& design, std::vector<ControlDef> controls, HWND owner) {
    design_ = design;
    SetStyle(design_.background, design_.fonts);

    // A window without a caption gets no default place from the system: create
    // it captioned at the default place, then give it its own border.
    const bool popup = (design_.style & WS_POPUP) != 0;
    const DWORD createStyle = (!design_.centred && popup) ? (design_.style & ~WS_POPUP) | WS_CAPTION : design_.style;
    const int position = design_.centred ? 0 : CW_USEDEFAULT;
    const RECT start{position, position, position == 0 ? 100 : CW_USEDEFAULT, position == 0 ? 100 : CW_USEDEFAULT};
    const ClassInfo cls{design_.className, design_.icon, nullptr};  // the container paints its background
    // Transparent labels are drawn by the form, under its children: then the
    // form must not clip them out of its own painting.
    const bool anyTransparent =
        std::any_of(controls.begin(), controls.end(), [](const ControlDef& def) { return def.look.transparent; });
    const DWORD clip = anyTransparent ? 0 : WS_CLIPCHILDREN;
    if (!Create(cls, design_.exStyle | WS_EX_CONTROLPARENT, createStyle | clip, design_.caption, start, owner,
                design_.menu)) {
        return false;
    }
    if (createStyle != design_.style) {
        ::SetWindowLongPtrW(hwnd(), GWL_STYLE, static_cast<LONG_PTR>(design_.style | clip));
        ::SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    SetDpi(DpiOf(hwnd()));
    SetClientSize(design_.clientWidth, design_.clientHeight);
    if (!CreateControls(std::move(controls))) {
        // No half-made window stays; the menu bar is still the caller's.
        if (design_.menu) ::SetMenu(hwnd(), nullptr);
        Destroy();
        return false;
    }
    OnResize();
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

// --- Modal --------------------------------------------------------------------------------

int Form::ShowModal() {
    HWND self = hwnd();
    if (!self || modal_) return kClosed;
    HWND owner = ::GetWindow(self, GW_OWNER);
    HWND focus = ::GetFocus();

    OtherWindows others{self, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &DisableWindow, reinterpret_cast<LPARAM>(&others));

    Modal modal;
    modal_ = &modal;
    Show();
    ::SetActiveWindow(self);

    bool quit = false;
    WPARAM quitCode = 0;
    while (modal.running && ::IsWindow(self)) {
        MSG msg{};
        const Next next = NextMessage(msg);
        if (next == Next::Message) {
            Dispatch(msg);
            continue;
        }
        // The program ends: the quit goes on to the main loop. A broken
        // queue ends the form as closed.
        quit = next == Next::Quit;
        quitCode = quit ? msg.wParam : 0;
        break;
    }
    modal_ = nullptr;

    // Enabled again while the form is still there, so that activation
    // returns to them and not to another program.
    for (auto window = others.disabled.rbegin(); window != others.disabled.rend(); ++window) {
        if (::IsWindow(*window)) ::EnableWindow(*window, TRUE);
    }
    if (::IsWindow(self)) {
        if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
        Destroy();
    }
    if (focus && ::IsWindow(focus)) ::SetFocus(focus);
    if (quit) ::PostQuitMessage(static_cast<int>(quitCode));
    return quit ? kClosed : modal.result;
}

void Form::EndModal(int result) {
    if (!modal_) {
        Destroy();
        return;
    }
    modal_->result = result;
    modal_->running = false;
    ::PostMessageW(hwnd(), WM_NULL, 0, 0);  // wakes the modal loop
}

// --- Keyboard -----------------------------------------------------------------------------

void Form::MoveFocus(bool backwards) {
    std::vector<HWND> order;
    AppendTabOrder(order);
    if (order.empty()) return;
    HWND focus = ::GetFocus();
    // Where the focus is now: a control of the order, or a part of one (a combo's text part).
    const auto here = std::find_if(order.begin(), order.end(),
                                   [focus](HWND control) { return control == focus || ::IsChild(control, focus); });
    const size_t count = order.size();
    size_t index = here == order.end() ? (backwards ? 0 : count - 1) : static_cast<size_t>(here - order.begin());
    for (size_t step = 0; step < count; ++step) {
        index = backwards ? (index + count - 1) % count : (index + 1) % count;
        HWND next = order[index];
        if (!CanTakeFocus(next, hwnd())) continue;
        ::SetFocus(next);
        // Text boxes come with their whole text selected, as in a dialog.
        if (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(next, EM_SETSEL, 0, -1);
        return;
    }
}

void Form::ShowFocusCues() const {
    ::SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

bool Form::PreTranslateMessage(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || ::GetKeyState(VK_MENU) < 0) return false;
    HWND focus = ::GetFocus();
    if (focus != hwnd() && !::IsChild(hwnd(), focus)) return false;
    switch (msg.wParam) {
    case VK_TAB:
        // A control that takes Tab itself keeps it.
        if (focus && (::SendMessageW(focus, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&msg)) &
                      (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
            return false;
        }
        ShowFocusCues();
        MoveFocus(::GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_RETURN:
        // Enter presses the push button that has the focus, as Space does.
        if (focus && IsPushButton(focus)) {
            ::SendMessageW(focus, BM_CLICK, 0, 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// --- Messages -------------------------------------------------------------------------------

void Form::ForwardToChildren(UINT msg, WPARAM wParam, LPARAM lParam) const {
    struct Message {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } message{msg, wParam, lParam};
    // Every descendant, parts of our own controls included: the standard
    // controls repaint with the new colours and style, and ours too.
    ::EnumChildWindows(
        hwnd(),
        [](HWND child, LPARAM context) -> BOOL {
            const auto& m = *reinterpret_cast<const Message*>(context);
            ::SendMessageW(child, m.msg, m.wParam, m.lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&message));
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            OnMenu(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // Keyboard focus leaves with the window and comes back to where it was,
        // or to the first control Tab reaches.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            lastFocus_ = ::IsChild(hwnd(), focus) ? focus : nullptr;
        } else if (!HIWORD(wParam)) {
            if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsChild(hwnd(), lastFocus_)) {
                ::SetFocus(lastFocus_);
            } else {
                ::SetFocus(hwnd());
                MoveFocus(false);
            }
        }
        return 0;
    case WM_NEXTDLGCTL:
        if (LOWORD(lParam)) {
            ::SetFocus(reinterpret_cast<HWND>(wParam));
        } else {
            ShowFocusCues();
            MoveFocus(wParam != 0);
        }
        return 0;
    case WM_CLOSE:
        // A window that takes no input (another is modal) cannot be closed
        // under the running dialog; a modal one ends its loop first.
        if (!::IsWindowEnabled(hwnd())) return 0;
        if (modal_) {
            EndModal(kClosed);
            return 0;
        }
        break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
    case WM_SETTINGCHANGE:
        // Top-level windows alone hear of desktop changes: the controls need them too.
        ForwardToChildren(msg, wParam, lParam);
        break;
    case WM_SIZE:
        // Laid out once the new DPI's size is whole (WM_DPICHANGED below).
        if (takingNewDpi_) return Default(msg, wParam, lParam);
        break;
    case WM_DPICHANGED: {
        const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
        // The new DPI first: fonts made again and every control placed for it.
        ApplyDpi(HIWORD(wParam));
        // Then the window's size at it, and the layout on size once, at the new DPI.
        takingNewDpi_ = true;
        ::SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                       suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        // A fixed border keeps its client size exactly; a sizable one takes the suggestion.
        if (!(design_.style & WS_THICKFRAME)) SetClientSize(design_.clientWidth, design_.clientHeight);
        takingNewDpi_ = false;
        OnResize();
        return 0;
    }
    default:
        break;
    }
    return Container::HandleMessage(msg, wParam, lParam);
}

}  // namespace win
