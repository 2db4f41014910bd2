#include "win/font.h"

namespace win {

int FontPixelHeight(double points, UINT dpi) {
    // Rounded half away from zero, as lround would, without the C library's.
    const double pixels = points * dpi / 72.0;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

UniqueFont CreateFontFor(const FontSpec& font, UINT dpi) {
    LOGFONTW logFont{};
    // Negative height: the character height (em) in pixels, as a point size means.
    logFont.lfHeight = -FontPixelHeight(font.points, dpi);
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic;
    logFont.lfUnderline = font.underline;
    logFont.lfStrikeOut = font.strikeout;
    logFont.lfCharSet = font.charset;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // A face longer than LOGFONT holds is cut, as the platform would.
    font.face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(::CreateFontIndirectW(&logFont));
}

}  // namespace win
