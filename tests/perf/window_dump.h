// What the measuring programs print of windows: UTF-8 text, and a window with
// its children control by control, to hold a program's window against its
// floor's.
#pragma once

#include <windows.h>

#include <string>

namespace perf {

// Output is UTF-8, whatever the console's code page.
std::string Utf8(const std::wstring& text);

// The window and its children (z-order, front first), a line each: class, id,
// place, size, styles, text. The top window is given by its size, with its
// client size on a line before. With `shownOnly`, windows not on show, and
// what they hold, are left out.
void DumpWindow(HWND window, bool shownOnly = false);

}  // namespace perf
