// What a program hands the toolkit (win::Configure) reaches every place that
// uses it: the names of the toolkit's window classes, the font of windows
// that name none, the input box's captions, the pointer over links. With
// nothing handed in, the toolkit's own defaults name no program and no language.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support.h"
#include "test_form.h"
#include "win/background.h"
#include "win/input_box.h"
#include "win/settings.h"

using namespace testing_support;
using win::Kind;

namespace {

// A form with a page, a picture and a link.
class LinkForm : public TestForm {
public:
    ~LinkForm() override { Destroy(); }
    bool Create() {
        return TestForm::Create({
            {&Frame1, Kind::Page, 120, 120, 3000, 1200},
            {&Label1, Kind::Label, 120, 360, 0, 0, L"link", &Frame1, {.handPointer = true}},
            {&Picture1, Kind::Picture, 3240, 120, 600, 600},
        });
    }
    win::Control Frame1, Label1, Picture1;
};

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = L"";
    ::GetClassNameW(hwnd, name, 256);
    return name;
}

// Puts the program's settings back, whatever a test handed in.
class SettingsKept {
public:
    SettingsKept() : saved_(win::Configured()) {}
    ~SettingsKept() { win::Configure(saved_); }
    SettingsKept(const SettingsKept&) = delete;
    SettingsKept& operator=(const SettingsKept&) = delete;

private:
    win::Settings saved_;
};

TEST(ToolkitSettings, WhatTheProgramHandsInReachesEveryPlaceThatUsesIt) {
    const SettingsKept kept;
    struct Case {
        const char* name;
        win::Settings settings;
        HCURSOR hand;  // the pointer expected over a link
    };
    HCURSOR cross = ::LoadCursorW(nullptr, IDC_CROSS);
    HCURSOR systemHand = ::LoadCursorW(nullptr, IDC_HAND);
    const Case cases[] = {
        {"the toolkit's own", win::Settings{}, systemHand},
        {"a program's",
         {.defaultFont = {.face = L"黑体", .points = 10.5, .bold = true, .charset = GB2312_CHARSET},
          .okCaption = L"好",
          .cancelCaption = L"算了",
          .classPrefix = L"Another",
          .handPointer = cross},
         cross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::Configure(c.settings);
        const std::wstring prefix = c.settings.classPrefix;

        LinkForm form;
        ASSERT_TRUE(form.Create());
        EXPECT_EQ(ClassOf(form.Frame1.hwnd()), prefix + L"Page");
        EXPECT_EQ(ClassOf(form.Picture1.hwnd()), prefix + L"Picture");
        const win::ReplyWindow replies([](std::uint64_t) {});
        EXPECT_EQ(ClassOf(replies.hwnd()), prefix + L"ReplyWindow");
        EXPECT_EQ(win::InputBoxClass(), prefix + L"InputBox");

        // The form's own font and its controls' are the default.
        EXPECT_EQ(form.Label1.Font(), c.settings.defaultFont);
        LOGFONTW font{};
        ASSERT_TRUE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(form.Label1.hwnd(), WM_GETFONT, 0, 0)),
                                 sizeof font, &font));
        EXPECT_EQ(std::wstring(font.lfFaceName), c.settings.defaultFont.face);
        EXPECT_EQ(font.lfCharSet, c.settings.defaultFont.charset);
        EXPECT_EQ(font.lfHeight, -win::FontPixelHeight(c.settings.defaultFont.points, form.dpi()));
        EXPECT_EQ(font.lfWeight, c.settings.defaultFont.bold ? FW_BOLD : FW_NORMAL);

        // The hand over the link; the arrow elsewhere.
        ::SendMessageW(form.Label1.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Label1.hwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), c.hand);

        // The input box, found by its class, with the captions handed in.
        form.Show();
        EXPECT_EQ(InputBoxButtons(form.hwnd()),
                  (std::vector<std::wstring>{c.settings.okCaption, c.settings.cancelCaption}));
    }
    // The defaults are the plain ones of any program.
    const win::Settings defaults;
    EXPECT_EQ(defaults.okCaption, L"OK");
    EXPECT_EQ(defaults.cancelCaption, L"Cancel");
    EXPECT_EQ(defaults.defaultFont.face, L"MS Shell Dlg");
    EXPECT_EQ(defaults.defaultFont.charset, DEFAULT_CHARSET);
}

}  // namespace
