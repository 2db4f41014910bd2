#include "win/colour.h"

#include <ole2.h>
#include <olectl.h>

namespace win {

std::optional<COLORREF> ToRgb(OleColor colour) {
    if (colour == kNoColor) return std::nullopt;
    COLORREF rgb = 0;
    if (::OleTranslateColor(colour, nullptr, &rgb) != S_OK) return std::nullopt;
    return rgb;
}

}  // namespace win
