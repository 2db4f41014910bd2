/*
 * Builds and runs the modal window behind the InputBox seam. RealInputBox creates an InputBoxForm,
 * shows it modally, and returns the typed text only when ShowModal gives IDOK; a failed creation
 * or any other result gives nothing. The form lays out a label, two buttons and a text box in
 * twips, then moves itself so the whole window stays in the work area of the monitor nearest the
 * point asked for. The OK button, Enter in the text box and the IDOK command all go through
 * Confirm, which stores the text before ending the loop; Cancel, Esc and IDCANCEL end it with
 * IDCANCEL.
 */
#include "win/input_box.h"

#include <algorithm>

#include "win/form.h"
#include "win/settings.h"

namespace win {
namespace {

class InputBoxForm : public Form {
public:
    ~InputBoxForm() override { Destroy(); }

    bool Create(HWND owner, const std::wstring& prompt, const std::wstring& title, POINT twips) {
        // The button captions come from the program's settings, so they follow its language.
        const wchar_t* ok = Configured().okCaption.c_str();
        const wchar_t* cancel = Configured().cancelCaption.c_str();
        const Design design{.className = InputBoxClass(),
                            .caption = title.c_str(),
                            .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            .exStyle = WS_EX_DLGMODALFRAME,
                            .clientWidth = 5520,
                            .clientHeight = 1800};
        // clang-format off
        std::vector<ControlDef> controls = {
            {&Label1,   Kind::BoxLabel,  120,  120, 3960, 1080, prompt.c_str()},
            {&Command1, Kind::Button,   4260,  120, 1140,  375, ok,     nullptr, {.tabIndex = 1}},
            {&Command2, Kind::Button,   4260,  600, 1140,  375, cancel, nullptr, {.tabIndex = 2}},
            {&Text1,    Kind::TextBox,   120, 1320, 5280,  315, L"",    nullptr, {.tabIndex = 0, .label = &Label1}},
        };
        // clang-format on
        if (!CreateForm(design, std::move(controls), owner)) return false;
        // Placed only after creation, because the clamping needs the real window size, frame
        // included.
        PlaceAt(twips);
        return true;
    }

    Control Label1, Command1, Command2, Text1;
    std::optional<std::wstring> answer;

private:
    // The top-left corner at the point asked for, but the whole window on
    // the screen it falls on.
    void PlaceAt(POINT twips) {
        RECT window{};
        ::GetWindowRect(hwnd(), &window);
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        const POINT at{Px(twips.x), Px(twips.y)};
        MONITORINFO monitor{sizeof monitor};
        ::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        // With a work area from 0 to 1920 and a window 560 wide, a requested x of 1800 gives
        // min(1800, 1360) = 1360. A window wider than the work area keeps its left edge on screen,
        // because the max is applied last.
        const int x = std::max(work.left, std::min<LONG>(at.x, work.right - width));
        const int y = std::max(work.top, std::min<LONG>(at.y, work.bottom - height));
        ::SetWindowPos(hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Confirm() {
        // Stored before the loop ends, so RealInputBox finds it once ShowModal returns IDOK.
        answer = Text1.Text();
        EndModal(IDOK);
    }

    void OnClick(Control& from) override {
        if (from == Command1) {
            Confirm();
        } else if (from == Command2) {
            EndModal(IDCANCEL);
        }
    }

    // The box keeps Enter and Esc for itself: they are OK and Cancel here.
    void OnKeyDown(Control& from, int& keyCode, int) override {
        if (!(from == Text1)) return;
        if (keyCode == VK_RETURN) {
            // The key code is zeroed through the reference, just as OnKeyPress zeroes the matching
            // character.
            keyCode = 0;
            Confirm();
        } else if (keyCode == VK_ESCAPE) {
            keyCode = 0;
            EndModal(IDCANCEL);
        }
    }
    void OnKeyPress(Control& from, wchar_t& key) override {
        // The characters of the keys above: nothing for the box to type.
        if (from == Text1 && (key == L'\r' || key == 0x1B)) key = 0;
    }

    // Esc on a button comes from the dialog manager as the command IDCANCEL.
    void OnMenu(WORD id) override {
        if (id == IDCANCEL) EndModal(IDCANCEL);
        if (id == IDOK) Confirm();
    }
};

std::optional<std::wstring> RealInputBox(HWND owner, const std::wstring& prompt, const std::wstring& title,
                                         POINT twips) {
    InputBoxForm form;
    if (!form.Create(owner, prompt, title, twips)) return std::nullopt;
    // Only Confirm ends the loop with IDOK, so the answer is read only after it has been set.
    if (form.ShowModal() != IDOK) return std::nullopt;
    return form.answer;
}

}  // namespace

// Calls go to RealInputBox unless a test holds an Override.
Seam<InputBoxSignature> InputBox{&RealInputBox};

// ClassName keeps the text for the life of the program, so Create can hand this pointer to the
// window's design.
const wchar_t* InputBoxClass() { return ClassName(L"InputBox"); }

}  // namespace win
