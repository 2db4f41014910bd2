// What every top-level window does: a form shown modal over the viewer, as the
// save dialog and the font dialog are, and desktop changes reaching every control.
#include <windows.h>

#include <commdlg.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "mainwindow/Form1.h"
#include "main_window.h"
#include "viewer/Form2.h"
#include "win/form.h"
#include "win/subclass.h"

using namespace testing_support;

namespace {

// A private message posted to the dialog, so the test's action runs inside the dialog's modal
// loop.
constexpr UINT kShown = WM_APP + 1;

// A small modal form of the test's own: a box and an OK button.
class Dialog : public win::Form {
public:
    // Destroys the window before the members its handling uses are destroyed.
    ~Dialog() override { Destroy(); }

    bool Create(HWND owner) {
        const Design design{.className = L"TolvaneTestDialog",
                            .caption = L"Dialog",
                            .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            .clientWidth = 3000,
                            .clientHeight = 1200};
        std::vector<win::ControlDef> controls = {
            {&Text1, win::Kind::TextBox, 120, 120, 2700, 300},
            {&Command1, win::Kind::Button, 1800, 600, 1000, 375, L"OK"},
        };
        // The dialog is owned by `owner`, which in the fixture is the viewer.
        return CreateForm(design, std::move(controls), owner);
    }

    // Runs `action` once the modal loop runs, then its result is the form's.
    int RunModal(std::function<void(Dialog&)> action) {
        // The action is stored before the post. The post is only handled once ShowModal's loop is
        // pumping, so the action runs with the modal state already in force.
        onShown_ = std::move(action);
        ::PostMessageW(hwnd(), kShown, 0, 0);
        return ShowModal();
    }

    win::Control Text1, Command1;
    bool othersEnabledWhenDestroyed = false;
    std::vector<HWND> others;

private:
    void OnClick(win::Control& from) override {
        // Becomes the value that ShowModal returns.
        if (from == Command1) EndModal(IDOK);
    }
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // Checks onShown_, since kShown could arrive without an action stored.
        if (msg == kShown && onShown_) {
            onShown_(*this);
            return 0;
        }
        if (msg == WM_DESTROY) {
            // Starts from true; the &= makes any window in `others` that is still disabled turn it
            // false. With `others` empty it stays true.
            othersEnabledWhenDestroyed = true;
            for (HWND other : others) othersEnabledWhenDestroyed &= ::IsWindowEnabled(other) != FALSE;
        }
        return Form::HandleMessage(msg, wParam, lParam);
    }
    std::function<void(Dialog&)> onShown_;
};

// Opens the viewer with Command2, activates it and focuses its Text1, then creates the dialog
// owned by the viewer. Tests can then check that activation and focus return there.
class ModalTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form.Command2.Click();
        Pump(50);
        viewer = form.Viewer();
        ASSERT_NE(viewer, nullptr);
        Activate(viewer->hwnd());
        viewer->Text1.SetFocus();
        ASSERT_TRUE(dialog.Create(viewer->hwnd()));
        dialog.others = {form.hwnd(), viewer->hwnd()};
    }
    bool OthersEnabled() const {
        return ::IsWindowEnabled(form.hwnd()) && ::IsWindowEnabled(viewer->hwnd());
    }
    tolvane::Form2* viewer = nullptr;
    Dialog dialog;
};

TEST_F(ModalTest, NothingElseTakesInputExitIsUnreachableAndAllComesBack) {
    const int result = dialog.RunModal([&](Dialog& d) {
        EXPECT_FALSE(::IsWindowEnabled(form.hwnd()));
        EXPECT_FALSE(::IsWindowEnabled(viewer->hwnd()));
        EXPECT_TRUE(::IsWindowEnabled(d.hwnd()));
        // "退出" clicked for real, and both windows told to close: nothing goes.
        const RECT exit = RectInParent(form.Command7.hwnd());
        // Clicks the centre of the exit button, in the main window's client coordinates.
        ClickAt(form.hwnd(), {(exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2});
        ::SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);
        ::SendMessageW(viewer->hwnd(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(::IsWindow(form.hwnd()));
        EXPECT_TRUE(::IsWindow(viewer->hwnd()));
        EXPECT_TRUE(::IsWindow(d.hwnd()));
        // The user presses OK.
        Activate(d.hwnd());
        d.Command1.SetFocus();
        // Enter on the focused OK button ends the loop with IDOK.
        PressKeys({VK_RETURN});
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(::IsWindow(dialog.hwnd()));
    EXPECT_TRUE(dialog.othersEnabledWhenDestroyed);
    EXPECT_TRUE(OthersEnabled());
    // Activation and focus go back to the viewer and to the box focused before the dialog ran.
    EXPECT_EQ(::GetActiveWindow(), viewer->hwnd());
    EXPECT_EQ(::GetFocus(), viewer->Text1.hwnd());
    // No quit was posted, despite the click on 退出 and the WM_CLOSE messages.
    EXPECT_FALSE(TakeQuit());
}

// A message box and a colour dialog, each owned by the modal dialog and opened and closed inside
// its loop. Closing them re-enables the dialog but must not re-enable the windows the dialog
// disabled.
TEST_F(ModalTest, AMessageBoxAndAColourDialogInsideKeepTheOthersDisabled) {
    const int result = dialog.RunModal([&](Dialog& d) {
        {
            DialogAnswer ok(IDOK);
            EXPECT_EQ(::MessageBoxW(d.hwnd(), L"提示", L"Tolvane提示", MB_OK), IDOK);
        }
        EXPECT_TRUE(::IsWindowEnabled(d.hwnd()));
        EXPECT_FALSE(OthersEnabled());
        {
            DialogAnswer cancel(IDCANCEL);
            COLORREF custom[16] = {};
            // The aggregate sets lStructSize. lpCustColors must point to 16 colours. ChooseColorW
            // returns FALSE when cancelled.
            CHOOSECOLORW choose{sizeof choose};
            choose.hwndOwner = d.hwnd();
            choose.lpCustColors = custom;
            EXPECT_FALSE(::ChooseColorW(&choose));
        }
        EXPECT_TRUE(::IsWindowEnabled(d.hwnd()));
        EXPECT_FALSE(OthersEnabled());
        // Any integer passed to EndModal is what RunModal returns.
        d.EndModal(5);
    });
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(OthersEnabled());
    EXPECT_EQ(::GetActiveWindow(), viewer->hwnd());
}

TEST_F(ModalTest, TheCloseBoxEndsItWithoutAResult) {
    // Closing from the system menu ends the loop with kClosed rather than a button's result.
    const int result = dialog.RunModal([](Dialog& d) { ::SendMessageW(d.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(result, win::Form::kClosed);
    EXPECT_TRUE(dialog.othersEnabledWhenDestroyed);
    EXPECT_TRUE(OthersEnabled());
}

TEST_F(ModalTest, ToldToEndTheProgramItGivesWayAndTheQuitIsKept) {
    // A quit inside the modal loop ends it with kClosed. The WM_QUIT, with its exit code 3, is
    // left in the queue for the outer loop.
    EXPECT_EQ(dialog.RunModal([](Dialog&) { ::PostQuitMessage(3); }), win::Form::kClosed);
    EXPECT_FALSE(::IsWindow(dialog.hwnd()));
    EXPECT_TRUE(OthersEnabled());
    MSG quit{};
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3u);

    // "结束整个程序" while a dialog runs: every window goes, the loop too.
    Dialog second;
    ASSERT_TRUE(second.Create(viewer->hwnd()));
    // Ending the program from inside a dialog destroys every window and posts the quit.
    EXPECT_EQ(second.RunModal([](Dialog&) { win::EndProgram(); }), win::Form::kClosed);
    EXPECT_FALSE(::IsWindow(form.hwnd()));
    EXPECT_EQ(form.Viewer(), nullptr);
    EXPECT_TRUE(TakeQuit());
}

// Counts the messages a window is sent.
class MessageCounter : public win::MessageHook {
public:
    // The Subclass routes the window's messages to OnHookedMessage. subclass_ is declared after
    // counts_, so it is destroyed first and the hook is removed before the map goes.
    explicit MessageCounter(HWND hwnd) : subclass_(hwnd, *this) {}
    // Avoids operator[], which would insert a zero entry from a const method.
    int count(UINT msg) const { return counts_.count(msg) ? counts_.at(msg) : 0; }

private:
    LRESULT OnHookedMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, const win::NextHook& next) override {
        ++counts_[msg];
        // Passes every message on, so the control still behaves as usual.
        return next(msg, wParam, lParam);
    }
    std::map<UINT, int> counts_;
    win::Subclass subclass_;
};

// Sends each desktop change to the main window and expects each control to get it exactly once.
// This holds both for a control directly on the window and for one nested in a page frame.
TEST_F(MainWindowTest, DesktopChangesReachEveryControlOnce) {
    // A control on the window itself, and one on a page.
    MessageCounter exit(form.Command7.hwnd());
    MessageCounter listing(form.Text9.hwnd());
    for (UINT msg : {WM_SYSCOLORCHANGE, WM_THEMECHANGED, WM_SETTINGCHANGE}) {
        ::SendMessageW(form.hwnd(), msg, 0, 0);
        EXPECT_EQ(exit.count(msg), 1) << msg;
        EXPECT_EQ(listing.count(msg), 1) << msg;
    }
}

}  // namespace
