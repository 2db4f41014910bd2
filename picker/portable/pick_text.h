// The picker's text helpers: the "&H" text of a colour value, the folder and
// name parts of a path, a path made into a folder, and a path or web address
// shortened to a width for display. Nothing here touches the platform: the
// existence test and the text measure are passed in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::picker {

// "&H" and the upper-case hexadecimal digits of the 32-bit value, without
// leading zeros; a negative value shows all eight digits of its two's
// complement: 0 -> "&H0", 255 -> "&HFF", -1 -> "&HFFFFFFFF".
std::wstring HexColorText(int32_t value);

// The text before the last backslash ("" when there is none):
// "C:\Dir\a.txt" -> "C:\Dir", "C:\" -> "C:", "a.txt" -> "".
std::wstring ExtractPath(std::wstring_view filename);

// The text after the last backslash ("" when there is none):
// "C:\Dir\a.txt" -> "a.txt", "C:\Dir\" -> "", "a.txt" -> "".
std::wstring ExtractFilename(std::wstring_view filename);

// Whether a name (which may hold wildcards) is an existing file; the control
// passes the platform's FileExists.
using FileExistsFunction = std::function<bool(const std::wstring&)>;

// `path` itself when `fileExists` says it exists, else `path` with a
// backslash appended unless it already ends with one. QualifyPath("") is "\".
std::wstring QualifyPath(std::wstring_view path, const FileExistsFunction& fileExists);

// The width of a text in twips as drawn in the display font ("MS Sans Serif"
// 8 pt on the control's surface; tests use a fixed-width stand-in).
using TextMeasure = std::function<float(std::wstring_view)>;

// `input` shortened to fit `textWidth` twips (less a 400-twip margin) for
// display, with `replace` standing for the parts left out:
// - `textWidth` below 200 gives "";
// - a text that fits is returned as it is;
// - otherwise it is cut at backslashes (or, when it has none, at slashes; a
//   web address loses its query from the first "?" on), keeping the first
//   two parts and as many of the last parts as fit around `replace`:
//   "C:\Program Files\...\Data\file.txt", "C:\...\file.txt", "...\file.txt",
//   "http://.../page.html"; a too-wide text without either separator gives "".
// It only measures: no window message is processed while it works.
std::wstring TrimPathByLen(std::wstring_view input, int16_t textWidth, std::wstring_view replace,
                           const TextMeasure& measure);

// A width a caller works out in twips (a box's width less its buttons'),
// rounded to a whole number as `TrimPathByLen` takes it (halves to even).
// Empty when it does not fit 16 bits: the caller then skips its display step.
std::optional<int16_t> RoundTextWidth(double twips);

}  // namespace tolvane::picker
