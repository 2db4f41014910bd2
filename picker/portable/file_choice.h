// What the picker's file, font and print choosers give back, read without
// the platform: the filter list the file choosers take, the names in the
// file choosers' buffer (one full path, or a folder and up to 200 names),
// the default extension put on a chosen name, the extension a user types
// when a name to save has none, and whole point sizes of a chosen font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::picker {

// The filter list offered when the control has none.
inline constexpr std::wstring_view kDefaultFilters = L"Supported Files|*.*|All Files (*.*)";

// The most names one file-open pick takes; a choice of more gives nothing.
inline constexpr size_t kMostChosenFiles = 200;

// The most a file chooser may give back, in characters, NULs included: a
// choice that does not fit counts as cancelled.
inline constexpr size_t kFileBufferSize = 2048;
// The buffer the choosers are given (and told of) is much larger: Wine's
// file-open chooser writes a choice of several files past the size it is
// told (2449 characters into 2048, returning success), so the control takes
// what comes and refuses a choice longer than kFileBufferSize itself.
inline constexpr size_t kChooserBufferSize = size_t{1} << 20;

// A file chooser's result (what ShowOpen and ShowSave return).
struct FileResult {
    int16_t Count = 0;                // 0 when cancelled
    std::vector<std::wstring> Names;  // Names[0] is Names(1): a full path, or a bare name of several
    std::wstring Folder;              // the folder of several names, "" otherwise
    bool Cancelled = true;

    bool operator==(const FileResult&) const = default;
};

// The filter buffer a file chooser takes: `filters` ("Text|*.txt|All|*.*",
// kDefaultFilters when empty) with every "|" a NUL, padded with NULs to 4096
// characters; a text too long for that to end with two NULs is followed by
// two NULs.
std::wstring BuildFilterText(std::wstring_view filters);

// Whether `name` ends with `extension`, letters compared as the file system
// compares them (A-Z as a-z): "a.TXT" ends with ".txt".
bool EndsWithExtension(std::wstring_view name, std::wstring_view extension);

// `name` with `defaultExt` (".txt") put on its end, unless the name already
// ends with it or `defaultExt` is no more than its dot ("", "."): "a.doc" ->
// "a.doc.txt", "page.html" stays with ".html".
std::wstring WithDefaultExt(std::wstring_view name, std::wstring_view defaultExt);

// What the file-open chooser left in its buffer (`buffer`, NULs included)
// with its name offset (nFileOffset): several names when the character just
// before the offset is a NUL (folder NUL name NUL ... NUL NUL), each of them
// given `defaultExt` as WithDefaultExt does; else one full path, as it is.
// More than kMostChosenFiles names, a choice that with its NULs takes more
// than kFileBufferSize characters, or a buffer without its ending NULs give
// the cancelled result.
FileResult ReadOpenResult(std::wstring_view buffer, size_t fileOffset, std::wstring_view defaultExt);

// A full name made of a folder and a name in it, with one backslash between.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// Whether the file-name part of `path` has an extension: a "." with
// something after it ("report.js", "page.html", ".profile"; not "report",
// "report.", "C:\my.dir\report").
bool HasExtension(std::wstring_view path);

// The extension a user typed for a name that has none, without its dots:
// "txt", ".txt" and " .txt " give "txt"; "tar.gz" gives "tar.gz". Nothing
// when it is not one: empty, only dots and blanks, ending with a dot, or
// holding a character a file name cannot hold (\ / : * ? " < > | or a
// control character).
std::optional<std::wstring> ReadExtensionAnswer(std::wstring_view answer);

// `name` with the extension `extension` (as ReadExtensionAnswer gives it):
// "report" + "txt" -> "report.txt"; a dot the name ends with is not doubled.
std::wstring AppendExtension(std::wstring_view name, std::wstring_view extension);

// A font chooser's size in tenths of a point as whole points, halves to the
// even number (105 -> 10, 115 -> 12), held to what 16 bits hold.
int16_t WholePoints(int tenthsOfPoint);

}  // namespace tolvane::picker
