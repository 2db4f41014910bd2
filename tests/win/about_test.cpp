// The About box, created for real from the main window.
#include <gtest/gtest.h>

#include <climits>

#include "about/GuanYu1.h"
#include "mainwindow/Form1.h"
#include "resources/resource.h"
#include "main_window.h"
#include "win/dpi.h"
#include "win/handles.h"

using namespace testing_support;
using tolvane::Form1;
using tolvane::GuanYu1;

namespace {

class AboutTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form.Command3.Click();
        Pump(50);
        ASSERT_NE(form.AboutBox(), nullptr);
        about = form.AboutBox();
    }
    RECT WindowRect() const {
        RECT rect{};
        ::GetWindowRect(about->hwnd(), &rect);
        return rect;
    }
    POINT CentreOf(const win::Control& control) const {
        const RECT rect = RectInParent(control.hwnd());
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    GuanYu1* about = nullptr;
};

TEST_F(AboutTest, GeometryIsExactly4575By4815Twips) {
    const UINT dpi = win::SystemDpi();
    ASSERT_EQ(dpi, SessionDpi());
    const RECT rect = WindowRect();
    EXPECT_EQ(rect.right - rect.left, win::TwipsToPixels(4575, dpi));
    EXPECT_EQ(rect.bottom - rect.top, win::TwipsToPixels(4815, dpi));
    EXPECT_EQ(ClientSize(about->hwnd()).cx, win::TwipsToPixels(4575, dpi));
}

// The maker's block is ours: it must show whole in the fonts the system
// really gives (substitutes for 宋体 are taller than 宋体 itself).
TEST_F(AboutTest, GeometryTheMakersTextsShowWholeInTheirBoxes) {
    for (const win::Control* box : {&about->Text1, &about->Text2}) {
        SCOPED_TRACE(box->Text());
        RECT format{};
        ::SendMessageW(box->hwnd(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        win::ClientDC dc(box->hwnd());
        win::Select font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(box->hwnd(), WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc.get(), &metrics);
        const auto lines = static_cast<int>(::SendMessageW(box->hwnd(), EM_GETLINECOUNT, 0, 0));
        EXPECT_LE(lines * metrics.tmHeight, format.bottom - format.top) << lines << " lines";
    }
}

TEST_F(AboutTest, IsABorderlessBoxOwnedByTheMainWindowWithoutATaskbarButton) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(about->hwnd(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(about->hwnd(), GWL_EXSTYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(::GetWindow(about->hwnd(), GW_OWNER), form.hwnd());
    EXPECT_EQ(TextOf(about->hwnd()), L"关于");
}

TEST_F(AboutTest, ShowsTheHeadingVersionAndFeatureSummary) {
    EXPECT_EQ(about->Label1.Text(), L"Tolvane系列软件");
    EXPECT_EQ(about->Label11.Text(), L"Tolvane系列软件");
    EXPECT_EQ(about->Label2.Text(), L"TolvaneIP查询器");
    EXPECT_EQ(about->Label10.Text(), L"版本(2.0)");
    EXPECT_EQ(about->Label3.Text(), L"确定");
    EXPECT_EQ(about->Text3.Text(),
              L"功能简介：\r\n"
              L"2.0能查询自己计算机外网IP地址，IP所在地，还可\r\n"
              L"以查看网卡所有IP信息，也有 查看cmd ipconfig 信\r\n"
              L"息的快捷按钮，方便快捷，还可以查看其他IP或者域\r\n"
              L"名的所在地，新增手机号码归属地查询！还增加可修改计算机名字的小功能！\r\n");
    // The shadow lies 15 twips right of and 30 below the heading, and under it.
    const RECT heading = RectInParent(about->Label1.hwnd());
    const RECT shadow = RectInParent(about->Label11.hwnd());
    EXPECT_EQ(shadow.left - heading.left, about->Px(135) - about->Px(120));
    EXPECT_EQ(shadow.top - heading.top, about->Px(390) - about->Px(360));
    EXPECT_EQ(::GetWindow(about->Label1.hwnd(), GW_HWNDNEXT), about->Label11.hwnd());
    for (const win::Control* box : {&about->Text1, &about->Text2, &about->Text3}) {
        EXPECT_TRUE(::GetWindowLongW(box->hwnd(), GWL_STYLE) & ES_READONLY);
    }
}

TEST_F(AboutTest, LinksAndOkShowTheHandAndTheirTips) {
    HCURSOR hand = ::LoadCursorW(win::Instance(), MAKEINTRESOURCEW(IDC_HAND_POINTER));
    ASSERT_NE(hand, nullptr);
    for (const win::Control* label : {&about->Label4, &about->Label8, &about->Label7, &about->Label3}) {
        ::SendMessageW(label->hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label->hwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), hand) << label->Text();
    }
    EXPECT_EQ(about->Tooltip(about->Label3), L"点击关闭当前窗口");
    EXPECT_EQ(about->Tooltip(about->Label4), L"点击打开网页");
    EXPECT_EQ(about->Tooltip(about->Label8), L"点击打开网页");
    EXPECT_EQ(about->Tooltip(about->Label7), L"点击打开网页");
}

TEST_F(AboutTest, ALinkOpensItsPageThroughExplorerAndTheBoxStaysOpen) {
    std::vector<std::pair<std::wstring, std::wstring>> started;
    win::Seam<win::StartProcessSignature>::Override record(
        win::StartProcess, [&](const std::wstring& program, const std::wstring& line, WORD show) {
            started.emplace_back(program, line);
            EXPECT_EQ(show, SW_SHOWMINIMIZED);
            return win::UniqueHandle{};
        });
    const win::Control* links[] = {&about->Label4, &about->Label8, &about->Label7};
    for (const win::Control* link : links) ClickAt(about->hwnd(), CentreOf(*link));
    ASSERT_EQ(started.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(started[i].second, std::wstring(L"explorer.exe ") + GuanYu1::PageOf(i));
        EXPECT_EQ(started[i].first.substr(started[i].first.size() - 13), L"\\explorer.exe");
        EXPECT_EQ(std::wstring(GuanYu1::PageOf(i)).rfind(L"https://", 0), 0u);
    }
    EXPECT_TRUE(::IsWindow(about->hwnd()));
}

// An index that names no link gives no page, not whatever lies beyond the table.
TEST(AboutPages, AnIndexOutsideTheLinksGivesNoPage) {
    for (const int index : {-1, 3, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        ASSERT_NE(GuanYu1::PageOf(index), nullptr);
        EXPECT_EQ(std::wstring(GuanYu1::PageOf(index)), L"");
    }
}

TEST_F(AboutTest, ALabelActsOnAPressAndAReleaseOverItNotOnThePress) {
    int started = 0;
    win::Seam<win::StartProcessSignature>::Override record(
        win::StartProcess, [&](const std::wstring&, const std::wstring&, WORD) {
            ++started;
            return win::UniqueHandle{};
        });
    // Pressed, then slid off before the release: nothing happens. The
    // pointer goes through the program's loop as posted input (under Wine a
    // real pointer pressed on a window can jump back to where it was pressed).
    for (const win::Control* label : {&about->Label4, &about->Label3}) {
        const RECT rect = RectInParent(label->hwnd());
        const LPARAM inside = MAKELPARAM(5, 5);
        const LPARAM off = MAKELPARAM(rect.right - rect.left + 40, 5);
        ::PostMessageW(label->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, inside);
        Pump(30);
        EXPECT_EQ(::GetCapture(), label->hwnd());
        ::PostMessageW(label->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, off);
        ::PostMessageW(label->hwnd(), WM_LBUTTONUP, 0, off);
        Pump(30);
    }
    EXPECT_EQ(started, 0);
    ASSERT_TRUE(::IsWindow(about->hwnd()));
    EXPECT_EQ(::GetCapture(), nullptr);

    // Pressed and released over it, for real: it acts once, on the release.
    PressLeft(about->hwnd(), CentreOf(about->Label4));
    EXPECT_EQ(started, 0);
    ReleaseLeft();
    EXPECT_EQ(started, 1);
    HWND box = about->hwnd();
    PressLeft(box, CentreOf(about->Label3));
    EXPECT_TRUE(::IsWindow(box));
    ReleaseLeft();
    EXPECT_FALSE(::IsWindow(box));
}

TEST_F(AboutTest, OkClosesTheBox) {
    HWND box = about->hwnd();
    ClickAt(box, CentreOf(about->Label3));
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_EQ(form.AboutBox(), nullptr);
    EXPECT_TRUE(::IsWindow(form.hwnd()));
}

// Sent as the box receives them: under Wine, real pointer input echoes a move
// of a captured window back as a pointer move, which Windows does not do.
void Mouse(HWND hwnd, UINT msg, WPARAM buttons, POINT at) {
    ::SendMessageW(hwnd, msg, buttons, MAKELPARAM(at.x, at.y));
}

TEST_F(AboutTest, DraggingTheFreeSurfaceWithTheLeftButtonMovesTheBox) {
    HWND box = about->hwnd();
    const RECT before = WindowRect();
    // By the title strip: the pressed point follows the pointer.
    Mouse(box, WM_LBUTTONDOWN, MK_LBUTTON, {40, 5});
    EXPECT_EQ(about->DragStartX, about->Twips(40));
    EXPECT_EQ(about->DragStartY, about->Twips(5));
    Mouse(box, WM_MOUSEMOVE, MK_LBUTTON, {70, 25});
    RECT after = WindowRect();
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    // The pointer over the pressed point again: the box stays.
    Mouse(box, WM_MOUSEMOVE, MK_LBUTTON, {40, 5});
    EXPECT_EQ(WindowRect().left, after.left);
    Mouse(box, WM_LBUTTONUP, 0, {40, 5});

    // By a free point of the body, with another button held as well.
    const RECT moved = WindowRect();
    const POINT body{about->Px(4400), about->Px(3500)};
    Mouse(box, WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, body);
    Mouse(box, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, {body.x - 25, body.y - 10});
    Mouse(box, WM_LBUTTONUP, MK_RBUTTON, {body.x - 25, body.y - 10});
    after = WindowRect();
    EXPECT_EQ(after.left - moved.left, -25);
    EXPECT_EQ(after.top - moved.top, -10);

    // Moving without the left button does nothing.
    Mouse(box, WM_MOUSEMOVE, 0, {body.x + 50, body.y + 50});
    EXPECT_EQ(WindowRect().left, after.left);
}

TEST_F(AboutTest, NeitherTheRightButtonNorAPressOnALabelDrags) {
    const RECT before = WindowRect();
    Mouse(about->hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, {40, 5});
    Mouse(about->hwnd(), WM_MOUSEMOVE, MK_RBUTTON, {80, 45});
    Mouse(about->hwnd(), WM_RBUTTONUP, 0, {80, 45});
    EXPECT_EQ(about->DragStartX, 0);
    RECT after = WindowRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);

    // A real press on a label goes to the label, not to the box.
    const POINT onLabel = CentreOf(about->Label2);
    PressLeft(about->hwnd(), onLabel);
    MovePointer(about->hwnd(), {onLabel.x + 30, onLabel.y + 30});
    // ... nor when the pointer, the button still held, goes on over the free surface.
    Mouse(about->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, {about->Px(4400), about->Px(3500)});
    ReleaseLeft();
    after = WindowRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

}  // namespace
