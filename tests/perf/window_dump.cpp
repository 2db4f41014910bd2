/*
 * Prints a window and everything inside it as indented text, one line per window, for the
 * measuring programs to compare. The public DumpWindow starts the recursive one at depth zero.
 * That one prints the window's line and then descends through its children from front to back,
 * indenting each level two spaces deeper. TextOf fetches each window's text with a time limit and
 * writes CR and LF out as escapes, so no window spills onto a second line. Utf8 converts the class
 * names and texts before printing.
 */
#include "window_dump.h"

#include <cstdio>
#include <iterator>

namespace perf {
namespace {

// Its text, line breaks written out, asked with a time limit: the window may
// be another program's.
std::wstring TextOf(HWND window) {
    // Text longer than the buffer is cut short. The empty start means a timed-out or refused
    // request leaves the text empty.
    wchar_t buffer[1024] = L"";
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 5000,
                          &ignored);
    std::wstring text;
    for (const wchar_t* c = buffer; *c; ++c) {
        if (*c == L'\r') {
            text += L"\\r";
        } else if (*c == L'\n') {
            text += L"\\n";
        } else {
            text += *c;
        }
    }
    return text;
}

void DumpWindow(HWND window, int depth, bool shownOnly) {
    if (shownOnly && !::IsWindowVisible(window)) return;
    wchar_t cls[256] = L"";
    ::GetClassNameW(window, cls, 256);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // The depth check makes the window the dump started from print by its size alone, even when it
    // has a parent.
    if (HWND parent = ::GetParent(window); parent && depth > 0) {
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        // The top window: its size, and its client size (the place is the desktop's business).
        RECT client{};
        ::GetClientRect(window, &client);
        // For example, a screen rectangle of 100,50,740,530 becomes 0,0,640,480.
        rect = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
        std::printf("client %ldx%ld\n", client.right, client.bottom);
    }
    std::printf("%*s%s id=%d rect=%ld,%ld,%ld,%ld style=%08lx exstyle=%08lx text=\"%s\"\n", depth * 2, "",
                Utf8(cls).c_str(), ::GetDlgCtrlID(window), rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, static_cast<unsigned long>(::GetWindowLongW(window, GWL_STYLE)),
                static_cast<unsigned long>(::GetWindowLongW(window, GWL_EXSTYLE)), Utf8(TextOf(window)).c_str());
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        DumpWindow(child, depth + 1, shownOnly);
    }
}

}  // namespace

std::string Utf8(const std::wstring& text) {
    // The first call, with no output buffer, only measures the byte count, and the second fills
    // it. An explicit length leaves out any terminator.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    return bytes;
}

void DumpWindow(HWND window, bool shownOnly) { DumpWindow(window, 0, shownOnly); }

}  // namespace perf
