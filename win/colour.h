// Colours as forms store them: OLE colours. With the top bit clear a value is
// an RGB colour (red in the lowest byte); with it set it names a system colour
// by index (0x8000000F is the button face), painted as the desktop has it now.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace win {

using OleColor = std::uint32_t;

// "No colour set": the control keeps the platform's own.
constexpr OleColor kNoColor = 0xFFFFFFFF;

constexpr OleColor SystemColour(int index) { return 0x80000000u | static_cast<OleColor>(index); }

// The RGB value of an OLE colour now; nothing for a value that names no colour.
std::optional<COLORREF> ToRgb(OleColor colour);

}  // namespace win
