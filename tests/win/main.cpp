// The Windows test program: real windows of the program, under Wine.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdio>

#include "program/toolkit_settings.h"
#include "support.h"

int main(int argc, char** argv) {
    // Unbuffered, so that what a test printed is there even when it hangs and is stopped.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    tolvane::ConfigureToolkit();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::FailOnReportedFailures();
    const int result = RUN_ALL_TESTS();
    ::CoUninitialize();
    return result;
}
