// The picker's helpers that ask the platform: whether a file exists, a
// colour as the screen shows it, where the pointer is.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "win/seam.h"

namespace tolvane::picker {

// Whether a file search on `filename` (which may hold wildcards) finds
// something, and its first match is not a plain folder: a folder whose only
// attribute is FILE_ATTRIBUTE_DIRECTORY does not count, one that is also
// read-only, archive, hidden... does. A name holding a NUL finds nothing.
bool FileExists(const std::wstring& filename);

// An OLE colour (RGB, or a system colour such as &H8000000F) as the RGB
// value it stands for; -1 when the platform cannot translate it.
int32_t TranslateColor(int32_t color);

// HexColorText(TranslateColor(color)).
std::wstring LongToHexColor(int32_t color);

// Where the pointer is on the screen (GetCursorPos). A seam, so that a test
// can give exact positions: on a busy machine Wine's display can put the real
// pointer back where it was for a while.
extern win::Seam<BOOL(POINT*)> PointerOnScreen;

}  // namespace tolvane::picker
