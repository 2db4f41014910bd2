// The text of a web page as the hidden browser controls would give it: the
// body's innerText, and the character set its bytes are written in.
// Portable: no <windows.h>; the decoding itself happens on the Windows side.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The text of the document's body as a browser's innerText gives it:
// - nothing from the head, script, style, noscript, template, title, textarea,
//   select, iframe, comments, nor from elements marked hidden (the hidden
//   attribute, or an inline style with display:none);
// - <br> is a line break; block elements start and end on lines of their own
//   (a paragraph with an empty line around it); table cells are separated by
//   a tab and table rows by a line break;
// - character references decoded (&nbsp; gives U+00A0, kept as it is);
// - white space collapsed as a browser does outside <pre>: runs become one
//   blank, and blanks at the start and end of a line go.
// Any input gives a result; malformed markup is read as a browser would read
// it, as far as the text is concerned.
std::wstring BodyText(std::wstring_view html);

// The text with its line feeds as CR LF, the line breaks Windows text boxes show.
std::wstring WithCrLf(std::wstring_view text);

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
