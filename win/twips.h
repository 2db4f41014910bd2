// Twips (1/1440 inch) and pixels. Windows are declared in twips and shown in
// pixels at their own DPI: 15 twips make one pixel at 96 DPI. Portable (no
// <windows.h>), so layout arithmetic is tested natively.
#pragma once

#include <cstdint>

namespace win {

constexpr int kTwipsPerInch = 1440;
constexpr unsigned kBaseDpi = 96;

// a × b ÷ c rounded half away from zero, with a 64-bit product, as the
// platform's MulDiv; -1 when c is 0 or the result does not fit an int.
constexpr int MulDivRounded(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product);
    const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    if (rounded > INT32_MAX) return -1;
    return static_cast<int>(negative ? -rounded : rounded);
}

// px = twips × dpi ÷ 1440, rounded half away from zero.
constexpr int TwipsToPixels(int twips, unsigned dpi) {
    return MulDivRounded(twips, static_cast<int>(dpi), kTwipsPerInch);
}
constexpr int PixelsToTwips(int pixels, unsigned dpi) {
    return MulDivRounded(pixels, kTwipsPerInch, static_cast<int>(dpi));
}

// Whole-number division as form code writes it (a \ b): the quotient
// truncated toward zero; 0 when there is none: b is 0, or the quotient does
// not fit an int (INT_MIN \ -1, which the processor would trap on).
constexpr int WholeDivide(int a, int b) {
    if (b == 0 || (b == -1 && a == INT32_MIN)) return 0;
    return a / b;
}

}  // namespace win
