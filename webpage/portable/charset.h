// The character set a web page's bytes are written in, as a browser finds it:
// the Content-Type's charset, the page's <meta>, a byte order mark. The
// decoding itself happens on the Windows side, with the code page found here.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane {

// Windows code page numbers of the character sets a page may declare.
namespace codepage {
constexpr unsigned kUtf8 = 65001;
constexpr unsigned kUtf16LE = 1200;
constexpr unsigned kUtf16BE = 1201;
constexpr unsigned kGbk = 936;
constexpr unsigned kGb18030 = 54936;
constexpr unsigned kBig5 = 950;
}  // namespace codepage

// The code page of a charset label ("gb2312", "UTF-8", "big5"...); 0 if unknown.
unsigned CodePageOfLabel(std::string_view label);

// The charset parameter of a Content-Type value ("text/html; charset=gbk"); empty if none.
std::string_view CharsetOfContentType(std::string_view contentType);

// The charset a page declares in a <meta charset> or <meta http-equiv="Content-Type">
// near its start; empty if none.
std::string_view CharsetOfMeta(std::string_view bytes);

// Where the page's bytes say how to read them: the Content-Type's charset,
// then the page's <meta>, then a byte order mark. 0 when none of them says it
// (the caller reads the page in the ANSI code page).
unsigned SniffCodePage(std::string_view contentType, std::string_view bytes);

// The length of a byte order mark of `codePage` at the start of `bytes`, or 0.
size_t ByteOrderMarkLength(std::string_view bytes, unsigned codePage);

}  // namespace tolvane
