/*
 * Parses the text of the picker's field into a ColourEntry. ReadColourEntry trims blanks and sends
 * "&H" and "&O" text to Radix, and all other text to Decimal. Radix accumulates digits in 64 bits,
 * capping at UINT32_MAX to flag overflow, and reads the 32 bits back as signed. Decimal collects
 * the significant digits and the position of the decimal point, shifts that position by the
 * exponent, and rounds half to even from the digit string, with no floating point involved.
 */
#include "picker/portable/colour_entry.h"

#include <algorithm>
#include <string>

#include "portable/ascii.h"

namespace tolvane::picker {
namespace {

using ascii::DigitValue;
using ascii::IsBlank;
using ascii::IsDigit;

constexpr ColourEntry kNotNumeric{ColourEntry::Kind::NotNumeric, 0};
constexpr ColourEntry kTooLarge{ColourEntry::Kind::TooLarge, 0};

ColourEntry Radix(std::wstring_view digits, int radix) {
    if (digits.empty()) return kNotNumeric;
    uint64_t value = 0;
    bool tooLarge = false;
    for (const wchar_t c : digits) {
        const int digit = DigitValue(c, radix);
        if (digit < 0) return kNotNumeric;
        value = value * radix + digit;
        // Leading zeros aside, more than 32 bits of digits do not fit.
        if (value > UINT32_MAX) {
            tooLarge = true;
            value = UINT32_MAX;
        }
    }
    if (tooLarge) return kTooLarge;
    // 0xFFFFFFFF passes through uint32_t and becomes -1.
    return {ColourEntry::Kind::Value, static_cast<int32_t>(static_cast<uint32_t>(value))};
}

ColourEntry Decimal(std::wstring_view text) {
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
        negative = text[at] == L'-';
        ++at;
    }
    // The significant digits, and where the decimal point stands among them
    // (`point` digits before it; it may lie beyond either end).
    std::string digits;
    long long point = 0;
    bool anyDigit = false;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        anyDigit = true;
        // Leading zeros are dropped so that `digits` starts with a nonzero digit: "00120.5" gives
        // digits "1205", point 3.
        if (digits.empty() && text[at] == L'0') continue;
        digits += static_cast<char>(text[at]);
        ++point;
    }
    if (at < text.size() && text[at] == L'.') {
        for (++at; at < text.size() && IsDigit(text[at]); ++at) {
            anyDigit = true;
            // Zeros after the point, before any significant digit, move the point left: "0.005"
            // gives digits "5", point -2.
            if (digits.empty() && text[at] == L'0') {
                --point;
                continue;
            }
            digits += static_cast<char>(text[at]);
        }
    }
    if (!anyDigit) return kNotNumeric;
    if (at < text.size() && (text[at] == L'E' || text[at] == L'e' || text[at] == L'D' || text[at] == L'd')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
            negativeExponent = text[at] == L'-';
            ++at;
        }
        if (at == text.size() || !IsDigit(text[at])) return kNotNumeric;
        long long exponent = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            // Capping the exponent keeps `point` in range; any capped exponent already makes the
            // result too large or 0.
            exponent = std::min(exponent * 10 + (text[at] - L'0'), 1'000'000'000LL);
        }
        point += negativeExponent ? -exponent : exponent;
    }
    if (at != text.size()) return kNotNumeric;

    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // Every digit was a zero, so any sign or exponent gives 0, as in "-0e5".
    if (digits.empty()) return {ColourEntry::Kind::Value, 0};
    // The first digit is not zero, so eleven digits before the point are
    // already more than 32 bits hold.
    if (point > 10) return kTooLarge;

    uint64_t whole = 0;
    for (long long i = 0; i < point; ++i) {
        // Positions past the end of the digits are zeros added by the exponent: "12e3" gives
        // digits "12", point 5, whole 12000.
        whole = whole * 10 + (i < static_cast<long long>(digits.size()) ? digits[i] - '0' : 0);
    }
    // The fraction decides the rounding: above a half goes up, exactly a half
    // goes to the even neighbour.
    if (point >= 0 && point < static_cast<long long>(digits.size())) {
        const char first = digits[point];
        const bool moreAfter = point + 1 < static_cast<long long>(digits.size());  // trailing zeros are gone
        if (first > '5' || (first == '5' && (moreAfter || whole % 2 == 1))) ++whole;
    }
    // A negative number may reach 2147483648, the magnitude of INT32_MIN.
    const uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    if (whole > limit) return kTooLarge;
    const int64_t value = negative ? -static_cast<int64_t>(whole) : static_cast<int64_t>(whole);
    return {ColourEntry::Kind::Value, static_cast<int32_t>(value)};
}

}  // namespace

ColourEntry ReadColourEntry(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // A lone "&" is too short for this branch; Decimal finds no digit in it and reports it as not
    // numeric.
    if (text.size() >= 2 && text[0] == L'&') {
        if (text[1] == L'H' || text[1] == L'h') return Radix(text.substr(2), 16);
        if (text[1] == L'O' || text[1] == L'o') return Radix(text.substr(2), 8);
        return kNotNumeric;
    }
    return Decimal(text);
}

}  // namespace tolvane::picker
