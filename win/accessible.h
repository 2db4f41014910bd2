// What a screen reader hears of a control. The platform gives every window
// an accessible object of its own kind (an edit, a button, a list...) and
// names an edit, a list or a combo box after the label right before it in
// z-order. A control that has no such label, or whose label is not the window
// right before it, answers WM_GETOBJECT with the platform's object for it,
// some of whose answers are changed: its name, its role, its state.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <string_view>

namespace win {

// IID_IAccessible. mingw-w64's import library resolves the symbol of that
// name to another value, so it is spelt out here.
inline constexpr GUID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The name a control takes from its label's text, as a reader reads the
// label: without the mnemonic's ampersand ("&&" is an ampersand), without
// blanks around it and without a colon (':' or '：') at its end.
std::wstring NameFromLabel(std::wstring_view text);

// The answers a control's object gives in place of the platform's.
struct AccessibleTraits {
    std::wstring name;     // empty: the platform's
    LONG role = 0;         // 0: the platform's
    bool pageTab = false;  // a tab of pages: selectable, and selected while checked (BM_GETCHECK)
};

// The answer to WM_GETOBJECT for `hwnd`: for its client area, the platform's
// object with `traits` laid over it; 0 for another object, or when the
// platform's object cannot be made (the window's own procedure answers then).
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, AccessibleTraits traits);

}  // namespace win
