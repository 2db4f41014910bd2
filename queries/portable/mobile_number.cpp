/*
 * Reads the box's text as a number and writes it back in one canonical form. ReadNumber walks a
 * Cursor that hides blanks. It gathers the significant digits and a decimal magnitude, so the
 * number is 0.DIGITS × 10^magnitude, and DecimalToDouble rounds that to a double. FormatNumber
 * asks DoubleToDecimal for 15 rounded digits and an exponent, then picks plain or exponent form.
 * NormaliseMobileNumber chains the two and passes on an empty result.
 */
#include "queries/portable/mobile_number.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "portable/ascii.h"
#include "portable/decimal_conversion.h"

namespace tolvane {
namespace {

constexpr bool Skipped(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n'; }
using ascii::IsDigit;

// The characters of `text` with blanks, tabs and line feeds taken out, as a
// reader that only ever looks at the next one.
class Cursor {
public:
    // Skipping blanks here, and after each Next, means Peek never shows a blank.
    explicit Cursor(std::wstring_view text) : text_(text) { Settle(); }
    bool AtEnd() const { return at_ >= text_.size(); }
    // At the end Peek gives L'\0', which is no digit, sign, point or exponent letter, so every
    // reading loop stops there.
    wchar_t Peek() const { return AtEnd() ? L'\0' : text_[at_]; }
    void Next() {
        ++at_;
        Settle();
    }

private:
    void Settle() {
        while (at_ < text_.size() && Skipped(text_[at_])) ++at_;
    }
    std::wstring_view text_;
    size_t at_ = 0;
};

// Accumulates digits left to right, e.g. "&H1F": 1, then 1*16+15 = 31. "&H" without digits reads
// as 0. A run of digits long enough to overflow the double gives empty.
std::optional<double> ReadRadix(Cursor& cursor, int radix) {
    double value = 0;
    for (int digit; (digit = ascii::DigitValue(cursor.Peek(), radix)) >= 0; cursor.Next()) {
        value = value * radix + digit;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ReadNumber(std::wstring_view text) {
    Cursor cursor(text);
    if (cursor.Peek() == L'&') {
        cursor.Next();
        const wchar_t radix = cursor.Peek();
        if (radix == L'H' || radix == L'h') {
            cursor.Next();
            return ReadRadix(cursor, 16);
        }
        if (radix == L'O' || radix == L'o') {
            cursor.Next();
            return ReadRadix(cursor, 8);
        }
        // '&' followed by anything other than H or O reads as 0, e.g. "&X12".
        return 0.0;
    }

    // Gather the significant digits and where the point stands among them,
    // then round that to a double.
    std::string digits;
    bool negative = false;
    if (cursor.Peek() == L'+' || cursor.Peek() == L'-') {
        negative = cursor.Peek() == L'-';
        cursor.Next();
    }
    // Where the first significant digit stands relative to the point: the
    // number is 0.DIGITS × 10^magnitude.
    long long magnitude = 0;
    // Leading zeros before the first non-zero digit are neither kept nor counted. Once
    // `significant` is set it stays set, so later zeros are kept.
    bool significant = false;
    bool anyDigit = false;
    for (; IsDigit(cursor.Peek()); cursor.Next()) {
        anyDigit = true;
        significant |= cursor.Peek() != L'0';
        if (significant) {
            // Each significant integer digit moves the point one place right. For "0012.5" this
            // gives digits "125" and magnitude 2, so 0.125×10^2 = 12.5.
            ++magnitude;
            digits += static_cast<char>(cursor.Peek());
        }
    }
    if (cursor.Peek() == L'.') {
        cursor.Next();
        for (; IsDigit(cursor.Peek()); cursor.Next()) {
            anyDigit = true;
            if (!significant) {
                // For "0.005" the two zeros after the point bring magnitude to -2, and digits
                // become "5", so 0.5×10^-2 = 0.005.
                if (cursor.Peek() == L'0') --magnitude;
                else significant = true;
            }
            if (significant) digits += static_cast<char>(cursor.Peek());
        }
    }
    // No digit at all, such as "", "-" or ".", reads as 0 without looking for an exponent.
    if (!anyDigit) return 0.0;
    const wchar_t e = cursor.Peek();
    if (e == L'E' || e == L'e' || e == L'D' || e == L'd') {
        cursor.Next();
        bool negativeExponent = false;
        if (cursor.Peek() == L'+' || cursor.Peek() == L'-') {
            negativeExponent = cursor.Peek() == L'-';
            cursor.Next();
        }
        bool exponentDigit = false;
        long long exponentValue = 0;
        for (; IsDigit(cursor.Peek()); cursor.Next()) {
            exponentDigit = true;
            // Capping at 10^9 keeps the sum from overflowing long long, and such an exponent
            // already gives infinity or 0.
            exponentValue = std::min(exponentValue * 10 + (cursor.Peek() - L'0'), 1'000'000'000LL);
        }
        // An exponent letter without digits adds nothing: "12E" reads as 12.
        if (exponentDigit) magnitude += negativeExponent ? -exponentValue : exponentValue;
    }
    // Only zeros, e.g. "-000.0E5", give a positive 0.
    if (!significant) return 0.0;

    // Too small for a double reads as 0.
    const double value = DecimalToDouble(digits, magnitude);
    if (std::isinf(value)) return std::nullopt;  // too large
    return negative ? -value : value;
}

std::wstring FormatNumber(double value) {
    // Negative zero also gives "0", because it compares equal to 0.
    if (value == 0 || !std::isfinite(value)) return L"0";
    // 15 significant digits, correctly rounded: d.dddddddddddddd × 10^exponent
    auto [digits, exponent] = DoubleToDecimal(std::fabs(value), 15);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    // For 1234567890123456 the digits are "123456789012346" with exponent 15, giving
    // "1.23456789012346E+15". For 0.00001 the digits are "1" with exponent -5, giving "1E-05".
    if (exponent >= 15 || exponent < -4) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        const int shown = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "E-" : "E+";
        if (shown < 10) text += '0';
        text += std::to_string(shown);
    } else if (exponent >= 0) {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        // For 1200 the digits are "12" with exponent 3, so 4 integer digits and the result is
        // "1200". For 12.5 the digits are "125" with exponent 1, giving "12.5".
        if (digits.size() <= integerDigits) {
            text += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, integerDigits);
            text += '.';
            text.append(digits, integerDigits);
        }
    } else {
        // For 0.0123 the digits are "123" with exponent -2, so one zero goes after "0." and the
        // result is "0.0123".
        text += "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
    }
    // Every character is ASCII, so widening each char gives the same text.
    return std::wstring(text.begin(), text.end());
}

std::optional<std::wstring> NormaliseMobileNumber(std::wstring_view text) {
    const std::optional<double> value = ReadNumber(text);
    if (!value) return std::nullopt;
    return FormatNumber(*value);
}

}  // namespace tolvane
