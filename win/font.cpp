#include "win/font.h"

namespace win {

UniqueFont CreateFontFor(const FontSpec& spec, UINT dpi) {
    // Negative height: the character height (em) in pixels, as a point size means.
    const int height = -::MulDiv(spec.tenthsOfPoint, static_cast<int>(dpi), 720);
    return UniqueFont(::CreateFontW(height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, spec.italic, spec.underline,
                                    spec.strikeout, spec.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.face));
}

}  // namespace win
