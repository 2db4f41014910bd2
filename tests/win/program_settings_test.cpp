// The toolkit as the program sets it up (program/toolkit_settings): its
// windows named as they always were, 宋体 9 pt in GB2312, 确定 and 取消.
#include <gtest/gtest.h>

#include <string>

#include "main_window.h"
#include "test_form.h"
#include "win/input_box.h"
#include "win/settings.h"

using namespace testing_support;

namespace {

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = L"";
    ::GetClassNameW(hwnd, name, 256);
    return name;
}

class ProgramSettingsTest : public MainWindowTest {};

TEST_F(ProgramSettingsTest, TheToolkitsWindowsHaveTheProgramsNamesFontAndCaptions) {
    EXPECT_EQ(ClassOf(form.Frame2.hwnd()), L"TolvanePage");
    EXPECT_EQ(std::wstring(win::InputBoxClass()), L"TolvaneInputBox");

    // A control that names no font of its own has the program's.
    LOGFONTW font{};
    ASSERT_TRUE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(form.Text1.hwnd(), WM_GETFONT, 0, 0)),
                             sizeof font, &font));
    EXPECT_EQ(std::wstring(font.lfFaceName), L"宋体");
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(font.lfHeight, -win::FontPixelHeight(9, form.dpi()));

    EXPECT_EQ(InputBoxButtons(form.hwnd()), (std::vector<std::wstring>{L"确定", L"取消"}));
}

}  // namespace
