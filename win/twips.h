// Twips (1/1440 inch) and pixels. Windows are declared in twips and shown in
// pixels at their own DPI: 15 twips make one pixel at 96 DPI. Portable (no
// <windows.h>), so layout arithmetic is tested natively.
#pragma once

#include <cstdint>
#include <optional>

namespace win {

constexpr int kTwipsPerInch = 1440;
constexpr unsigned kBaseDpi = 96;

// a × b ÷ c rounded half away from zero, with a 64-bit product, as the
// platform's MulDiv; nothing when c is 0 or the result does not fit an int
// (every int is a result: -1 too).
constexpr std::optional<int> MulDivRounded(int a, int b, int c) {
    if (c == 0) return std::nullopt;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product);
    const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    const std::int64_t result = negative ? -rounded : rounded;
    if (result < INT32_MIN || result > INT32_MAX) return std::nullopt;
    return static_cast<int>(result);
}

// px = twips × dpi ÷ 1440, rounded half away from zero. A result past an int
// (no screen's DPI gives one for a place on it) stays at the int's end.
constexpr int TwipsToPixels(int twips, unsigned dpi) {
    return MulDivRounded(twips, static_cast<int>(dpi), kTwipsPerInch).value_or(twips < 0 ? INT32_MIN : INT32_MAX);
}
// twips = px × 1440 ÷ dpi, rounded the same way and held to an int the same
// way; 0 for no DPI at all.
constexpr int PixelsToTwips(int pixels, unsigned dpi) {
    if (dpi == 0) return 0;
    return MulDivRounded(pixels, kTwipsPerInch, static_cast<int>(dpi)).value_or(pixels < 0 ? INT32_MIN : INT32_MAX);
}

// Whole-number division as form code writes it (a \ b): the quotient
// truncated toward zero; 0 when there is none: b is 0, or the quotient does
// not fit an int (INT_MIN \ -1, which the processor would trap on).
constexpr int WholeDivide(int a, int b) {
    if (b == 0 || (b == -1 && a == INT32_MIN)) return 0;
    return a / b;
}

}  // namespace win
