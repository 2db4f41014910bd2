// Screenshots for the tours: a rectangle of the screen saved as a BMP file.
#pragma once

#include <windows.h>

#include <string>

namespace tour {

// Saves the screen rectangle as a 24-bit BMP and prints its path.
bool Capture(RECT area, const std::wstring& path);

// A window's rectangle with a margin around it, kept on the screen.
RECT Around(HWND hwnd, int margin);

}  // namespace tour
