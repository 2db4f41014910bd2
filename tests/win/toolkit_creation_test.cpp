// A window or control that cannot be made fails visibly: it is reported, its
// maker is told, and no half-made window is left.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "test_form.h"
#include "win/user_control.h"

using namespace testing_support;
using win::Kind;

namespace {

// A control of our own with one part. Like many a control, its load goes on
// whatever its table gave.
class Pair : public win::UserControl {
public:
    ~Pair() override { Destroy(); }
    win::Control Command1;

protected:
    const wchar_t* ClassName() const override { return L"WinTestPair"; }
    bool OnCreate() override {
        CreateControls({{&Command1, Kind::Button, 0, 0, 900, 315, L"..."}});
        return true;
    }
};

// A page with a box on it, and a control of our own.
class Boxes : public TestForm {
public:
    ~Boxes() override { Destroy(); }
    bool Create() {
        return TestForm::Create({{&Frame1, Kind::Page, 120, 120, 3000, 1200},
                                 {&Text1, Kind::TextBox, 120, 240, 2400, 300, L"box", &Frame1},
                                 {&Custom1, Kind::Custom, 120, 1500, 2400, 315, L"pair"}},
                                L"WinTestBoxes");
    }
    win::Control Frame1, Text1;
    Pair Custom1;
};

int WindowsOfClass(const wchar_t* className) { return CountOwnedWindows(nullptr, className); }

TEST(ToolkitCreation, AWindowOrControlThatCannotBeMadeIsReportedAndLeavesNoWindow) {
    struct Expected {
        std::wstring where;
        std::wstring part;  // a part of what is told
    };
    struct Case {
        const char* name;
        std::wstring refused;
        std::vector<Expected> reports;
    };
    const Case cases[] = {
        {"the form itself", L"WinTestBoxes", {{L"window", L"WinTestBoxes could not be made"}}},
        {"a box on its page", L"Edit", {{L"control table", L"row 2 (\"box\") could not be made"}}},
        {"the part of its own control",
         L"Button",
         {{L"control table", L"row 1 (\"...\") could not be made"},
          {L"control table", L"row 3 (\"pair\") could not be made"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes form;
        {
            const RefusedWindows refused(c.refused);
            EXPECT_FALSE(form.Create());
            EXPECT_EQ(refused.refused(), 1);
        }
        EXPECT_EQ(form.hwnd(), nullptr);
        EXPECT_EQ(form.Custom1.hwnd(), nullptr);
        EXPECT_EQ(WindowsOfClass(L"WinTestBoxes"), 0);
        // A control never made is no control of the form.
        EXPECT_EQ(form.Find(nullptr), nullptr);
        const std::vector<Reported> reports = TakeReportedFailures();
        ASSERT_EQ(reports.size(), c.reports.size());
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].where, c.reports[i].where);
            EXPECT_NE(reports[i].what.find(c.reports[i].part), std::wstring::npos) << reports[i].what;
        }
        // Nothing is left over: the same object is made whole next time.
        ASSERT_TRUE(form.Create());
        EXPECT_EQ(form.Find(form.Text1.hwnd()), &form.Text1);
        EXPECT_NE(form.Custom1.Command1.hwnd(), nullptr);
    }
}

}  // namespace
