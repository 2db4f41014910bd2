// TolvaneIP查询器 starts with its main window and lives as long as it does.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "main/Form1.h"
#include "win/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The shell's folder browser and WMI need COM on this thread.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    int exitCode = 1;
    {
        tolvane::Form1 main;
        if (main.Create()) {
            ::ShowWindow(main.hwnd(), show);
            ::UpdateWindow(main.hwnd());
            exitCode = win::RunMessageLoop();
        }
    }
    if (SUCCEEDED(com)) ::CoUninitialize();
    return exitCode;
}
