// A program planted in a folder under the name of a system program
// (ipconfig.exe, cmd.exe). When it runs it leaves a marker beside itself,
// named after itself with ".ran" added, and prints a line, so a test can
// tell that it ran.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    wchar_t self[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring marker = std::wstring(self) + L".ran";
    HANDLE file = ::CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    std::puts("PLANTED PROGRAM RAN");
    return 0;
}
