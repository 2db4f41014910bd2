// Twips to pixels at a window's own DPI. Windows are declared in twips
// (1440 per inch, 15 per pixel at 96 DPI) and converted in one place.
#pragma once

#include <windows.h>

namespace win {

constexpr UINT kBaseDpi = 96;

// px = twips * dpi / 1440, rounded half away from zero.
inline int TwipsToPixels(int twips, UINT dpi) { return ::MulDiv(twips, static_cast<int>(dpi), 1440); }
inline int PixelsToTwips(int pixels, UINT dpi) { return ::MulDiv(pixels, 1440, static_cast<int>(dpi)); }

// The DPI a window is shown at (per monitor on Windows 10 and later, the
// system DPI before that).
UINT DpiOf(HWND hwnd);

// The DPI new top-level windows start at: that of the primary monitor.
UINT SystemDpi();

}  // namespace win
