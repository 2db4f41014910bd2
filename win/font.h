// Fonts described as a form designer describes them (face, point size, style,
// character set) and created for a given DPI.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace win {

struct FontSpec {
    const wchar_t* face = L"宋体";
    int tenthsOfPoint = 90;  // 10.5 pt is 105
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    BYTE charset = GB2312_CHARSET;
};

// The face a Chinese form uses unless told otherwise.
inline constexpr FontSpec kDefaultFont{};

UniqueFont CreateFontFor(const FontSpec& font, UINT dpi);

}  // namespace win
