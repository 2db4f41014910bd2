/*
 * Helpers for the viewer's dialogs: joining a folder and a file name into a path, cutting a path
 * back to its folder, reading and writing font sizes with the user's decimal separator, and
 * dropping repeated names. Each function is independent and keeps no state.
 */
#include "viewer/dialog_values.h"

#include <set>

#include "common/decimal_conversion.h"

namespace tolvane::viewer {

std::wstring SaveFilePath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    path += L'\\';
    path += name;
    return path;
}

std::wstring FolderOf(std::wstring_view path) {
    const size_t last = path.find_last_of(L"\\/");
    // With no backslash or slash the folder is empty; "a\b\c.txt" gives "a\b".
    return last == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, last));
}

std::optional<float> ReadFontSize(std::wstring_view text, wchar_t decimal) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) return std::nullopt;
    // Blanks are trimmed at both ends: "  12 " becomes "12".
    text = text.substr(first, text.find_last_not_of(L' ') - first + 1);
    // Whole and fractional digits, kept as plain ASCII for the conversion.
    std::string number;
    bool separator = false;
    bool digits = false;
    for (wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            number += static_cast<char>(c);
            digits = true;
        } else if ((c == decimal || c == L'.') && !separator) {
            number += '.';
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    // Many digits are no problem: the value is read as a double, then checked.
    const double value = PlainDecimalToDouble(number);
    // Written negated so that a NaN is refused as well.
    if (!(value >= kSmallestFontSize && value <= kLargestFontSize)) return std::nullopt;
    return static_cast<float>(value);
}

std::wstring FontSizeText(float points, wchar_t decimal) {
    // A float holds about 7 significant digits: no more are shown.
    std::wstring text;
    for (char c : PlainDecimalText(points, 7)) text += c == '.' ? decimal : static_cast<wchar_t>(c);
    return text;
}

std::vector<std::wstring> DistinctNames(const std::vector<std::wstring>& names) {
    std::vector<std::wstring> distinct;
    std::set<std::wstring> seen;
    for (const std::wstring& name : names) {
        // The set's insert reports false for a name already seen, so the first occurrence keeps
        // its place, compared case-sensitively.
        if (seen.insert(name).second) distinct.push_back(name);
    }
    return distinct;
}

}  // namespace tolvane::viewer
