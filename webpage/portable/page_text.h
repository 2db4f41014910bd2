// The text of a web page as the hidden browser controls would give it: the
// body's innerText. (The character set its bytes are written in: charset.h.)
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

}  // namespace tolvane
