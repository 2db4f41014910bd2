// Exact conversions between decimal digits and doubles, rounding to the
// nearest and, between two equally near, to the even one. Written with whole
// numbers of any length, so that the program carries no floating-point
// formatting or parsing library for the one number it reads and writes.
#pragma once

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

}  // namespace tolvane
