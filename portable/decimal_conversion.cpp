#include "portable/decimal_conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tolvane {
namespace {

// A whole number of any size, in 32-bit limbs from the lowest; no zero limb on top.
class Whole {
public:
    explicit Whole(uint64_t value = 0) {
        for (; value != 0; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
    }

    bool IsZero() const { return limbs_.empty(); }

    size_t BitLength() const {
        return limbs_.empty() ? 0 : 32 * (limbs_.size() - 1) + static_cast<size_t>(std::bit_width(limbs_.back()));
    }

    // this = this × factor + addend
    void MulAdd(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (uint32_t& limb : limbs_) {
            const uint64_t product = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    }

    void MulPow5(long long n) {
        constexpr uint32_t kPow5[14] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625,
                                        48828125, 244140625, 1220703125};
        for (; n >= 13; n -= 13) MulAdd(kPow5[13], 0);
        MulAdd(kPow5[n], 0);
    }

    void ShiftLeft(size_t bits) {
        if (limbs_.empty() || bits == 0) return;
        const size_t whole = bits / 32;
        const unsigned part = bits % 32;
        if (part != 0) {
            uint32_t carry = 0;
            for (uint32_t& limb : limbs_) {
                const uint32_t next = limb >> (32 - part);
                limb = limb << part | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    void ShiftRightOne() {
        for (size_t k = 0; k < limbs_.size(); ++k) {
            const uint32_t high = k + 1 < limbs_.size() ? limbs_[k + 1] << 31 : 0;
            limbs_[k] = limbs_[k] >> 1 | high;
        }
        Trim();
    }

    // this = this - other, where other <= this.
    void Subtract(const Whole& other) {
        int64_t borrow = 0;
        for (size_t k = 0; k < limbs_.size(); ++k) {
            int64_t difference = int64_t{limbs_[k]} - borrow - (k < other.limbs_.size() ? int64_t{other.limbs_[k]} : 0);
            borrow = difference < 0 ? 1 : 0;
            limbs_[k] = static_cast<uint32_t>(difference + (borrow << 32));
        }
        Trim();
    }

    // this = this / divisor; gives the remainder.
    uint32_t DivideSmall(uint32_t divisor) {
        uint64_t remainder = 0;
        for (size_t k = limbs_.size(); k-- > 0;) {
            const uint64_t current = remainder << 32 | limbs_[k];
            limbs_[k] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<uint32_t>(remainder);
    }

    friend bool operator<(const Whole& a, const Whole& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
        return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(), b.limbs_.rend());
    }

    // Decimal digits, the most significant first; "0" for zero.
    std::string Decimal() const {
        Whole rest = *this;
        std::string reversed;
        do {
            uint32_t chunk = rest.DivideSmall(1'000'000'000);
            for (int k = 0; k < 9; ++k, chunk /= 10) reversed += static_cast<char>('0' + chunk % 10);
        } while (!rest.IsZero());
        while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
        return std::string(reversed.rbegin(), reversed.rend());
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<uint32_t> limbs_;
};

constexpr uint64_t kInfinityBits = uint64_t{0x7FF} << 52;

// Digits past these never change how a decimal rounds to a double: every
// double, and every point halfway between two, is written exactly in fewer
// significant digits. The digits dropped are kept as one digit that tells
// whether any of them was not zero.
constexpr size_t kSignificantDigits = 800;

// Past these a decimal is surely beyond the largest double, or surely nearer
// to 0 than to the smallest one (about 4.9e-324).
constexpr long long kLargestExponent = 310;
constexpr long long kSmallestExponent = -330;

}  // namespace

double DecimalToDouble(std::string_view digits, long long exponent) {
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return 0.0;
    exponent -= static_cast<long long>(first);  // 0.00ddd × 10^e = 0.ddd × 10^(e-2)
    digits.remove_prefix(first);
    if (exponent > kLargestExponent) return std::bit_cast<double>(kInfinityBits);
    if (exponent < kSmallestExponent) return 0.0;

    // numerator / denominator = DIGITS × 10^(exponent - count), whole numbers.
    Whole numerator;
    size_t count = 0;
    for (; count < digits.size() && count < kSignificantDigits; ++count) {
        numerator.MulAdd(10, static_cast<uint32_t>(digits[count] - '0'));
    }
    if (digits.substr(count).find_first_not_of('0') != std::string_view::npos) {
        numerator.MulAdd(10, 1);
        ++count;
    }
    const long long scale = exponent - static_cast<long long>(count);
    Whole denominator(1);
    if (scale >= 0) {
        numerator.MulPow5(scale);
        numerator.ShiftLeft(static_cast<size_t>(scale));
    } else {
        denominator.MulPow5(-scale);
        denominator.ShiftLeft(static_cast<size_t>(-scale));
    }

    // Scaled by 2^shift, the quotient takes 64 bits: 2^63 <= q < 2^64.
    long long shift = 63 - static_cast<long long>(numerator.BitLength()) + static_cast<long long>(denominator.BitLength());
    if (shift >= 0) {
        numerator.ShiftLeft(static_cast<size_t>(shift));
    } else {
        denominator.ShiftLeft(static_cast<size_t>(-shift));
    }
    Whole step = denominator;
    step.ShiftLeft(63);
    if (numerator < step) {
        numerator.ShiftLeft(1);
        ++shift;
    }
    uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        if (!(numerator < step)) {
            numerator.Subtract(step);
            quotient |= uint64_t{1} << bit;
        }
        step.ShiftRightOne();
    }
    const bool sticky = !numerator.IsZero();  // something below the quotient's last bit

    // The value is (quotient + a fraction) × 2^-shift; its leading bit is 2^top.
    const long long top = 63 - shift;
    if (top > 1023) return std::bit_cast<double>(kInfinityBits);
    // Bits of the quotient that do not fit: 11 for a normal double, more for a subnormal one.
    const long long drop = top >= -1022 ? 11 : 11 + (-1022 - top);
    uint64_t mantissa = 0;
    if (drop < 64) {
        mantissa = quotient >> drop;
        const uint64_t rest = quotient & ((uint64_t{1} << drop) - 1);
        const uint64_t half = uint64_t{1} << (drop - 1);
        if (rest > half || (rest == half && (sticky || (mantissa & 1)))) ++mantissa;
    } else if (drop == 64) {
        // Everything is dropped: the quotient is at least half of the smallest double.
        const uint64_t half = uint64_t{1} << 63;
        if (quotient > half || (quotient == half && sticky)) mantissa = 1;
    }
    if (top < -1022) return std::bit_cast<double>(mantissa);  // 2^52 is the smallest normal double
    // A mantissa rounded up to 2^53 carries into the exponent.
    const uint64_t bits = (static_cast<uint64_t>(top + 1023) << 52) + (mantissa - (uint64_t{1} << 52));
    return std::bit_cast<double>(std::min(bits, kInfinityBits));
}

RoundedDecimal DoubleToDecimal(double value, int count) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t mantissa = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
    const int power = (biased == 0 ? 1 : biased) - 1075;  // value = mantissa × 2^power

    // value = whole / 10^point, exactly.
    Whole whole(mantissa);
    int point = 0;
    if (power >= 0) {
        whole.ShiftLeft(static_cast<size_t>(power));
    } else {
        whole.MulPow5(-power);
        point = -power;
    }
    std::string digits = whole.Decimal();
    int exponent = static_cast<int>(digits.size()) - 1 - point;

    const size_t wanted = static_cast<size_t>(std::max(count, 1));
    if (digits.size() <= wanted) {
        digits.append(wanted - digits.size(), '0');
        return {digits, exponent};
    }
    const char next = digits[wanted];
    const bool beyond = digits.find_first_not_of('0', wanted + 1) != std::string::npos;
    digits.resize(wanted);
    if (next > '5' || (next == '5' && (beyond || (digits.back() - '0') % 2 == 1))) {
        size_t k = wanted;
        while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
        if (k == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[k - 1];
        }
    }
    return {digits, exponent};
}

double PlainDecimalToDouble(std::string_view text) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return DecimalToDouble(text, static_cast<long long>(text.size()));
    std::string digits(text.substr(0, dot));
    digits += text.substr(dot + 1);
    return DecimalToDouble(digits, static_cast<long long>(dot));  // 0.DIGITS × 10^(digits before the point)
}

namespace {

// d.ddd × 10^exponent written out in full, less its trailing zeros.
std::string Positional(bool negative, std::string digits, int exponent) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = negative ? "-" : "";
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        text += digits;
        text.append(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        text.append(digits, 0, static_cast<size_t>(exponent) + 1);
        text += '.';
        text.append(digits, static_cast<size_t>(exponent) + 1);
    }
    return text;
}

}  // namespace

std::string PlainDecimalText(double value, int count) {
    if (value == 0 || !std::isfinite(value)) return "0";
    const auto [digits, exponent] = DoubleToDecimal(std::fabs(value), count);
    return Positional(value < 0, digits, exponent);
}

std::string ShortestPlainDecimalText(double value) {
    if (value == 0 || !std::isfinite(value)) return "0";
    const double magnitude = std::fabs(value);
    // 17 significant digits always read back as the same double.
    for (int count = 1; count < 17; ++count) {
        const auto [digits, exponent] = DoubleToDecimal(magnitude, count);
        if (DecimalToDouble(digits, exponent + 1) == magnitude) return Positional(value < 0, digits, exponent);
    }
    return PlainDecimalText(value, 17);
}

std::wstring WholeNumberText(long long value) {
    // Counted as unsigned, so that the smallest long long has its digits too.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    std::wstring text;
    do {
        text.insert(text.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) text.insert(text.begin(), L'-');
    return text;
}

std::optional<long long> WholeNumberValue(std::wstring_view text) {
    size_t at = 0;
    // The C library's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
    while (at < text.size() && (text[at] == L' ' || (text[at] >= L'\t' && text[at] <= L'\r'))) ++at;
    const bool negative = at < text.size() && text[at] == L'-';
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) ++at;
    if (at == text.size()) return std::nullopt;
    // Counted as unsigned, up to the magnitude of the smallest long long.
    const unsigned long long limit = negative ? 0ull - static_cast<unsigned long long>(INT64_MIN) : INT64_MAX;
    unsigned long long magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < L'0' || text[at] > L'9') return std::nullopt;
        const unsigned digit = text[at] - L'0';
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? static_cast<long long>(0ull - magnitude) : static_cast<long long>(magnitude);
}

}  // namespace tolvane
