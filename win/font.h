// Fonts described as a form designer describes them (face, point size, style,
// character set) and created for a given DPI.
#pragma once

#include <windows.h>

#include <string>

#include "win/handles.h"

namespace win {

struct FontSpec {
    std::wstring face = L"宋体";
    double points = 9;  // fractional sizes too: 9.75, 10.5
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    BYTE charset = GB2312_CHARSET;

    bool operator==(const FontSpec&) const = default;
};

// The face a Chinese form uses unless told otherwise.
inline const FontSpec kDefaultFont{};

UniqueFont CreateFontFor(const FontSpec& font, UINT dpi);

// The character height in pixels that `points` make at `dpi`, as a font's
// negative LOGFONT height asks for it.
int FontPixelHeight(double points, UINT dpi);

}  // namespace win
