/*
 * Small Win32 helpers for tests that drive windows from outside. WaitUntil polls a condition with
 * a deadline. TextOf and FindDescendant read and search windows. RemoteMemory holds a buffer
 * inside another process so pointer-carrying messages can be sent there. SelectedFolderName
 * combines all three to read a tree-view item across processes, and the remaining functions read
 * the temp folder and files.
 */
#include "basics.h"

#include <commctrl.h>

#include <iterator>

namespace testing_support {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& meanwhile) {
    // The deadline is kept as a wrapping DWORD and compared by signed difference, so the wrap of
    // GetTickCount does no harm: with end 0x5 and now 0xFFFFFFF0, end - now is 0x15 and the wait
    // goes on.
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(timeoutMs);
    while (!done()) {
        // After the deadline the condition is checked once more, so a result that arrives during
        // the last sleep still counts.
        if (static_cast<int>(end - ::GetTickCount()) <= 0) return done();
        if (meanwhile) {
            meanwhile();
        } else {
            ::Sleep(10);
        }
    }
    return true;
}

std::wstring TextOf(HWND hwnd) {
    // Zero-initialised, so a window that times out or answers nothing gives an empty string.
    wchar_t buffer[4096] = L"";
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                          5000, &ignored);
    return buffer;
}

HWND FindDescendant(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = L"";
            ::GetClassNameW(hwnd, name, 64);
            // Class names longer than 63 characters are truncated by the fixed buffer and then
            // never match.
            if (std::wstring(name) != s->className) return TRUE;
            s->found = hwnd;
            // Returning FALSE stops the enumeration, so the first match in enumeration order wins;
            // with no match, found stays nullptr.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

RemoteMemory::RemoteMemory(HANDLE process, size_t size)
    : process_(process),
      address_(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteMemory::~RemoteMemory() {
    // MEM_RELEASE requires a size of 0 and frees the whole allocation; a failed allocation leaves
    // address_ null and nothing is freed.
    if (address_) ::VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

bool RemoteMemory::Write(const void* data, size_t size, size_t offset) const {
    return ::WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
}

bool RemoteMemory::Read(void* data, size_t size, size_t offset) const {
    return ::ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
}

std::wstring SelectedFolderName(HWND browser) {
    HWND tree = FindDescendant(browser, WC_TREEVIEWW);
    if (!tree) return {};
    const LPARAM item = ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    if (!item) return {};
    // The item is read through memory in the browser's process, which also
    // works when that is this one.
    DWORD processId = 0;
    ::GetWindowThreadProcessId(tree, &processId);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return {};
    wchar_t text[MAX_PATH] = L"";
    {
        // One block holds the TVITEMW at offset 0 and the text buffer right after it, so pszText
        // can point into the same allocation.
        RemoteMemory memory(process, sizeof(TVITEMW) + MAX_PATH * sizeof(wchar_t));
        TVITEMW info{};
        info.mask = TVIF_TEXT;
        info.hItem = reinterpret_cast<HTREEITEM>(item);
        info.pszText = reinterpret_cast<wchar_t*>(memory.address() + sizeof info);
        info.cchTextMax = MAX_PATH;
        memory.Write(&info, sizeof info);
        ::SendMessageW(tree, TVM_GETITEMW, 0, memory.address());
        // One character fewer than the buffer is read, so the last wchar_t keeps the NUL even if
        // the remote text fills all MAX_PATH characters.
        memory.Read(text, sizeof text - sizeof(wchar_t), sizeof info);
    }
    ::CloseHandle(process);
    return text;
}

std::wstring TemporaryFolder() {
    // Asked with a size of 0, GetTempPathW returns the length needed including the NUL.
    std::wstring folder(::GetTempPathW(0, nullptr), L'\0');
    // The second call returns the length without the NUL, so the resize drops the trailing
    // terminator.
    folder.resize(::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadBytes(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
    std::string bytes;
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    ::CloseHandle(file);
    return bytes;
}

}  // namespace testing_support
