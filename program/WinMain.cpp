// TolvaneIP查询器 starts with its main window and lives as long as it does.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "mainwindow/Form1.h"
#include "program/toolkit_settings.h"
#include "win/app.h"

namespace {

// COM on this thread, for the shell's folder browser, from Enter() to the end.
class ComApartment {
public:
    ComApartment() = default;
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }
    void Enter() { result_ = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

private:
    HRESULT result_ = E_FAIL;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    tolvane::ConfigureToolkit();

    int exitCode = 1;
    ComApartment com;  // ends after the window
    {
        tolvane::Form1 main;
        if (main.Create()) {
            ::ShowWindow(main.hwnd(), show);
            ::UpdateWindow(main.hwnd());
            // Nothing before needs COM (WMI has its own on its thread): it
            // comes, with OLE's DLLs, once the window is up.
            com.Enter();
            exitCode = win::RunMessageLoop();
        }
    }
    return exitCode;
}
