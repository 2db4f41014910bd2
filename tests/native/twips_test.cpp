/*
 * Checks conversion between twips and pixels, where pixels = twips × DPI / 1440. Rounding is half
 * away from zero, through MulDivRounded, which gives nullopt only for a zero divisor or a result
 * outside an int. The conversions instead clamp to INT_MIN or INT_MAX and return 0 at DPI 0.
 * WholeDivide truncates toward zero and returns 0 when no quotient exists.
 */
#include "win/twips.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace win {
namespace {

// Worked case: 255 twips at 144 DPI is 255 × 144 / 1440 = 25.5, which rounds away from zero to 26,
// and -255 gives -26, not -25.
TEST(Twips, BecomePixelsRoundedHalfAwayFromZero) {
    struct Case {
        int twips;
        unsigned dpi;
        int pixels;
    };
    const Case cases[] = {
        // 96 DPI: 15 twips a pixel.
        {0, 96, 0},
        {15, 96, 1},
        {7, 96, 0},  // 0.47
        {8, 96, 1},  // 0.53
        {1440, 96, 96},
        {-8, 96, -1},
        {-1440, 96, -96},
        // 120 DPI: 12 twips a pixel, so 6 is exactly half of one.
        {6, 120, 1},
        {18, 120, 2},
        {5, 120, 0},
        {-6, 120, -1},
        {-18, 120, -2},
        // 144 DPI: 10 twips a pixel; the picker's picture boxes are 255 × 285 twips.
        {255, 144, 26},
        {285, 144, 29},
        {254, 144, 25},
        {-255, 144, -26},
        {-285, 144, -29},
        {1440, 144, 144},
        // 192 DPI: 7.5 twips a pixel.
        {3, 192, 0},  // 0.4
        {4, 192, 1},  // 0.53
        {15, 192, 2},
        {255, 192, 34},
        {-4, 192, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi << " DPI";
    }
}

// The reverse is pixels × 1440 / DPI. At 192 DPI one pixel is 7.5 twips, which rounds to 8, and
// three pixels are 22.5, which rounds to 23.
TEST(Twips, PixelsBecomeTwipsRoundedHalfAwayFromZero) {
    struct Case {
        int pixels;
        unsigned dpi;
        int twips;
    };
    const Case cases[] = {
        {1, 96, 15},    {17, 96, 255},   {-1, 96, -15},  {1, 120, 12},   {-3, 120, -36},
        {1, 144, 10},   {26, 144, 260},  {1, 192, 8},  // 7.5
        {3, 192, 23},  // 22.5
        {-1, 192, -8},  {-3, 192, -23}, {2, 192, 15},   {0, 192, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips) << c.pixels << " px at " << c.dpi << " DPI";
    }
}

// Signs combine as in ordinary arithmetic before rounding, so 10 × 3 ÷ -4 = -7.5 gives -8. A
// result of -1 is an ordinary value and must not be treated as an error code.
TEST(Twips, MulDivRoundedAnswersNothingOnlyWhenThereIsNoResult) {
    struct Case {
        int a, b, c;
        std::optional<int> result;
    };
    const Case cases[] = {
        {10, 3, 4, 8},     // 7.5
        {-10, 3, 4, -8},   // -7.5
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, -4, -8},
        {-10, -3, 4, 8},
        {1, 1, 3, 0},      // a third
        {2, 1, 3, 1},      // two thirds
        {0, 5, 7, 0},
        // -1 is a result like any other, not a sign of trouble.
        {-1, 1, 1, -1},
        {-15, 96, 1440, -1},
        {-10, 1, 10, -1},
        // The product is taken in 64 bits before dividing.
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 1440, 1440, INT_MAX},
        {INT_MIN, 2, 4, INT_MIN / 2},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},  // -2^31 fits
        {INT_MIN, 1, 1, INT_MIN},
        // No divisor, or a result past an int.
        {5, 7, 0, std::nullopt},
        {0, 0, 0, std::nullopt},
        {INT_MAX, 2, 1, std::nullopt},
        {INT_MIN, 2, 1, std::nullopt},
        {INT_MAX, INT_MAX, 1, std::nullopt},
        {INT_MIN, -1, 1, std::nullopt},  // 2^31 does not
        {INT_MIN, INT_MIN, -INT_MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDivRounded(c.a, c.b, c.c), c.result) << c.a << " × " << c.b << " ÷ " << c.c;
    }
    // Compiles only if MulDivRounded can be evaluated as a constant expression.
    static_assert(MulDivRounded(255, 144, 1440) == 26, "usable in constant expressions");
}

// INT_MAX twips at 96 DPI is 2147483647 / 15 ≈ 143165576.47, which rounds down to 143165576 with
// no clamping, whereas at 2880 DPI the result passes INT_MAX and clamps.
TEST(Twips, ConversionsPastAnIntStayAtItsEnds) {
    struct Case {
        const char* name;
        int result, expected;
    };
    const Case cases[] = {
        {"twips at a DPI that multiplies them past an int", TwipsToPixels(INT_MAX, 2880), INT_MAX},
        {"negative twips the same", TwipsToPixels(-INT_MAX, 2880), INT_MIN},
        {"pixels at a small DPI", PixelsToTwips(INT_MAX / 2, 96), INT_MAX},
        {"negative pixels the same", PixelsToTwips(INT_MIN / 2, 96), INT_MIN},
        {"pixels at no DPI", PixelsToTwips(100, 0), 0},
        {"twips at no DPI", TwipsToPixels(100, 0), 0},
        {"the largest twips at 96 DPI", TwipsToPixels(INT_MAX, 96), 143165576},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

// INT_MIN / -1 would be 2^31, which no int holds, so it returns 0, the same as a division by zero.
TEST(Twips, WholeDivideTruncatesTowardZero) {
    struct Case {
        int a, b;
        int quotient;
    };
    const Case cases[] = {
        {7, 2, 3},      {-7, 2, -3},   {7, -2, -3},   {-7, -2, 3},  {1, 2, 0},
        {-1, 2, 0},     {315, 2, 157}, {0, 5, 0},     {INT_MIN, 1, INT_MIN},
        {INT_MAX, -1, -INT_MAX},
        // No quotient: by zero, and the one quotient past an int.
        {7, 0, 0},      {0, 0, 0},     {INT_MIN, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeDivide(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
}

}  // namespace
}  // namespace win
