#include "win/font.h"

namespace win {

UniqueFont CreateFontFor(const FontSpec& font, UINT dpi) {
    // Negative height: the character height (em) in pixels, as a point size means.
    const int height = -::MulDiv(font.tenthsOfPoint, static_cast<int>(dpi), 720);
    return UniqueFont(::CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline,
                                    font.strikeout, font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.face));
}

}  // namespace win
