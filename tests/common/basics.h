// Helpers that need nothing but the platform, shared by the Windows tests
// (tests/win/support.h) and the probe that drives the real program from
// outside (tests/e2e/probe.cpp). Nothing here knows the program's windows or
// the test framework, so the probe stays a stranger to the program.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace testing_support {

// Checks `done` until it holds or `timeoutMs` has passed; returns done().
// Between checks it runs `meanwhile` (processing this thread's messages,
// say); without one it sleeps 10 ms, as a program with no windows of its own
// may.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& meanwhile = nullptr);

// Text of a window read through WM_GETTEXT. A window of another program that
// hangs gives "" after 5 s rather than holding the caller.
std::wstring TextOf(HWND hwnd);

// The first descendant of `parent` with the class `className`.
HWND FindDescendant(HWND parent, const wchar_t* className);

// Memory in the process of another program, for the messages that carry a
// pointer: the platform carries only the standard ones across processes.
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    LPARAM address() const { return reinterpret_cast<LPARAM>(address_); }
    bool Write(const void* data, size_t size, size_t offset = 0) const;
    bool Read(void* data, size_t size, size_t offset = 0) const;

private:
    HANDLE process_;
    void* address_;
};

// The name of the folder the shell's folder browser has selected; the
// browser may be this program's or another's.
std::wstring SelectedFolderName(HWND browser);

// The temporary folder as the system reports it now, with its backslash.
std::wstring TemporaryFolder();

// Whether a path exists; a file's bytes (empty when it cannot be read).
bool Exists(const std::wstring& path);
std::string ReadBytes(const std::wstring& path);

}  // namespace testing_support
