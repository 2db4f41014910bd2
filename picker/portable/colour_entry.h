// Reading a colour typed into the picker's field as a number.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane::picker {

struct ColourEntry {
    enum class Kind {
        NotNumeric,  // not a number at all: the field says the value is invalid
        TooLarge,    // a number, but not a 32-bit one: the entry is left alone
        Value,       // `value` holds it
    };
    Kind kind = Kind::NotNumeric;
    int32_t value = 0;

    bool operator==(const ColourEntry&) const = default;
};

// The whole text, with blanks (spaces, tabs) around it, read as one of:
// - a decimal number: optional sign, digits with an optional "." and
//   fraction (at least one digit in all), optional exponent (E or D, either
//   case, optional sign, digits). It is rounded to a whole number exactly
//   from its digits, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), and must
//   then lie in -2147483648..2147483647;
// - "&H" and hexadecimal digits, or "&O" and octal digits (either case):
//   up to 32 bits, leading zeros aside, taken as two's complement, so
//   "&H80000005" is 0x80000005 and "&HFFFFFFFF" is -1.
// Anything else (thousands separators, currency signs, "&H" without digits,
// blanks inside the number) is not numeric.
ColourEntry ReadColourEntry(std::wstring_view text);

}  // namespace tolvane::picker
