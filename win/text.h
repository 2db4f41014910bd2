// Conversions at the few places where bytes are defined in the ANSI code page
// (GBK on a Simplified Chinese system): files written or read as plain text.
#pragma once

#include <string>
#include <string_view>

namespace win {

std::wstring FromCodePage(std::string_view bytes, unsigned codePage);
std::string ToCodePage(std::wstring_view text, unsigned codePage);
std::wstring FromAnsi(std::string_view bytes);
std::string ToAnsi(std::wstring_view text);

}  // namespace win
