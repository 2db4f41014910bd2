// The picker on a system that reports itself as Windows XP: run as a program
// of its own by PickerTest.OnWindowsXpTheDesktopStyleChoosesTheLook, with
// Wine told to report XP to it alone. Its first argument is the style name
// the desktop gives ("Blue" with a visual style on, "UxTheme_Error" with it off).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <string>

#include "picker_host.h"
#include "program/toolkit_settings.h"
#include "support.h"

using namespace testing_support;
using tolvane::ucPickBox;

namespace {

std::wstring expectedStyle;

TEST(PickerOnXp, TheDesktopStyleChoosesThePictureLayoutAndLook) {
    ASSERT_TRUE(ucPickBox::IsWinXP());
    EXPECT_EQ(ucPickBox::CurrentThemeName(), expectedStyle);

    PickerHost host;
    ASSERT_TRUE(host.Create(1000, 200));
    ucPickBox& picker = host.ucPickBox1;
    // Theme 0 follows the style: any name but "None", "HomeStead" and
    // "Metallic" gives the Blue pictures, in the picture layout.
    EXPECT_TRUE(picker.pbPick.Visible());
    EXPECT_FALSE(picker.cmdPick.Visible());
    EXPECT_EQ(picker.BorderColour(), 0xB99D7F);
    const int pictureHeight = host.Twips(host.Px(285));
    EXPECT_EQ(picker.Extender().Width(), 1455);
    EXPECT_EQ(picker.Extender().Height(), pictureHeight + 30);
    // The field is as high as a "g", centred, 2 pixels in, under the buttons.
    EXPECT_EQ(picker.txtResult.Left(), host.Twips(2));
    EXPECT_EQ(picker.txtResult.Top(), picker.ScaleHeight() / 2 - picker.txtResult.Height() / 2);
    EXPECT_LT(picker.txtResult.Height(), picker.ScaleHeight());
    EXPECT_EQ(picker.txtResult.Width(), picker.ScaleWidth() - host.Twips(3));
    // Whatever height the host gives it.
    picker.Extender().SetHeight(900);
    EXPECT_EQ(picker.Extender().Height(), pictureHeight + 30);

    // Theme 1 is the classic look and layout on any desktop.
    picker.SetTheme(1);
    EXPECT_TRUE(picker.cmdPick.Visible());
    EXPECT_FALSE(picker.pbPick.Visible());
    picker.Extender().SetHeight(500);
    EXPECT_EQ(picker.Extender().Height(), 500);
    EXPECT_EQ(picker.txtResult.Height(), picker.ScaleHeight());
    picker.SetTheme(3);
    EXPECT_EQ(picker.BorderColour(), 0x69A18B);
    EXPECT_EQ(picker.Extender().Height(), pictureHeight + 30);
}

}  // namespace

int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    tolvane::ConfigureToolkit();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::FailOnReportedFailures();
    if (argc > 1) expectedStyle = std::wstring(argv[1], argv[1] + std::strlen(argv[1]));
    return RUN_ALL_TESTS();
}
