// What the viewer's two dialogs work out without the platform: where the
// save dialog writes its file and which names it refuses, and the font sizes
// of the font dialog as the user types and reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::viewer {

// The file the save dialog writes: the folder as its picker gives it, one
// backslash, and the name as typed, joined with nothing else. A folder that
// already ends with a backslash gives two in a row, which the file system
// reads as one separator.
std::wstring SaveFilePath(std::wstring_view folder, std::wstring_view name);

// The same file as the user writes it, for messages: one backslash between
// the folder and the name, whatever the folder ends with.
std::wstring ShownFilePath(std::wstring_view folder, std::wstring_view name);

// Why a typed file name cannot be saved under as it stands: there is none,
// or the file system would read it as something other than a file of that
// name in the folder.
enum class FileNameFault {
    None,
    Empty,
    ControlCharacter,    // codes 0 to 31: tab, line breaks and the like
    ReservedCharacter,   // < > : " / \ | ? *  (a colon names a hidden stream of a file)
    TrailingDotOrBlank,  // Windows drops them without a word: "a." is saved as "a"
    DeviceName,          // CON, PRN, AUX, NUL, COM0-9, LPT0-9 and the like, also with an extension
};
FileNameFault CheckFileName(std::wstring_view name);

// The folder a file path lies in: the text before its last backslash or
// slash, without it ("" when the path has none).
std::wstring FolderOf(std::wstring_view path);

// The font sizes a text box takes, in points.
inline constexpr float kSmallestFontSize = 1;
inline constexpr float kLargestFontSize = 2160;

// The font size a size box's text gives: a number of points in the user's
// format (digits with at most one decimal separator, `decimal` or "."),
// blanks around it allowed, within kSmallestFontSize..kLargestFontSize.
// Nothing for any other text (empty, 0, too large, not a number): the
// caller then keeps the size it had.
std::optional<float> ReadFontSize(std::wstring_view text, wchar_t decimal);

// A font size as the size box shows it, in the user's format: "9", "10.5",
// "9.75" (at most seven significant digits, no trailing zeros).
std::wstring FontSizeText(float points, wchar_t decimal);

// The names in the order they first come, each once: the platform lists a
// font face once for each character set it has.
std::vector<std::wstring> DistinctNames(const std::vector<std::wstring>& names);

}  // namespace tolvane::viewer
