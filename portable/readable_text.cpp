#include "portable/readable_text.h"

namespace tolvane {
namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Where the line that starts at `from` ends: at its break, or at the end.
// (A plain loop: find_first_of looks each character up in the set of two.)
size_t LineEnd(std::wstring_view text, size_t from) {
    while (from < text.size() && text[from] != L'\r' && text[from] != L'\n') ++from;
    return from;
}

// Where the line break at `at` ends: CR LF is one break.
size_t PastBreak(std::wstring_view text, size_t at) {
    return text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n' ? at + 2 : at + 1;
}

}  // namespace

std::wstring ReadableText(std::wstring_view text, TextBounds bounds) {
    std::wstring shown;
    size_t from = 0;
    for (size_t lines = 0;; ++lines) {
        if (lines == bounds.maxLines) {
            if (from < text.size()) shown += kCutTextMark;
            return shown;
        }
        const size_t end = LineEnd(text, from);
        const std::wstring_view line = text.substr(from, end - from);
        if (line.size() <= bounds.maxLineLength) {
            shown += line;
        } else {
            // A character written as two units is kept whole or left out whole.
            size_t keep = bounds.maxLineLength;
            if (keep > 0 && IsHighSurrogate(line[keep - 1])) --keep;
            shown += line.substr(0, keep);
            shown += kCutLineMark;
        }
        if (end == text.size()) return shown;
        from = PastBreak(text, end);
        shown += text.substr(end, from - end);
    }
}

}  // namespace tolvane
