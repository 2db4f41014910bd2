// A form of a test's own, what a test reads of the toolkit's input box, and
// windows the platform refuses to make.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/form.h"

namespace testing_support {

// A plain captioned form with the controls of `table` (none by default), 4800
// × 3600 twips inside a fixed border unless told otherwise, hidden until
// shown. Tests derive from it to keep controls as members or to see messages
// (and call Destroy() first in their own destructor, as every window's class does).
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

// While it lives, the windows of the class `className` this thread asks for
// are not made: the platform refuses them (a CBT hook vetoes each), as it
// does when the system has no window handles left. One at a time.
class RefusedWindows {
public:
    explicit RefusedWindows(std::wstring className);
    ~RefusedWindows();
    RefusedWindows(const RefusedWindows&) = delete;
    RefusedWindows& operator=(const RefusedWindows&) = delete;

    // How many were refused so far.
    int refused() const { return refused_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    std::wstring className_;
    HHOOK hook_ = nullptr;
    int refused_ = 0;
};

}  // namespace testing_support
