#include "win/colour.h"

#include <ole2.h>
#include <olectl.h>

namespace win {

std::optional<COLORREF> ToRgb(OleColor colour) {
    if (colour == kNoColor) return std::nullopt;
    // A plain RGB value is itself; OLE (oleaut32, loaded on first use) is
    // asked only for the others, system colours and palette entries.
    if ((colour & 0xFF000000u) == 0) return colour;
    COLORREF rgb = 0;
    if (::OleTranslateColor(colour, nullptr, &rgb) != S_OK) return std::nullopt;
    return rgb;
}

}  // namespace win
