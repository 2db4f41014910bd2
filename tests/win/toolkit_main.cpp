// The toolkit's own test program: the toolkit alone, on windows of the tests'
// own, under Wine. It hands the toolkit settings none of which are the
// toolkit's defaults, so that the tests see them reach their places.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdio>

#include "support.h"
#include "win/settings.h"

int main(int argc, char** argv) {
    // Unbuffered, so that what a test printed is there even when it hangs and is stopped.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    win::Configure({
        .defaultFont = {.face = L"宋体", .points = 9, .charset = GB2312_CHARSET},
        .okCaption = L"确定",
        .cancelCaption = L"取消",
        .classPrefix = L"WinTest",
        .handPointer = ::LoadCursorW(nullptr, IDC_CROSS),
    });
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::FailOnReportedFailures();
    const int result = RUN_ALL_TESTS();
    ::CoUninitialize();
    return result;
}
