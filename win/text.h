// Conversions at the few places where bytes are defined in a code page, most
// often the system's ANSI code page (GBK, Windows-1252...): files written or
// read as plain text, values another program reads as bytes.
#pragma once

#include <string>
#include <string_view>

namespace win {

std::wstring FromCodePage(std::string_view bytes, unsigned codePage);
std::wstring FromAnsi(std::string_view bytes);

// Text in a code page, and whether the code page held every character of it
// (one it cannot hold becomes the code page's default character, "?").
struct CodePageText {
    std::string bytes;
    bool complete = true;
};
CodePageText ToCodePage(std::wstring_view text, unsigned codePage);
CodePageText ToAnsi(std::wstring_view text);

}  // namespace win
