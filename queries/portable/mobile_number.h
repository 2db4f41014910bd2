// The mobile number as the query sends it: the text of the box read as a
// number, the way Visual Basic's Val() reads one, and written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Reads a number from the start of `text`:
// - blanks, tabs and line feeds anywhere are skipped as if absent;
// - an optional sign, digits, optionally "." and digits, optionally an
//   exponent (E or D, either case, optional sign, digits); reading stops at
//   the first character that cannot go on with this form;
// - "&H" or "&O" (either case) starts a hexadecimal or octal whole number;
// - no digit at all reads as 0.
// Empty when the number is too large for a double: there is no number to
// send then.
std::optional<double> ReadNumber(std::wstring_view text);

// The shortest decimal text showing `value` to 15 significant digits: "-"
// for a negative value, no leading zeros, no trailing "." or trailing zeros
// after the point; from 16 integer digits on (and below 0.0001) in exponent
// form, "1.23456789012346E+15", "1E-05".
std::wstring FormatNumber(double value);

// What the mobile-number query sends after "/?m=": the box's text read and
// written back. Empty when it cannot be read as a number.
std::optional<std::wstring> NormaliseMobileNumber(std::wstring_view text);

}  // namespace tolvane
