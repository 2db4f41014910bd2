// The DPI windows are shown at. Twips become pixels at a window's own DPI
// (see twips.h): the one conversion every window uses.
#pragma once

#include <windows.h>

#include "win/twips.h"

namespace win {

// The DPI a window is shown at (per monitor on Windows 10 and later, the
// system DPI before that).
UINT DpiOf(HWND hwnd);

// The DPI new top-level windows start at: that of the primary monitor.
UINT SystemDpi();

}  // namespace win
