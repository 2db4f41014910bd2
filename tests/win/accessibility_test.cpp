// Every window read as a screen reader reads it, inside the program: each
// control that Tab reaches answers with the name a sighted user reads beside
// it, the page buttons are page tabs, the picker's parts say what they are,
// and a result arriving in a box is told as a change of its value.
#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "about/GuanYu1.h"
#include "main_window.h"
#include "mainwindow/Form1.h"
#include "reader.h"
#include "stand_in.h"
#include "viewer/Form2.h"
#include "viewer/Form3.h"
#include "viewer/Form4.h"

using namespace testing_support;

namespace {

struct Expected {
    std::wstring window;
    std::wstring control;
    HWND hwnd;
    std::wstring name;
    LONG role = 0;  // 0: the platform's, not checked
};

template <class Form>
Form& FormOf(HWND window) {
    return *dynamic_cast<Form*>(win::Window::FromHandle(window));
}

// The picker's parts as a reader hears them, the field by its host's label.
void AddPicker(std::vector<Expected>& rows, const std::wstring& window, const std::wstring& control,
               const tolvane::ucPickBox& picker, const std::wstring& field, const std::wstring& pick) {
    rows.push_back({window, control + L".txtResult", picker.txtResult.hwnd(), field});
    rows.push_back({window, control + L".cmdPick", picker.cmdPick.hwnd(), pick});
    rows.push_back({window, control + L".pbPick", picker.pbPick.hwnd(), pick, ROLE_SYSTEM_PUSHBUTTON});
    rows.push_back({window, control + L".cmdDrop", picker.cmdDrop.hwnd(), L"查看选定的文件"});
    rows.push_back({window, control + L".pbDrop", picker.pbDrop.hwnd(), L"查看选定的文件", ROLE_SYSTEM_PUSHBUTTON});
    rows.push_back({window, control + L".cmbMultiSel", picker.cmbMultiSel.hwnd(), L"选定的文件"});
}

// Each row read twice: as a reader asks (AccessibleObjectFromWindow), and
// from the window's own answer to WM_GETOBJECT, so that a name Wine's
// platform object guesses from a label further back does not pass for ours.
void CheckRows(const std::vector<Expected>& rows) {
    for (const Expected& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.window + L" " + row.control));
        ASSERT_TRUE(::IsWindow(row.hwnd));
        const std::optional<Heard> own = OwnObjectSays(row.hwnd);
        ASSERT_TRUE(own.has_value()) << "answered by the platform's object alone";
        EXPECT_EQ(own->name, row.name);
        const std::optional<Heard> heard = ReaderHears(row.hwnd);
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(heard->name, row.name);
        if (row.role) EXPECT_EQ(heard->role, row.role);
    }
}

class AccessibilityTest : public MainWindowTest {
protected:
    AccessibilityTest() : MainWindowTest(LocalServices()) {}
    void OpenViewer() {
        form.Command2.Click();
        PumpQueued();
        viewer = form.Viewer();
        ASSERT_NE(viewer, nullptr);
    }
    win::Seam<win::StartProcessSignature>::Override noCapture{
        win::StartProcess, [](const std::wstring&, const std::wstring&, WORD) { return win::UniqueHandle{}; }};
    MessageBoxes boxes;
    tolvane::Form2* viewer = nullptr;
};

TEST_F(AccessibilityTest, EveryBoxListAndPickerPartOfEveryWindowIsReadByItsName) {
    std::vector<Expected> rows = {
        {L"main", L"Text4", form.Text4.hwnd(), L"外网IP"},
        {L"main", L"Text5", form.Text5.hwnd(), L"IP所在地"},
        {L"main", L"Text9", form.Text9.hwnd(), L"计算机所有IP信息"},
        {L"main", L"List1", form.List1.hwnd(), L"计算机所有IP信息"},
        {L"main", L"Text3", form.Text3.hwnd(), L"请在下面文本框输入域名或IP地址"},
        {L"main", L"Text2", form.Text2.hwnd(), L"IP所在地信息"},
        {L"main", L"Text6", form.Text6.hwnd(), L"请输入手机号"},
        {L"main", L"Text7", form.Text7.hwnd(), L"归属地信息"},
        {L"main", L"Text1", form.Text1.hwnd(), L"计算机名"},
        {L"main", L"Text8", form.Text8.hwnd(), L"操作系统"},
    };
    form.Command3.Click();
    PumpQueued();
    const tolvane::GuanYu1* about = form.AboutBox();
    ASSERT_NE(about, nullptr);
    rows.push_back({L"about", L"Text3", about->Text3.hwnd(), L"功能简介"});
    rows.push_back({L"about", L"Text1", about->Text1.hwnd(), L"联系方式"});
    rows.push_back({L"about", L"Text2", about->Text2.hwnd(), L"使用声明"});
    OpenViewer();
    rows.push_back({L"viewer", L"Text1", viewer->Text1.hwnd(), L"ipconfig 信息"});
    rows.push_back({L"viewer", L"Text2", viewer->Text2.hwnd(), L"ipconfig 信息"});
    CheckRows(rows);

    // The dialogs, while they run.
    bool saveChecked = false, fontChecked = false;
    ModalSteps steps({{L"TolvaneForm3",
                       [&](HWND window) {
                           tolvane::Form3& dialog = FormOf<tolvane::Form3>(window);
                           std::vector<Expected> dialogRows = {
                               {L"save", L"Text1", dialog.Text1.hwnd(), L"保存文件名"},
                           };
                           AddPicker(dialogRows, L"save", L"ucPickBox1", dialog.ucPickBox1, L"路径", L"浏览...");
                           CheckRows(dialogRows);
                           // The picture button's tip says what it opens, as the button's does.
                           const tolvane::ucPickBox& picker = dialog.ucPickBox1;
                           EXPECT_EQ(picker.Tooltip(picker.pbPick), L"单击此处选择文件夹.");
                           saveChecked = true;
                           dialog.Command2.Click();
                           return true;
                       }},
                      {L"TolvaneForm4", [&](HWND window) {
                           tolvane::Form4& dialog = FormOf<tolvane::Form4>(window);
                           COMBOBOXINFO size{sizeof size};
                           ::GetComboBoxInfo(dialog.Combo3.hwnd(), &size);
                           std::vector<Expected> dialogRows = {
                               {L"font", L"Combo3", dialog.Combo3.hwnd(), L"字体大小"},
                               {L"font", L"Combo3's text", size.hwndItem, L"字体大小"},
                               {L"font", L"Combo1", dialog.Combo1.hwnd(), L"字体"},
                               {L"font", L"Text1", dialog.Text1.hwnd(), L"字体预览"},
                               {L"font", L"Frame1", dialog.Frame1.hwnd(), L"字形", ROLE_SYSTEM_GROUPING},
                           };
                           AddPicker(dialogRows, L"font", L"ucPickBox1", dialog.ucPickBox1, L"字体颜色", L"选择颜色...");
                           AddPicker(dialogRows, L"font", L"ucPickBox2", dialog.ucPickBox2, L"背景颜色", L"选择颜色...");
                           CheckRows(dialogRows);
                           fontChecked = true;
                           dialog.Command2.Click();
                           return true;
                       }}});
    ::SendMessageW(viewer->hwnd(), WM_COMMAND, MAKEWPARAM(viewer->Bcwj.id(), 0), 0);
    ::SendMessageW(viewer->hwnd(), WM_COMMAND, MAKEWPARAM(viewer->dfsdf.id(), 0), 0);
    EXPECT_TRUE(steps.finished());
    EXPECT_TRUE(saveChecked);
    EXPECT_TRUE(fontChecked);
}

TEST_F(AccessibilityTest, TheAccessibilityLibraryIsLoadedOnlyWhenAReaderFirstAsks) {
    // The window is up and has handled what showing it brought.
    EXPECT_EQ(::GetModuleHandleW(L"oleacc.dll"), nullptr);
    ASSERT_TRUE(ReaderHears(form.Text5.hwnd()).has_value());
    EXPECT_NE(::GetModuleHandleW(L"oleacc.dll"), nullptr);
}

TEST_F(AccessibilityTest, ButtonsAndOptionButtonsAreReadByTheirCaptions) {
    for (const win::Control* button : {&form.Command4, &form.Command2, &form.Option5, &form.Option6, &form.Command5,
                                       &form.Command7, &form.Command3}) {
        SCOPED_TRACE(testing::PrintToString(button->Text()));
        EXPECT_FALSE(OwnObjectSays(button->hwnd()).has_value());
        const std::optional<Heard> heard = ReaderHears(button->hwnd());
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(heard->name, button->Text());
    }
}

TEST_F(AccessibilityTest, ThePageButtonsArePageTabsAndAChangeOfPageIsToldAsASelection) {
    const win::Control* tabs[] = {&form.Option1, &form.Option2, &form.Option4};
    // Which tab a reader hears as selected; each is a page tab by its caption.
    const auto selectedTab = [&]() -> const win::Control* {
        const win::Control* selected = nullptr;
        for (const win::Control* tab : tabs) {
            const std::optional<Heard> heard = OwnObjectSays(tab->hwnd());
            EXPECT_TRUE(heard.has_value());
            if (!heard) continue;
            EXPECT_EQ(heard->name, tab->Text());
            EXPECT_EQ(heard->role, ROLE_SYSTEM_PAGETAB);
            EXPECT_TRUE(heard->state & STATE_SYSTEM_SELECTABLE);
            EXPECT_EQ(ReaderHears(tab->hwnd())->role, ROLE_SYSTEM_PAGETAB);
            if (heard->state & STATE_SYSTEM_SELECTED) {
                EXPECT_EQ(selected, nullptr) << "two tabs selected";
                selected = tab;
            }
        }
        return selected;
    };
    EXPECT_EQ(selectedTab(), &form.Option1);
    struct Step {
        const win::Control* tab;
        const win::Control* page;
    };
    const Step steps[] = {{&form.Option2, &form.Frame1}, {&form.Option4, &form.Frame4}, {&form.Option1, &form.Frame2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::PrintToString(step.tab->Text()));
        WinEvents selections(EVENT_OBJECT_SELECTION);
        step.tab->Click();
        PumpQueued();
        EXPECT_TRUE(step.page->Visible());
        EXPECT_EQ(selectedTab(), step.tab);
        EXPECT_EQ(selections.About(step.tab->hwnd()), 1);
        EXPECT_EQ(selections.notices().size(), 1u);
    }
}

// A text box tells a reader of its new value when its text is set (Windows'
// edit control raises EVENT_OBJECT_VALUECHANGE; Wine's raises none, so that
// part is not seen here). A reader hears it only from a box in sight: a box
// that takes its text out of sight tells it again once it shows.
TEST_F(AccessibilityTest, AQuerysResultArrivingInItsBoxIsToldAsAChangeOfItsValueWhileTheBoxShows) {
    // Each text a box took: in sight, or followed by the notice in sight.
    const auto told = [](const SentMessages& sets, const WinEvents& changes, const win::Control& box) {
        SCOPED_TRACE(testing::PrintToString(box.AccessibleName()));
        const std::vector<SentMessages::Sent> into = sets.To(box.hwnd());
        EXPECT_FALSE(into.empty());
        for (const SentMessages::Sent& set : into) {
            if (!set.visible) EXPECT_GE(changes.About(box.hwnd(), /*visibleOnly=*/true), 1) << "set out of sight";
        }
    };
    {
        const SentMessages sets(WM_SETTEXT);
        const WinEvents changes(EVENT_OBJECT_VALUECHANGE);
        form.Command4.Click();
        ASSERT_TRUE(ListingShown(form));
        ASSERT_TRUE(AllJobsReported());
        EXPECT_EQ(form.Text4.Text(), L"127.0.0.1");
        for (const win::Control* box : {&form.Text4, &form.Text5, &form.Text9}) told(sets, changes, *box);
        // The listing's box is filled out of sight, so that it draws once.
        const std::vector<SentMessages::Sent> listing = sets.To(form.Text9.hwnd());
        ASSERT_FALSE(listing.empty());
        EXPECT_FALSE(listing.back().visible);
    }
    // The mobile number's region, on its page.
    form.Option4.Click();
    const SentMessages sets(WM_SETTEXT);
    const WinEvents changes(EVENT_OBJECT_VALUECHANGE);
    form.Text6.SetText(L"13800138000");
    form.Command6.Click();
    ASSERT_TRUE(PumpUntil([&] { return form.Text7.Text() != L"查询中..."; }, 10000));
    ASSERT_TRUE(AllJobsReported());
    EXPECT_EQ(sets.To(form.Text7.hwnd()).size(), 2u);  // 查询中..., then the region
    told(sets, changes, form.Text7);
}

}  // namespace
