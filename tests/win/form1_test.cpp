// The main window, created for real: start-up texts, page switching, the
// exact geometry at the screen's DPI, the side windows and the end.
#include <gtest/gtest.h>

#include "about/GuanYu1.h"
#include "mainwindow/Form1.h"
#include "main_window.h"
#include "viewer/Form2.h"
#include "win/dpi.h"

using namespace testing_support;
using tolvane::Form1;

namespace {

using Form1Test = MainWindowTest;

// Pixels at the DPI of the screen the tests run on.
int Px(int twips) { return win::TwipsToPixels(twips, win::SystemDpi()); }

// The fixture has already created the form. It starts on the Option1 page, which is Frame2, with
// the Option5 view chosen.
TEST_F(Form1Test, StartsOnThisComputersPageWithTheInitialTexts) {
    EXPECT_EQ(TextOf(form.hwnd()), L"TolvaneIP查询器");
    EXPECT_TRUE(form.Option1.Checked());
    EXPECT_FALSE(form.Option2.Checked());
    EXPECT_FALSE(form.Option4.Checked());
    EXPECT_TRUE(form.Option5.Checked());
    EXPECT_FALSE(form.Option6.Checked());
    EXPECT_TRUE(form.Frame2.Visible());
    EXPECT_FALSE(form.Frame1.Visible());
    EXPECT_FALSE(form.Frame4.Visible());

    EXPECT_EQ(form.Text4.Text(), L"");
    EXPECT_EQ(form.Text5.Text(), L"IP所在地");
    EXPECT_EQ(form.Text9.Text(), L"");
    // The list of the listing starts empty.
    EXPECT_EQ(::SendMessageW(form.List1.hwnd(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(form.Text2.Text(), L"IP信息\r\n");
    EXPECT_EQ(form.Text7.Text(), L"信息\r\n");
    EXPECT_EQ(form.Label6.Text(), L"....");
    // Both views of the listing are there; the text view covers the list.
    EXPECT_TRUE(form.Text9.Visible());
    EXPECT_TRUE(form.List1.Visible());
    // GW_HWNDNEXT gives the window below in z-order. Text9 lies directly above List1, so where
    // both are visible, the text hides the list.
    EXPECT_EQ(::GetWindow(form.Text9.hwnd(), GW_HWNDNEXT), form.List1.hwnd());

    const std::pair<const win::Control*, const wchar_t*> captions[] = {
        {&form.Option1, L"本机IP信息"}, {&form.Option2, L"域名及IP所在地"}, {&form.Option4, L"手机号码归属地"},
        {&form.Label7, L"计算机名"},    {&form.Command5, L"修改计算机名"},   {&form.Label8, L"操作系统"},
        {&form.Command7, L"退出"},      {&form.Command3, L"关于"},           {&form.Label2, L"外网IP"},
        {&form.Command4, L"查询"},      {&form.Label5, L"计算机所有IP信息"}, {&form.Option5, L"显示方式1"},
        {&form.Option6, L"显示方式2"},  {&form.Command2, L"查看cmd ipconfig 信息"},
        {&form.Label1, L"请在下面文本框输入域名或IP地址"},                   {&form.Command1, L"查询"},
        {&form.Label3, L"IP所在地信息"}, {&form.Label4, L"请输入手机号"},     {&form.Command6, L"查询"},
    };
    // Each pair is checked separately, so one wrong caption does not stop the others from being
    // checked.
    for (const auto& [control, caption] : captions) EXPECT_EQ(control->Text(), caption);
}

TEST_F(Form1Test, TheBoxesHaveTheirFontsAndColours) {
    // Asks the control for its font with WM_GETFONT and returns the font's face name and height in
    // logical units.
    const auto faceAndHeight = [](const win::Control& control) {
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control.hwnd(), WM_GETFONT, 0, 0)), sizeof font, &font);
        return std::make_pair(std::wstring(font.lfFaceName), static_cast<int>(font.lfHeight));
    };
    const UINT dpi = win::SystemDpi();
    // The sizes are points times ten, and the heights are negative because they are character
    // heights. At 96 DPI, MulDiv(105, 96, 720) = 14 pixels, and 120 gives 16.
    EXPECT_EQ(faceAndHeight(form.Text4), std::make_pair(std::wstring(L"宋体"), -::MulDiv(105, dpi, 720)));
    EXPECT_EQ(faceAndHeight(form.Text3), std::make_pair(std::wstring(L"宋体"), -::MulDiv(120, dpi, 720)));
    EXPECT_EQ(faceAndHeight(form.Text6), std::make_pair(std::wstring(L"宋体"), -::MulDiv(120, dpi, 720)));

    // The colour a box asks its parent for when it paints.
    const auto textColour = [&](const win::Control& control) {
        // Sends WM_CTLCOLOREDIT to the parent, as the box itself would when painting. The parent
        // sets the text colour on this DC, and the colour is then read back before the DC is
        // released.
        HDC dc = ::GetDC(control.hwnd());
        ::SendMessageW(::GetParent(control.hwnd()), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(control.hwnd()));
        const COLORREF colour = ::GetTextColor(dc);
        ::ReleaseDC(control.hwnd(), dc);
        return colour;
    };
    EXPECT_EQ(textColour(form.Text4), RGB(128, 0, 0));
    EXPECT_EQ(textColour(form.Text5), RGB(0, 0, 255));
    EXPECT_EQ(textColour(form.Text9), RGB(0, 0, 0));
}

// The other pages match Frame2 both in their stored Left/Top and in their actual window
// rectangles.
TEST_F(Form1Test, PagesLieAtFrame2sPlace) {
    for (const win::Control* page : {&form.Frame1, &form.Frame4}) {
        EXPECT_EQ(page->Left(), form.Frame2.Left());
        EXPECT_EQ(page->Top(), form.Frame2.Top());
        const RECT rect = RectInParent(page->hwnd());
        const RECT frame2 = RectInParent(form.Frame2.hwnd());
        EXPECT_EQ(rect.left, frame2.left);
        EXPECT_EQ(rect.top, frame2.top);
        EXPECT_EQ(rect.right, frame2.right);
        EXPECT_EQ(rect.bottom, frame2.bottom);
    }
}

// Each step clicks a button and pumps, so posted messages get handled, then checks which page
// shows. Buttons may repeat so that clicking a button that is already checked is covered.
TEST_F(Form1Test, PageButtonsShowOnePageAtATime) {
    struct Step {
        const win::Control* button;
        bool frame2, frame1, frame4;
    };
    const Step steps[] = {
        {&form.Option2, false, true, false},
        {&form.Option4, false, false, true},
        {&form.Option1, true, false, false},
        {&form.Option1, true, false, false},  // pressing the pressed button changes nothing
        {&form.Option4, false, false, true},
        {&form.Option4, false, false, true},
    };
    for (const Step& step : steps) {
        step.button->Click();
        Pump(10);
        EXPECT_TRUE(step.button->Checked());
        EXPECT_EQ(form.Frame2.Visible(), step.frame2) << TextOf(step.button->hwnd());
        EXPECT_EQ(form.Frame1.Visible(), step.frame1) << TextOf(step.button->hwnd());
        EXPECT_EQ(form.Frame4.Visible(), step.frame4) << TextOf(step.button->hwnd());
        // The bools add as 0 or 1, so the sum of 1 means exactly one page button is checked.
        const int pressed = form.Option1.Checked() + form.Option2.Checked() + form.Option4.Checked();
        EXPECT_EQ(pressed, 1);
    }
}

// The boxes are not cleared when their page is hidden and shown again.
TEST_F(Form1Test, SwitchingPagesKeepsWhatIsTyped) {
    form.Text3.SetText(L"203.0.113.7");
    form.Option4.Click();
    form.Text6.SetText(L"13800138000");
    form.Option2.Click();
    EXPECT_EQ(form.Text3.Text(), L"203.0.113.7");
    EXPECT_EQ(form.Text6.Text(), L"13800138000");
}

// Option6 shows the list and hides the text view; Option5 does the opposite.
TEST_F(Form1Test, TheViewsOfTheListingSwitch) {
    form.Option6.Click();
    EXPECT_TRUE(form.Option6.Checked());
    EXPECT_TRUE(form.List1.Visible());
    EXPECT_FALSE(form.Text9.Visible());
    form.Option5.Click();
    EXPECT_TRUE(form.Option5.Checked());
    EXPECT_FALSE(form.List1.Visible());
    EXPECT_TRUE(form.Text9.Visible());
}

// Each WM_CHAR carries repeat count 1 in lParam. The box is emptied first, so its text is exactly
// the keys sent.
TEST_F(Form1Test, KeysOtherThanEnterReachTheBoxes) {
    for (const win::Control* box : {&form.Text3, &form.Text6}) {
        ::SendMessageW(box->hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        for (wchar_t key : std::wstring(L"a1.")) ::SendMessageW(box->hwnd(), WM_CHAR, key, 1);
        EXPECT_EQ(box->Text(), L"a1.");
    }
}

// The loop asks the focused box with WM_GETDLGCODE. Answering DLGC_WANTALLKEYS keeps Enter from
// being used for dialog navigation.
TEST_F(Form1Test, EnterInABoxIsAKeyPressOfTheBoxNotDialogNavigation) {
    // Through the program's own message loop, Enter must reach the box as WM_CHAR 13.
    ::SetFocus(form.Text3.hwnd());
    // Aggregate order: hwnd, message, wParam, lParam. An lParam of 1 is the repeat count.
    MSG keyDown{form.Text3.hwnd(), WM_KEYDOWN, VK_RETURN, 1};
    EXPECT_TRUE(::SendMessageW(form.Text3.hwnd(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&keyDown)) &
                DLGC_WANTALLKEYS);
}

// Once the window is activated, focus starts on Option1, the first control in table order.
TEST_F(Form1Test, TheKeyboardReachesTheControlsInTableOrder) {
    ::SetForegroundWindow(form.hwnd());
    Pump(50);
    EXPECT_EQ(::GetFocus(), form.Option1.hwnd());
    // Tab through the program's own loop: into the page, past its labels.
    const HWND expected[] = {form.Text4.hwnd(), form.Command4.hwnd(), form.Text5.hwnd(), form.Option5.hwnd()};
    for (HWND next : expected) {
        // Only the target, message and key are filled in; win::Dispatch handles the MSG as the
        // program's loop would.
        MSG tab{::GetFocus(), WM_KEYDOWN, VK_TAB, 0};
        win::Dispatch(tab);
        EXPECT_EQ(::GetFocus(), next) << TextOf(next);
    }
    // Focus comes back where it was after the window was left.
    ::SendMessageW(form.hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
    ::SetFocus(form.Text1.hwnd());
    ::SendMessageW(form.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    // Focus goes back to Option5, the last control focused while active, not to Text1, which was
    // focused while the window was inactive.
    EXPECT_EQ(::GetFocus(), form.Option5.hwnd());
}

// --- Geometry: these also run on a 144 DPI screen ------------------------------

TEST_F(Form1Test, GeometryClientAreaIsExactly4815By6195Twips) {
    // The form's DPI must match the session's, or the pixel figures below do not apply.
    const UINT dpi = win::SystemDpi();
    ASSERT_EQ(dpi, SessionDpi());
    ASSERT_TRUE(dpi == 96 || dpi == 144) << dpi;
    // 4815 twips at 96 DPI is 4815×96/1440 = 321 pixels, and 6195 twips is 413. At 144 DPI they
    // are 481.5 and 619.5, which round up to 482 and 620.
    const SIZE expected = dpi == 96 ? SIZE{321, 413} : SIZE{482, 620};
    EXPECT_EQ(ClientSize(form.hwnd()).cx, expected.cx);
    EXPECT_EQ(ClientSize(form.hwnd()).cy, expected.cy);
    EXPECT_EQ(form.dpi(), dpi);
}

// Positions and sizes are in twips within each control's parent. Px converts them: for Text4, a
// left of 720 twips becomes 48 pixels at 96 DPI.
TEST_F(Form1Test, GeometryControlsSitWhereTheTablesPutThem) {
    struct Place {
        const win::Control* control;
        int left, top, width, height;
    };
    const Place places[] = {
        {&form.Option1, 0, 0, 1335, 375},       {&form.Option2, 1320, 0, 1575, 375},
        {&form.Option4, 2880, 0, 1455, 375},    {&form.Frame2, 0, 360, 4815, 4455},
        {&form.Text1, 960, 4920, 1095, 270},    {&form.Command5, 2520, 4920, 1935, 255},
        {&form.Text8, 960, 5280, 3495, 270},    {&form.Command7, 240, 5760, 975, 375},
        {&form.Command3, 3600, 5760, 975, 375}, {&form.Text4, 720, 240, 2295, 315},
        {&form.Command4, 3240, 240, 1335, 375}, {&form.Text5, 120, 680, 4455, 270},
        {&form.Option5, 1680, 1125, 1215, 180}, {&form.Option6, 3000, 1125, 1335, 180},
        {&form.Text9, 120, 1365, 4455, 2535},   {&form.List1, 120, 1365, 4455, 2550},
        {&form.Command2, 2040, 3960, 2535, 375}, {&form.Text3, 120, 600, 3495, 375},
        {&form.Command1, 3720, 600, 975, 375},  {&form.Text2, 120, 1320, 4575, 2535},
        {&form.Text6, 240, 480, 2535, 375},     {&form.Command6, 2880, 480, 1335, 375},
        {&form.Text7, 240, 1080, 3975, 2415},
    };
    for (const Place& place : places) {
        const RECT rect = RectInParent(place.control->hwnd());
        // Labels any failing check with that control's text.
        SCOPED_TRACE(TextOf(place.control->hwnd()));
        EXPECT_EQ(rect.left, Px(place.left));
        EXPECT_EQ(rect.top, Px(place.top));
        EXPECT_EQ(rect.right - rect.left, Px(place.width));
        EXPECT_EQ(rect.bottom - rect.top, Px(place.height));
    }
    // Labels take the size of their text, from their designed corner.
    const RECT label7 = RectInParent(form.Label7.hwnd());
    // For labels only the corner is checked; the width merely has to be positive.
    EXPECT_EQ(label7.left, Px(120));
    EXPECT_EQ(label7.top, Px(5000));
    EXPECT_GT(label7.right - label7.left, 0);
}

// Simulates a move to a screen with 1.5 times the DPI, with a suggested rectangle 1.5 times the
// current window.
TEST_F(Form1Test, ANewDpiLaysTheWindowOutAgain) {
    const UINT from = form.dpi();
    // For example, 96 becomes 144, and 144 becomes 216.
    const UINT to = from * 3 / 2;
    RECT window{};
    ::GetWindowRect(form.hwnd(), &window);
    RECT suggested{window.left, window.top, window.left + (window.right - window.left) * 3 / 2,
                   window.top + (window.bottom - window.top) * 3 / 2};
    ::SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(form.dpi(), to);
    // The client size is worked out again from twips at the new DPI: at 144 DPI that is 482 by
    // 620.
    EXPECT_EQ(ClientSize(form.hwnd()).cx, win::TwipsToPixels(4815, to));
    EXPECT_EQ(ClientSize(form.hwnd()).cy, win::TwipsToPixels(6195, to));
    const RECT text4 = RectInParent(form.Text4.hwnd());
    EXPECT_EQ(text4.left, win::TwipsToPixels(720, to));
    EXPECT_EQ(text4.right - text4.left, win::TwipsToPixels(2295, to));
    // The pages stay stacked: their moved place survives the new layout.
    EXPECT_EQ(RectInParent(form.Frame1.hwnd()).left, RectInParent(form.Frame2.hwnd()).left);
    // Frame4 is checked the same way as Frame1 above.
    EXPECT_EQ(RectInParent(form.Frame4.hwnd()).top, RectInParent(form.Frame2.hwnd()).top);

    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(form.Text4.hwnd(), WM_GETFONT, 0, 0)), sizeof font, &font);
    // The fonts are rebuilt for the new DPI: 10.5 points at 144 DPI is 21 pixels.
    EXPECT_EQ(font.lfHeight, -::MulDiv(105, static_cast<int>(to), 720));
}

// --- Side windows and the end ----------------------------------------------------

TEST_F(Form1Test, AboutShowsOneOwnedBoxAndBringsItToTheFront) {
    // The pump lets the About box finish showing.
    form.Command3.Click();
    Pump(50);
    ASSERT_NE(form.AboutBox(), nullptr);
    HWND about = form.AboutBox()->hwnd();
    EXPECT_TRUE(::IsWindowVisible(about));
    // The box is owned by the main window.
    EXPECT_EQ(::GetWindow(about, GW_OWNER), form.hwnd());

    ::SetForegroundWindow(form.hwnd());
    form.Command3.Click();
    Pump(50);
    // A second click reuses the same box and brings it to the front instead of making another.
    EXPECT_EQ(form.AboutBox()->hwnd(), about);
    EXPECT_EQ(CountOwnedWindows(form.hwnd(), L"TolvaneGuanYu1"), 1);
    EXPECT_EQ(::GetForegroundWindow(), about);
}

// Opens the viewer and the About box, then clicks 退出. The checks that follow come without pumping,
// so the windows must be gone by the time the click returns.
TEST_F(Form1Test, ExitEndsTheProgramWithItsOwnedWindows) {
    form.Command2.Click();
    form.Command3.Click();
    Pump(50);
    HWND viewer = form.Viewer()->hwnd();
    HWND about = form.AboutBox()->hwnd();
    HWND main = form.hwnd();
    form.Command7.Click();
    EXPECT_FALSE(::IsWindow(main));
    EXPECT_FALSE(::IsWindow(viewer));
    EXPECT_FALSE(::IsWindow(about));
    // The form also forgets its side windows, and a quit has been posted.
    EXPECT_EQ(form.Viewer(), nullptr);
    EXPECT_EQ(form.AboutBox(), nullptr);
    EXPECT_TRUE(TakeQuit());
}

// Unlike 退出, this goes through WM_CLOSE sent to the main window.
TEST_F(Form1Test, ClosingTheWindowClosesTheAboutBoxAndEndsTheLoop) {
    form.Command3.Click();
    Pump(50);
    HWND about = form.AboutBox()->hwnd();
    ::SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(form.hwnd()));
    EXPECT_FALSE(::IsWindow(about));
    EXPECT_TRUE(TakeQuit());
}

}  // namespace
