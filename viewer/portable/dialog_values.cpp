#include "viewer/portable/dialog_values.h"

#include <set>

#include "portable/ascii.h"
#include "portable/decimal_conversion.h"

namespace tolvane::viewer {

std::wstring SaveFilePath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    path += L'\\';
    path += name;
    return path;
}

std::wstring ShownFilePath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    if (path.empty() || path.back() != L'\\') path += L'\\';
    path += name;
    return path;
}

namespace {

// Whether `base` names a device, in any case: the device names Windows
// keeps in every folder.
bool IsDeviceName(std::wstring_view base) {
    std::wstring upper;
    for (wchar_t c : base) upper += ascii::Upper(c);
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (upper == device) return true;
    }
    // COM and LPT with one digit, or the superscripts ¹ ² ³ Windows also reads as digits.
    if (upper.size() != 4 || (upper.compare(0, 3, L"COM") != 0 && upper.compare(0, 3, L"LPT") != 0)) return false;
    const wchar_t digit = upper[3];
    return ascii::IsDigit(digit) || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

}  // namespace

FileNameFault CheckFileName(std::wstring_view name) {
    if (name.empty()) return FileNameFault::Empty;
    for (wchar_t c : name) {
        if (c < 32) return FileNameFault::ControlCharacter;
    }
    if (name.find_first_of(L"<>:\"/\\|?*") != std::wstring_view::npos) return FileNameFault::ReservedCharacter;
    if (name.back() == L'.' || name.back() == L' ') return FileNameFault::TrailingDotOrBlank;
    // A device name stays a device with any extension ("nul.txt",
    // "com1.tar.gz") and with blanks before it ("con .txt").
    std::wstring_view base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
    if (IsDeviceName(base)) return FileNameFault::DeviceName;
    return FileNameFault::None;
}

std::wstring FolderOf(std::wstring_view path) {
    const size_t last = path.find_last_of(L"\\/");
    return last == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, last));
}

std::optional<float> ReadFontSize(std::wstring_view text, wchar_t decimal) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(L' ') - first + 1);
    // Whole and fractional digits, kept as plain ASCII for the conversion.
    std::string number;
    bool separator = false;
    bool digits = false;
    for (wchar_t c : text) {
        if (ascii::IsDigit(c)) {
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
        if (seen.insert(name).second) distinct.push_back(name);
    }
    return distinct;
}

}  // namespace tolvane::viewer
