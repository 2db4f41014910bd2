// The program's own decimal conversions against the standard library's
// (std::from_chars and std::to_chars, which round exactly too), which the
// native build still has: the same double for every decimal, the same digits
// for every double.
#include "portable/decimal_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace tolvane {
namespace {

// The standard library's reading of 0.DIGITS × 10^exponent: the number
// written as DIGITS "e" (exponent - count), infinity past the largest double.
double Reference(const std::string& digits, long long exponent) {
    const std::string text = digits + "e" + std::to_string(exponent - static_cast<long long>(digits.size()));
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(end, text.data() + text.size()) << text;
    if (error == std::errc::result_out_of_range) {
        return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

// The exact decimal digits of `value` (any long double, exactly as glibc prints it) and
// its exponent as 0.DIGITS × 10^exponent.
std::pair<std::string, long long> ExactDigits(long double value) {
    char buffer[1400];
    std::snprintf(buffer, sizeof buffer, "%.1200Le", value);
    const std::string text = buffer;
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, std::stoll(text.substr(e + 1)) + 1};
}

// The digits of multiplier × base^power, written out by hand.
std::string PowerDigits(unsigned multiplier, unsigned base, int power) {
    std::string reversed;
    for (unsigned m = multiplier; m != 0; m /= 10) reversed += static_cast<char>('0' + m % 10);
    for (int k = 0; k < power; ++k) {
        unsigned carry = 0;
        for (char& c : reversed) {
            const unsigned d = static_cast<unsigned>(c - '0') * base + carry;
            c = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        for (; carry != 0; carry /= 10) reversed += static_cast<char>('0' + carry % 10);
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

// Digits a little smaller than `digits` (of the same exponent): one less in
// the last place, then a 9.
std::string JustBelow(std::string digits) {
    size_t k = digits.size();
    while (digits[k - 1] == '0') digits[--k] = '9';
    --digits[k - 1];
    return digits + "9";
}

TEST(DecimalConversion, RoundsToTheNearestDoubleAtTheEdges) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double smallest = std::numeric_limits<double>::denorm_min();
    constexpr double largest = std::numeric_limits<double>::max();
    // 2^-1075, halfway between 0 and the smallest double: 5^1075 × 10^-1075.
    const std::string belowSmallest = PowerDigits(1, 5, 1075);
    const long long belowSmallestExponent = static_cast<long long>(belowSmallest.size()) - 1075;
    // Halfway between the largest double and 2^1024: 2^1024 - 2^970.
    std::string halfwayToInfinity = PowerDigits(1, 2, 1024);
    {
        const std::string small = PowerDigits(1, 2, 970);
        std::string& big = halfwayToInfinity;
        int borrow = 0;
        for (size_t k = 0; k < big.size(); ++k) {
            const size_t b = big.size() - 1 - k;
            int d = (big[b] - '0') - borrow - (k < small.size() ? small[small.size() - 1 - k] - '0' : 0);
            borrow = d < 0;
            big[b] = static_cast<char>('0' + d + 10 * borrow);
        }
    }
    const long long halfwayExponent = static_cast<long long>(halfwayToInfinity.size());

    struct Case {
        const char* what;
        std::string digits;
        long long exponent;
        double expected;
    };
    const Case cases[] = {
        {"one", "1", 1, 1.0},
        {"leading zeros", "0001", 1, 0.001},
        {"all zeros", "000", 5, 0.0},
        {"a tenth", "1", 0, 0.1},
        {"the largest double", "17976931348623157", 309, largest},
        {"just past the largest double, still nearer to it", "179769313486231580", 309, largest},
        {"far past the largest double", "1", 400, inf},
        {"exactly halfway to 2^1024 rounds to even: past the largest", halfwayToInfinity, halfwayExponent, inf},
        {"just below halfway to 2^1024", JustBelow(halfwayToInfinity), halfwayExponent, largest},
        {"the smallest double", "49406564584124654", -323, smallest},
        {"exactly half the smallest double rounds to even: 0", belowSmallest, belowSmallestExponent, 0.0},
        {"a little more than half of it, past 800 digits", belowSmallest + std::string(900, '0') + "1",
         belowSmallestExponent, smallest},
        {"far below the smallest double", "1", -400, 0.0},
        {"the smallest normal double", "22250738585072014", -307, std::numeric_limits<double>::min()},
        {"a long run of digits", std::string(5000, '9'), 1, 10.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalToDouble(c.digits, c.exponent), c.expected) << c.what;
        EXPECT_EQ(Reference(c.digits, c.exponent), c.expected) << "the standard library, " << c.what;
    }
}

TEST(DecimalConversion, ReadsAsTheStandardLibraryReads) {
    std::mt19937_64 random(20240607);
    const auto check = [](const std::string& digits, long long exponent) {
        const double ours = DecimalToDouble(digits, exponent);
        const double theirs = Reference(digits, exponent);
        EXPECT_EQ(std::bit_cast<uint64_t>(ours), std::bit_cast<uint64_t>(theirs)) << digits << " e" << exponent;
    };
    for (int run = 0; run < 100; ++run) {
        // Any double; the points halfway between it and the next, and just beside them.
        double value;
        do {
            value = std::bit_cast<double>(random() & 0x7FFF'FFFF'FFFF'FFFF);
        } while (!std::isfinite(value) || value == 0);
        const double next = std::nextafter(value, std::numeric_limits<double>::infinity());
        const auto [digits, exponent] = ExactDigits(value);
        check(digits, exponent);
        if (std::isfinite(next)) {
            const auto [half, halfExponent] = ExactDigits((static_cast<long double>(value) + next) / 2);
            check(half, halfExponent);
            check(half + "1", halfExponent);
            check(JustBelow(half), halfExponent);
        }
        // A short decimal, as people write them.
        std::string shortDigits = std::to_string(random() % 1'000'000'000'000'000ull + 1);
        check(shortDigits, static_cast<long long>(random() % 660) - 340);
    }
}

TEST(DecimalConversion, WritesAsTheStandardLibraryWrites) {
    std::mt19937_64 random(20240608);
    const auto check = [](double value, int count) {
        char buffer[64];
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, count - 1);
        ASSERT_EQ(error, std::errc());
        const std::string text(buffer, end);
        const size_t e = text.find('e');
        const std::string digits = count == 1 ? text.substr(0, 1) : text.substr(0, 1) + text.substr(2, e - 2);
        const RoundedDecimal ours = DoubleToDecimal(value, count);
        EXPECT_EQ(ours.digits, digits) << text;
        EXPECT_EQ(ours.exponent, std::stoi(text.substr(e + 1))) << text;
    };
    // Ties at the 16th digit go to the even 15th: 1e14 + 0.5 and 1e14 + 1.5.
    check(100000000000000.5, 15);
    check(100000000000001.5, 15);
    check(9.9999999999999995, 15);
    check(std::numeric_limits<double>::max(), 15);
    check(std::numeric_limits<double>::denorm_min(), 15);
    check(std::numeric_limits<double>::min(), 15);
    for (int run = 0; run < 500; ++run) {
        double value;
        do {
            value = std::bit_cast<double>(random() & 0x7FFF'FFFF'FFFF'FFFF);
        } while (!std::isfinite(value) || value == 0);
        check(value, 15);
        check(value, 1 + static_cast<int>(random() % 17));
        // Numbers as typed into the box: whole numbers and short fractions.
        check(static_cast<double>(random() % 100'000'000'000'000'000ull + 1), 15);
        check(static_cast<double>(random() % 100'000'000 + 1) / 1000, 15);
    }
}

// Whole numbers as wcstoll reads a text it takes whole, and nothing where it
// would stop early, find no digits or overflow.
TEST(DecimalConversion, WholeNumbersAsTheStandardLibraryReadsThem) {
    const std::wstring texts[] = {L"0",   L"42",  L"-42", L"+7",  L" \t12",    L"007",  L"9223372036854775807",
                                  L"-9223372036854775808", L"9223372036854775808", L"-9223372036854775809",
                                  L"",    L" ",   L"-",   L"+",   L"12 ",      L"1e3",  L"0x10", L"--1",
                                  L"１２", L"4294967296"};
    for (const std::wstring& text : texts) {
        wchar_t* end = nullptr;
        errno = 0;
        const long long theirs = std::wcstoll(text.c_str(), &end, 10);
        const bool whole = end != text.c_str() && *end == L'\0' && errno != ERANGE;
        const std::optional<long long> ours = WholeNumberValue(text);
        EXPECT_EQ(ours.has_value(), whole) << testing::PrintToString(text);
        if (ours && whole) EXPECT_EQ(*ours, theirs) << testing::PrintToString(text);
    }
}

// Plain decimals (no exponent), as the stored settings and the font size box
// write and read them: against the standard library's fixed notation.
TEST(DecimalConversion, PlainDecimalsAsTheStandardLibraryWritesAndReadsThem) {
    std::mt19937_64 random(20261213);
    const auto check = [](double value) {
        char buffer[400];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        ASSERT_EQ(error, std::errc());
        const std::string shortest(buffer, end);
        EXPECT_EQ(ShortestPlainDecimalText(value), shortest);
        EXPECT_EQ(PlainDecimalToDouble(ShortestPlainDecimalText(std::fabs(value))), std::fabs(value)) << shortest;
        // Seven digits, as "%.7g" writes a number that needs no exponent.
        if (std::fabs(value) >= 1e-4 && std::fabs(value) < 1e7) {
            std::snprintf(buffer, sizeof buffer, "%.7g", value);
            EXPECT_EQ(PlainDecimalText(value, 7), buffer);
        }
    };
    for (double value : {8.25, 9.75, 0.1, 100.0, 2160.0, 1e-7, 9007199254740991.0, -0.5, 13.2f + 0.0}) check(value);
    EXPECT_EQ(ShortestPlainDecimalText(0.0), "0");
    EXPECT_EQ(PlainDecimalText(std::numeric_limits<double>::infinity(), 7), "0");
    for (int run = 0; run < 500; ++run) {
        check(static_cast<double>(random() % 100'000'000 + 1) / 1000);  // sizes as people set them
        // Below 2^53, where the standard library writes the shortest digits too.
        check(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 80));
    }
    const struct {
        const char* text;
        double value;
    } reads[] = {{"8", 8}, {"8.25", 8.25}, {".5", 0.5}, {"8.", 8}, {"0009.750", 9.75}, {"0.1", 0.1}};
    for (const auto& read : reads) EXPECT_EQ(PlainDecimalToDouble(read.text), read.value) << read.text;
}

}  // namespace
}  // namespace tolvane
