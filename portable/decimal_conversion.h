// Exact conversions between decimal digits and doubles, rounding to the
// nearest and, between two equally near, to the even one. Written with whole
// numbers of any length, so that the program carries no floating-point
// formatting or parsing library for the few numbers it reads and writes (a
// mobile number, a font size).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The double nearest to 0.DIGITS × 10^exponent, where `digits` holds only
// '0' to '9'. +infinity when that is past the largest double; 0 when it is
// nearer to 0 than to the smallest one.
double DecimalToDouble(std::string_view digits, long long exponent);

// A positive finite double rounded to `count` (at least 1) significant digits:
// value ≈ d.ddd × 10^exponent, `digits` holding the `count` digits d.
struct RoundedDecimal {
    std::string digits;
    int exponent = 0;
};
RoundedDecimal DoubleToDecimal(double value, int count);

// The double nearest to a plain decimal of ASCII digits with at most one
// "." ("8", "8.25", ".5", "8."), which the caller has checked.
double PlainDecimalToDouble(std::string_view text);

// `value` rounded to `count` significant digits, written without an exponent
// and without trailing zeros: "9.75", "100", "-0.5", "0". Infinity and NaN
// are written "0".
std::string PlainDecimalText(double value, int count);

// The same with the fewest digits that read back as `value` exactly.
std::string ShortestPlainDecimalText(double value);

// A whole number in decimal: "-42". What std::to_wstring gives, without the
// C library's wide printf it calls, which brings a floating-point formatter.
std::wstring WholeNumberText(long long value);

// A whole number written in decimal, read as the C library's wcstoll reads a
// text it takes whole: white space first, a sign, digits, nothing after.
// Nothing when the text is no such number or the number is past a long long.
std::optional<long long> WholeNumberValue(std::wstring_view text);

}  // namespace tolvane
