// Fonts described as a form designer describes them (face, point size, style,
// character set) and created for a given DPI. The font of windows that name
// none is the program's choice: win::DefaultFont() (win/settings.h).
#pragma once

#include <windows.h>

#include <string>

#include "win/handles.h"

namespace win {

struct FontSpec {
    std::wstring face = L"MS Shell Dlg";  // the system's dialog font
    double points = 8;  // fractional sizes too: 9.75, 10.5
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    BYTE charset = DEFAULT_CHARSET;

    bool operator==(const FontSpec&) const = default;
};

UniqueFont CreateFontFor(const FontSpec& font, UINT dpi);

// The character height in pixels that `points` make at `dpi`, as a font's
// negative LOGFONT height asks for it.
int FontPixelHeight(double points, UINT dpi);

}  // namespace win
