/*
 * Turns file-chooser input and output into plain strings without calling the platform.
 * BuildFilterText makes the NUL-separated filter buffer, and ReadOpenResult splits the chooser's
 * buffer into a folder and names, passing each name through WithDefaultExt and so through
 * EndsWithExtension. HasExtension tests a name, and ReadExtensionAnswer gives the form
 * AppendExtension takes. WholePoints converts a font size. No state is kept.
 */
#include "picker/portable/file_choice.h"

#include <algorithm>
#include <cmath>

#include "portable/ascii.h"

namespace tolvane::picker {
namespace {

constexpr size_t kFilterBufferSize = 4096;

using ascii::IsBlank;

// The file-name part of a path: after its last backslash or slash.
std::wstring_view FilePart(std::wstring_view path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::wstring BuildFilterText(std::wstring_view filters) {
    std::wstring text(filters.empty() ? kDefaultFilters : filters);
    std::replace(text.begin(), text.end(), L'|', L'\0');
    // Padded to the buffer's size while that leaves the two NULs that end
    // the list; a longer text gets just those.
    if (text.size() + 2 <= kFilterBufferSize) {
        // Example: "Text|*.txt" is 10 characters, so 4086 NULs follow, and a 4094-character text
        // still ends with exactly two.
        text.resize(kFilterBufferSize, L'\0');
    } else {
        // A 4095-character text resized to 4096 would end with only one NUL, so two are appended
        // instead, giving 4097.
        text.append(2, L'\0');
    }
    return text;
}

bool EndsWithExtension(std::wstring_view name, std::wstring_view extension) {
    // A longer extension cannot match, and this also keeps the substr start from wrapping below
    // zero. An empty extension matches any name.
    if (extension.size() > name.size()) return false;
    const std::wstring_view end = name.substr(name.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(),
                      [](wchar_t a, wchar_t b) { return ascii::Lower(a) == ascii::Lower(b); });
}

std::wstring WithDefaultExt(std::wstring_view name, std::wstring_view defaultExt) {
    std::wstring result(name);
    if (defaultExt.size() > 1 && !EndsWithExtension(name, defaultExt)) result += defaultExt;
    return result;
}

FileResult ReadOpenResult(std::wstring_view buffer, size_t fileOffset, std::wstring_view defaultExt) {
    const size_t firstNul = buffer.find(L'\0');
    if (firstNul == std::wstring_view::npos || firstNul >= kFileBufferSize) return {};
    // The size test keeps buffer[fileOffset - 1] inside the view. Example: "C:\dir" NUL "a" NUL
    // NUL with offset 7 has a NUL at index 6, so it is a list, while "C:\dir\a.txt" with offset 7
    // has a backslash there and is one path, taken without a default extension.
    const bool several = fileOffset != 0 && fileOffset <= buffer.size() && buffer[fileOffset - 1] == L'\0';
    if (!several) {
        FileResult one;
        one.Count = 1;
        one.Names.emplace_back(buffer.substr(0, firstNul));
        one.Cancelled = false;
        return one;
    }
    FileResult result;
    result.Folder = std::wstring(buffer.substr(0, firstNul));
    size_t start = firstNul + 1;
    for (;;) {
        const size_t end = buffer.find(L'\0', start);
        if (end == std::wstring_view::npos) return {};  // no ending NULs: not a list the chooser made
        if (end >= kFileBufferSize) return {};          // longer than a choice may be
        if (end == start) break;                        // the second NUL: the list ends
        // Tested before adding, so exactly kMostChosenFiles names pass and one more gives the
        // cancelled result.
        if (result.Names.size() == kMostChosenFiles) return {};
        result.Names.push_back(WithDefaultExt(buffer.substr(start, end - start), defaultExt));
        start = end + 1;
    }
    result.Count = static_cast<int16_t>(result.Names.size());
    result.Cancelled = false;
    return result;
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    path += name;
    return path;
}

bool HasExtension(std::wstring_view path) {
    const std::wstring_view file = FilePart(path);
    const size_t dot = file.rfind(L'.');
    return dot != std::wstring_view::npos && dot + 1 < file.size();
}

std::optional<std::wstring> ReadExtensionAnswer(std::wstring_view answer) {
    while (!answer.empty() && (IsBlank(answer.front()) || answer.front() == L'.')) answer.remove_prefix(1);
    while (!answer.empty() && IsBlank(answer.back())) answer.remove_suffix(1);
    // Trailing dots were not stripped, so "txt." is refused here while ".txt" passed; an answer of
    // only dots is already empty.
    if (answer.empty() || answer.back() == L'.') return std::nullopt;
    for (const wchar_t c : answer) {
        if (c < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return std::nullopt;
    }
    return std::wstring(answer);
}

std::wstring AppendExtension(std::wstring_view name, std::wstring_view extension) {
    while (!name.empty() && name.back() == L'.') name.remove_suffix(1);
    std::wstring result(name);
    result += L'.';
    result += extension;
    return result;
}

int16_t WholePoints(int tenthsOfPoint) {
    const double points = std::nearbyint(static_cast<double>(tenthsOfPoint) / 10.0);
    // Clamped while still a double so the cast cannot overflow: 400000 tenths is 40000 points,
    // stored as 32767.
    return static_cast<int16_t>(std::clamp(points, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX)));
}

}  // namespace tolvane::picker
