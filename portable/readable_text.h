// Text from outside (a service's page, a capture, what WMI reports) bounded to
// what a box can show a user. A service's answer is a few lines; a page can
// hold megabytes after the marker. An edit control lays a long paragraph out
// at a cost that grows with the square of its length (its line wrapping
// measures the rest of the paragraph again for every line it breaks), so a
// box filled with all of it would freeze the window for minutes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

struct TextBounds {
    size_t maxLines;       // lines kept; those after them are left out
    size_t maxLineLength;  // UTF-16 units kept of each line; the rest of it is left out
};

// No bounds at all.
inline constexpr TextBounds kWholeText{static_cast<size_t>(-1), static_cast<size_t>(-1)};

// What shows that something was left out: the end of a line cut short, and a
// line of its own standing for the lines left out.
inline constexpr std::wstring_view kCutLineMark = L"…";
inline constexpr std::wstring_view kCutTextMark = L"……（内容过长，其余部分未显示）";

// `text` within `bounds`, each line break as it stood ("\r\n", "\n" or "\r").
// A text within them comes back unchanged. The work is bounded by what is
// kept, plus a scan for line breaks: a 2 MiB line costs a millisecond or two.
std::wstring ReadableText(std::wstring_view text, TextBounds bounds);

}  // namespace tolvane
