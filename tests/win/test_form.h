// A form of a test's own, and what a test reads of the toolkit's input box.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/form.h"

namespace testing_support {

// A plain captioned form with the controls of `table` (none by default), 4800
// × 3600 twips inside a fixed border unless told otherwise, hidden until
// shown. Tests derive from it to keep controls as members or to see messages.
class TestForm : public win::Form {
public:
    static constexpr DWORD kFixed = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    ~TestForm() override { Destroy(); }
    bool Create(std::vector<win::ControlDef> table = {}, const wchar_t* className = L"WinTestForm",
                DWORD style = kFixed);
};

// The captions of the input box's buttons, as it shows them when asked over
// `owner` (then closed, unanswered).
std::vector<std::wstring> InputBoxButtons(HWND owner);

}  // namespace testing_support
