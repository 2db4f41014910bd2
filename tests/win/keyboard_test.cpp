// Keys as a user presses them, through the program's own message loop: Esc,
// Tab and Shift+Tab in every multi-line box of every window, and Enter on a
// button that has the focus.
#include <gtest/gtest.h>

#include <string>

#include "about/GuanYu1.h"
#include "mainwindow/Form1.h"
#include "main_window.h"
#include "viewer/Form2.h"

using namespace testing_support;

namespace {

// Every test here starts from the main window given by MainWindowTest, made the active window so
// that the keys pressed for real reach it rather than some other window.
class KeyboardTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Activate(form.hwnd());
    }
    // Puts the focus into `box` through the keyboard's own path.
    static void FocusOn(const win::Control& box) {
        // SetFocus, then a short pump so the focus messages are handled before the check; a failed
        // ASSERT here ends only FocusOn, and the calling test goes on.
        box.SetFocus();
        Pump(20);
        ASSERT_EQ(::GetFocus(), box.hwnd());
    }
};

TEST_F(KeyboardTest, EscInTheMainWindowsMultiLineBoxesClosesNothing) {
    // Each option button brings up a page holding a multi-line box and a button beside it; all
    // three must survive Esc.
    struct Page {
        win::Control* button;
        win::Control* page;
        win::Control* box;
        win::Control* query;
    };
    const Page pages[] = {
        {&form.Option1, &form.Frame2, &form.Text9, &form.Command4},
        {&form.Option2, &form.Frame1, &form.Text2, &form.Command1},
        {&form.Option4, &form.Frame4, &form.Text7, &form.Command6},
    };
    // Each round clicks the option so its page is the one shown, puts the focus in its box and
    // presses Esc; the page, its button and the window must still be there, the box's text
    // unchanged and the focus still in it.
    for (const Page& p : pages) {
        SCOPED_TRACE(p.button->Text());
        p.button->Click();
        FocusOn(*p.box);
        const std::wstring text = p.box->Text();
        PressKeys({VK_ESCAPE});
        EXPECT_TRUE(::IsWindow(p.page->hwnd()));
        EXPECT_TRUE(::IsWindowVisible(p.page->hwnd()));
        EXPECT_TRUE(::IsWindow(p.query->hwnd()));
        EXPECT_TRUE(::IsWindowVisible(form.hwnd()));
        EXPECT_EQ(p.box->Text(), text);
        EXPECT_EQ(::GetFocus(), p.box->hwnd());
    }
    // Esc posted no quit either.
    EXPECT_FALSE(TakeQuit());
}

TEST_F(KeyboardTest, TabAndShiftTabLeaveTheMainWindowsMultiLineBoxes) {
    struct Case {
        win::Control* button;
        win::Control* box;
        win::Control* next;
        win::Control* previous;
    };
    // Text9 lies over List1, which Tab passes by; Option6 is not the chosen
    // option of its group, so Shift+Tab reaches Option5.
    const Case cases[] = {
        {&form.Option1, &form.Text9, &form.Command2, &form.Option5},
        {&form.Option2, &form.Text2, &form.Text1, &form.Command1},
        {&form.Option4, &form.Text7, &form.Text1, &form.Command6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->Text());
        c.button->Click();
        const std::wstring text = c.box->Text();
        // The focus is put back in the box before each key, since Tab has just moved it out.
        FocusOn(*c.box);
        PressKeys({VK_TAB});
        EXPECT_EQ(::GetFocus(), c.next->hwnd()) << TextOf(::GetFocus());
        FocusOn(*c.box);
        PressKeys({VK_SHIFT, VK_TAB});
        EXPECT_EQ(::GetFocus(), c.previous->hwnd()) << TextOf(::GetFocus());
        EXPECT_EQ(c.box->Text(), text);  // no tab typed into the box
    }
}

TEST_F(KeyboardTest, TheListTakesTheFocusOnlyWhenItIsTheViewShown) {
    // Option6 makes List1 the view shown, so it sits in the Tab order right after Option6 and
    // before Command2.
    form.Option6.Click();
    FocusOn(form.Option6);
    PressKeys({VK_TAB});
    EXPECT_EQ(::GetFocus(), form.List1.hwnd());
    PressKeys({VK_TAB});
    EXPECT_EQ(::GetFocus(), form.Command2.hwnd());
}

TEST_F(KeyboardTest, TabGoesRoundTheWholeWindowAndBack) {
    std::vector<HWND> forward;
    FocusOn(form.Option1);
    // The focus is recorded before each of the 12 presses, so the twelfth press, from Command3,
    // has to bring it back round to Option1.
    for (int i = 0; i < 12; ++i) {
        forward.push_back(::GetFocus());
        PressKeys({VK_TAB});
    }
    const std::vector<HWND> expected = {form.Option1.hwnd(), form.Text4.hwnd(), form.Command4.hwnd(),
                                        form.Text5.hwnd(),   form.Option5.hwnd(), form.Text9.hwnd(),
                                        form.Command2.hwnd(), form.Text1.hwnd(), form.Command5.hwnd(),
                                        form.Text8.hwnd(),   form.Command7.hwnd(), form.Command3.hwnd()};
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(::GetFocus(), form.Option1.hwnd());  // round again
    // Walking the expected order backwards from Option1: the first Shift+Tab goes to Command3 and
    // the last lands on Option1 again.
    for (auto hwnd = expected.rbegin(); hwnd != expected.rend(); ++hwnd) {
        PressKeys({VK_SHIFT, VK_TAB});
        EXPECT_EQ(::GetFocus(), *hwnd) << TextOf(*hwnd);
    }
}

TEST_F(KeyboardTest, EnterPressesTheButtonThatHasTheFocus) {
    form.Option4.Click();
    FocusOn(form.Command6);
    PressKeys({VK_RETURN});
    // Enter ran Command6's handler, which shows in the text it leaves in Label6.
    EXPECT_EQ(form.Label6.Text(), L"您还没输入手机号码...");
}

TEST_F(KeyboardTest, TheViewersBoxesKeepItOpenAndTakeNoTab) {
    // Command2 opens the viewer; the pump lets it be created before form.Viewer() is asked for it.
    form.Command2.Click();
    Pump(50);
    tolvane::Form2* viewer = form.Viewer();
    ASSERT_NE(viewer, nullptr);
    Activate(viewer->hwnd());
    viewer->Text1.SetText(L"ipconfig");
    for (win::Control* box : {&viewer->Text1, &viewer->Text2}) {
        if (box == &viewer->Text2) {
            ::SendMessageW(viewer->hwnd(), WM_COMMAND, MAKEWPARAM(viewer->sdasde.id(), 0), 0);  // wrap off
        }
        SCOPED_TRACE(box == &viewer->Text1 ? "Text1" : "Text2");
        FocusOn(*box);
        PressKeys({VK_ESCAPE});
        // The same viewer object: Esc neither closed it nor made a new one.
        ASSERT_EQ(form.Viewer(), viewer);
        EXPECT_TRUE(::IsWindowVisible(viewer->hwnd()));
        // The box is the viewer's one control: Tab and Shift+Tab stay in it, typing nothing.
        PressKeys({VK_TAB});
        PressKeys({VK_SHIFT, VK_TAB});
        EXPECT_EQ(::GetFocus(), box->hwnd());
        EXPECT_EQ(box->Text(), L"ipconfig");
    }
}

TEST_F(KeyboardTest, TheAboutBoxesKeepItOpenAndTabGoesRoundThem) {
    form.Command3.Click();
    Pump(50);
    tolvane::GuanYu1* about = form.AboutBox();
    ASSERT_NE(about, nullptr);
    Activate(about->hwnd());
    const win::Control* boxes[] = {&about->Text3, &about->Text1, &about->Text2};
    // The boxes are listed in the about box's Tab order. For i = 2 (Text2), Tab goes to Text3
    // (index 0), one Shift+Tab comes back to Text2 and a second reaches Text1, index (2 + 2) % 3 =
    // 1.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        FocusOn(*boxes[i]);
        PressKeys({VK_ESCAPE});
        ASSERT_EQ(form.AboutBox(), about);
        EXPECT_TRUE(::IsWindowVisible(about->hwnd()));
        PressKeys({VK_TAB});
        EXPECT_EQ(::GetFocus(), boxes[(i + 1) % 3]->hwnd());
        PressKeys({VK_SHIFT, VK_TAB});
        PressKeys({VK_SHIFT, VK_TAB});
        EXPECT_EQ(::GetFocus(), boxes[(i + 2) % 3]->hwnd());
    }
}

}  // namespace
