// What a screen reader hears of a table's controls: names from the label in
// the row before, given in the table or at run time, handed on to the parts
// of a control of our own; tabs of pages as page tabs, and their selection.
#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

#include "reader.h"
#include "support.h"
#include "test_form.h"
#include "win/accessible.h"
#include "win/input_box.h"
#include "win/user_control.h"

using namespace testing_support;
using win::Kind;

namespace {

TEST(AccessibleNames, ALabelsTextLosesItsMnemonicItsColonAndItsBlanks) {
    struct Case {
        const wchar_t* label;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"外网IP", L"外网IP"},
        {L"字体大小：", L"字体大小"},
        {L"&Name:", L"Name"},
        {L"保存(&S)", L"保存(S)"},
        {L"A && B", L"A & B"},
        {L"&&&x", L"&x"},
        {L"  路径 : ", L"路径"},
        {L"地址:：", L"地址"},
        {L"a:b", L"a:b"},
        {L"&", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.label)));
        EXPECT_EQ(win::NameFromLabel(c.label), c.name);
    }
}

// A control of our own whose field is read by the name its host gives it.
class Field : public win::UserControl {
public:
    ~Field() override { Destroy(); }
    win::Control Text1, Command1;

protected:
    const wchar_t* ClassName() const override { return L"WinTestField"; }
    bool OnCreate() override {
        CreateControls({{&Text1, Kind::TextBox, 0, 0, 1500, 315},
                        {&Command1, Kind::Button, 1500, 0, 300, 315, L"...", nullptr, {.name = L"浏览..."}}});
        Text1.SetAccessibleNameFrom(Extender());
        return true;
    }
};

class Named : public TestForm {
public:
    ~Named() override { Destroy(); }
    bool Create() {
        // clang-format off
        return TestForm::Create({
            {&Option1, Kind::PageButton,    0,    0, 1200, 375, L"第一页", nullptr, {.style = WS_GROUP | WS_TABSTOP}},
            {&Option2, Kind::PageButton, 1200,    0, 1200, 375, L"第二页"},
            {&Label1,  Kind::Label,       120,  480,    0,   0, L"名称(&N)："},
            {&Text1,   Kind::TextBox,    1200,  480, 2400, 300},
            {&Command1,Kind::Button,     3600,  480, 900,  300, L"查询"},
            {&Text2,   Kind::TextArea,    120,  840, 2400, 600, L"", nullptr, {.name = L"结果"}},
            {&Label2,  Kind::Label,       120, 1500,    0,   0, L"列表"},
            {&Option3, Kind::Option,     1200, 1500, 1200, 240, L"方式1"},
            {&List1,   Kind::ListBox,     120, 1800, 2400, 600, L"", nullptr, {.label = &Label2}},
            {&Text3,   Kind::TextBox,     120, 2460, 2400, 300},
            {&Frame1,  Kind::Page,       2640, 1500, 2000, 900, L"字形："},
            {&Label3,  Kind::Label,       120,  240,    0,   0, L"大小", &Frame1},
            {&Combo1,  Kind::ComboBox,    120,  480, 1200, 300, L"", &Frame1},
            {&Label4,  Kind::Label,       120, 2880,    0,   0, L"颜色"},
            {&Field1,  Kind::Custom,     1200, 2880, 1800, 315},
        }, L"WinTestNamed");
        // clang-format on
    }
    win::Control Option1, Option2, Label1, Text1, Command1, Text2, Label2, Option3, List1, Text3, Frame1, Label3,
        Combo1, Label4;
    Field Field1;
};

class AccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(form.Create());
        form.Option1.SetChecked(true);
        form.Show();
        Activate(form.hwnd());
        Pump(50);
    }
    void TearDown() override { form.Destroy(); }
    Named form;
};

TEST_F(AccessibleTest, EachControlAnswersWithTheNameARowGivesIt) {
    COMBOBOXINFO combo{sizeof combo};
    ASSERT_TRUE(::GetComboBoxInfo(form.Combo1.hwnd(), &combo));
    struct Row {
        const char* what;
        HWND hwnd;
        const wchar_t* name;  // null: the platform's own object answers
    };
    const Row rows[] = {
        {"the label in the row before", form.Text1.hwnd(), L"名称(N)"},
        {"its name in the table", form.Text2.hwnd(), L"结果"},
        {"the label it names, past an option between", form.List1.hwnd(), L"列表"},
        {"the label before, on its page", form.Combo1.hwnd(), L"大小"},
        {"a combo's text part, as the combo", combo.hwndItem, L"大小"},
        {"a page with a caption", form.Frame1.hwnd(), L"字形"},
        {"the part of a control of our own, as its host's row names it", form.Field1.Text1.hwnd(), L"颜色"},
        {"a part's own name", form.Field1.Command1.hwnd(), L"浏览..."},
        {"a box after a button", form.Text3.hwnd(), nullptr},
        {"a button, by its caption", form.Command1.hwnd(), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::optional<Heard> own = OwnObjectSays(row.hwnd);
        if (!row.name) {
            EXPECT_FALSE(own.has_value());
            continue;
        }
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->name, row.name);
        const std::optional<Heard> heard = ReaderHears(row.hwnd);
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(heard->name, row.name);
    }
    // A page with a caption is a group; the other roles are the platform's.
    EXPECT_EQ(ReaderHears(form.Frame1.hwnd())->role, ROLE_SYSTEM_GROUPING);
}

TEST_F(AccessibleTest, ANameSetAtRunTimeOrALabelsNewTextIsWhatIsReadNext) {
    form.Label1.SetText(L"新名称:");
    EXPECT_EQ(ReaderHears(form.Text1.hwnd())->name, L"新名称");
    form.Text3.SetAccessibleName(L"备注");
    EXPECT_EQ(ReaderHears(form.Text3.hwnd())->name, L"备注");
    form.Field1.Extender().SetAccessibleName(L"前景色");
    EXPECT_EQ(ReaderHears(form.Field1.Text1.hwnd())->name, L"前景色");
}

TEST_F(AccessibleTest, TabsOfPagesArePageTabsSelectedWhileTheirPageShowsAndTellOfTheirSelection) {
    const auto selected = [](const win::Control& tab) {
        const std::optional<Heard> heard = ReaderHears(tab.hwnd());
        EXPECT_TRUE(heard.has_value());
        EXPECT_EQ(heard->role, ROLE_SYSTEM_PAGETAB);
        EXPECT_EQ(heard->name, tab.Text());
        EXPECT_TRUE(heard->state & STATE_SYSTEM_SELECTABLE);
        EXPECT_FALSE(heard->state & STATE_SYSTEM_CHECKED);
        return (heard->state & STATE_SYSTEM_SELECTED) != 0;
    };
    EXPECT_TRUE(selected(form.Option1));
    EXPECT_FALSE(selected(form.Option2));

    WinEvents selections(EVENT_OBJECT_SELECTION);
    form.Option2.SetFocus();
    form.Option2.Click();
    PumpQueued();
    EXPECT_TRUE(selected(form.Option2));
    EXPECT_FALSE(selected(form.Option1));
    EXPECT_EQ(selections.About(form.Option2.hwnd()), 1);
    EXPECT_EQ(selections.About(form.Option1.hwnd()), 0);
    // By the keyboard too: the arrow moves to the next tab and selects it.
    selections.Clear();
    PressKeys({VK_LEFT});
    EXPECT_TRUE(selected(form.Option1));
    EXPECT_EQ(selections.About(form.Option1.hwnd()), 1);
}

// A window opened with the pointer hides its focus rectangles until the
// keyboard is used. Tab, which the toolkit handles itself, tells the window to
// show them from then on (WM_CHANGEUISTATE), as the dialog manager does when
// it moves the focus. (Wine shows every focus cue whatever a window is told:
// what is seen here is the telling.)
TEST_F(AccessibleTest, TabAndShiftTabTellTheWindowToShowItsFocusRectangles) {
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        form.Text1.SetFocus();
        const SentMessages told(WM_CHANGEUISTATE);
        if (backwards) {
            PressKeys({VK_SHIFT, VK_TAB});
        } else {
            PressKeys({VK_TAB});
        }
        EXPECT_NE(::GetFocus(), form.Text1.hwnd());
        const std::vector<SentMessages::Sent> toForm = told.To(form.hwnd());
        ASSERT_FALSE(toForm.empty());
        EXPECT_EQ(toForm.front().wParam, static_cast<WPARAM>(MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)));
    }
}

TEST_F(AccessibleTest, TheInputBoxsFieldIsReadByItsPrompt) {
    std::optional<Heard> own, heard;
    ModalSteps steps({{win::InputBoxClass(), [&](HWND box) {
                           HWND field = ::FindWindowExW(box, nullptr, L"Edit", nullptr);
                           own = OwnObjectSays(field);
                           heard = ReaderHears(field);
                           ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                           return true;
                       }}});
    EXPECT_FALSE(win::InputBox(form.hwnd(), L"请输入文件的扩展名：", L"ucPickBox", POINT{1500, 1500}).has_value());
    EXPECT_TRUE(steps.finished());
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->name, L"请输入文件的扩展名");
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(heard->name, L"请输入文件的扩展名");
}

}  // namespace
