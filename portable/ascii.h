// ASCII letters, digits and blanks, and ASCII case. The formats read here
// (HTML and its charset labels, typed numbers and colours, stored settings,
// file extensions) know case and digits only in ASCII: a full-width digit is
// no digit, and 'İ' is no 'i'. For any character type (char, wchar_t).
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane::ascii {

template <class Char>
constexpr bool IsDigit(Char c) {
    return c >= '0' && c <= '9';
}

template <class Char>
constexpr bool IsLetter(Char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <class Char>
constexpr bool IsLetterOrDigit(Char c) {
    return IsLetter(c) || IsDigit(c);
}

// A blank or a tab, the blanks a typed value may carry.
template <class Char>
constexpr bool IsBlank(Char c) {
    return c == ' ' || c == '\t';
}

// White space as HTML and CSS see it: blank, tab, line feed, carriage return, form feed.
template <class Char>
constexpr bool IsSpace(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

template <class Char>
constexpr Char Lower(Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <class Char>
constexpr Char Upper(Char c) {
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// The value of a digit in `radix` (up to 16, letters in either case); -1 for
// a character that is no digit of it.
template <class Char>
constexpr int DigitValue(Char c, int radix) {
    int value = radix;
    if (IsDigit(c)) value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < radix ? value : -1;
}

namespace detail {
template <class Char>
constexpr bool StartsWithLower(std::basic_string_view<Char> text, size_t at, std::basic_string_view<Char> lower) {
    if (at > text.size() || text.size() - at < lower.size()) return false;
    for (size_t k = 0; k < lower.size(); ++k) {
        if (Lower(text[at + k]) != lower[k]) return false;
    }
    return true;
}
}  // namespace detail

// Whether `text` holds `lower` (written in lower case) at `at`, ignoring ASCII case.
constexpr bool StartsWithLower(std::string_view text, size_t at, std::string_view lower) {
    return detail::StartsWithLower(text, at, lower);
}
constexpr bool StartsWithLower(std::wstring_view text, size_t at, std::wstring_view lower) {
    return detail::StartsWithLower(text, at, lower);
}

// Whether `text` is `lower` (written in lower case), ignoring ASCII case.
constexpr bool EqualsLower(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && StartsWithLower(text, 0, lower);
}
constexpr bool EqualsLower(std::wstring_view text, std::wstring_view lower) {
    return text.size() == lower.size() && StartsWithLower(text, 0, lower);
}

}  // namespace tolvane::ascii
