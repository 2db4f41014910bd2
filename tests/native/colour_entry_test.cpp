/*
 * Tests reading a typed colour: decimal text with sign, fraction and an e or d exponent, rounded
 * half to even into int32, or &H hex and &O octal taken as a 32-bit pattern, so &HFFFFFFFF is -1;
 * anything else is NotNumeric, and values past int32 are TooLarge.
 */
#include "picker/portable/colour_entry.h"

#include <gtest/gtest.h>

#include "picker/portable/pick_text.h"

namespace tolvane::picker {
namespace {

using Kind = ColourEntry::Kind;

TEST(ColourEntry, ReadsTheNumericForms) {
    // Rounding follows the exponent: 2.55d2 is exactly 255, and 2147483647.4 and -2147483648.5
    // (half to even) stay inside int32.
    const std::pair<std::wstring, int32_t> cases[] = {
        {L"255", 255},
        {L"  255\t", 255},
        {L"+255", 255},
        {L"-1", -1},
        {L"0", 0},
        {L"-0", 0},
        {L"007", 7},
        {L"16777215", 0xFFFFFF},
        {L"2.5", 2},  // halves go to the even neighbour
        {L"3.5", 4},
        {L"-2.5", -2},
        {L"-0.5", 0},
        {L"0.5000001", 1},
        {L"2.4999999999999999999999", 2},  // decided from the digits, not a double
        {L"2.5000000000000000000001", 3},
        {L"1.", 1},
        {L".6", 1},
        {L"1e3", 1000},
        {L"1E+3", 1000},
        {L"2.55d2", 255},
        {L"25500e-2", 255},
        {L"1e-400", 0},
        {L"0e999999999999", 0},
        {L"2147483647", INT32_MAX},
        {L"2147483647.4", INT32_MAX},
        {L"-2147483648", INT32_MIN},
        {L"-2147483648.5", INT32_MIN},
        {L"&HFF", 255},
        {L"&hff", 255},
        {L" &H80000005 ", static_cast<int32_t>(0x80000005)},
        {L"&HFFFFFFFF", -1},
        {L"&H0000000000FF", 255},  // leading zeros take no bits
        {L"&O17", 15},
        {L"&o37777777777", -1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ReadColourEntry(text), (ColourEntry{Kind::Value, value})) << "text of length " << text.size();
    }
}

TEST(ColourEntry, TellsANumberTooLargeFromTextThatIsNoNumber) {
    // 2147483647.5 rounds to the even 2147483648 and so is too large, while hex or octal text is
    // too large only past 32 significant bits.
    for (const wchar_t* text : {L"2147483648", L"2147483647.5", L"-2147483649", L"-2147483648.6", L"1e10", L"1e400",
                                L"99999999999999999999", L"&H100000000", L"&HFFFFFFFFF", L"&O40000000000"}) {
        EXPECT_EQ(ReadColourEntry(text).kind, Kind::TooLarge) << text;
    }
    // Blanks are trimmed only at the ends; a lone sign, dot, prefix or exponent, a sign after &H,
    // a thousands separator and full-width digits are no number.
    for (const wchar_t* text : {L"", L"  ", L"abc", L"12abc", L"1 2", L"- 1", L"--1", L"1,000", L"$5", L".", L"+",
                                L"1e", L"1e+", L"&H", L"&O", L"&", L"&HG", L"&O8", L"&H-5", L"&H FF", L"&HFF&",
                                L"&B101", L"\uFF11\uFF12"}) {
        EXPECT_EQ(ReadColourEntry(text).kind, Kind::NotNumeric) << text;
    }
}

TEST(ColourEntry, ReadsBackItsOwnColourText) {
    // Negative values included: the hex text written for any int32 reads back to it.
    for (const int32_t value : {0, 255, 0xFF8000, -1, INT32_MIN, INT32_MAX, static_cast<int32_t>(0x8000000F)}) {
        EXPECT_EQ(ReadColourEntry(HexColorText(value)), (ColourEntry{Kind::Value, value})) << value;
    }
}

}  // namespace
}  // namespace tolvane::picker
