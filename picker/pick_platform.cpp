/*
 * Answers the picker's questions to the platform: a file search for FileExists, OLE colour
 * translation for TranslateColor and its hex text, and the pointer position through a replaceable
 * seam.
 */
#include "picker/pick_platform.h"

#include <windows.h>

#include <olectl.h>

#include "picker/portable/pick_text.h"

namespace tolvane::picker {
namespace {

// An open file search, closed when it goes.
class FileSearch {
public:
    // FindFirstFileW fills `found` with the first match; a search that finds nothing leaves
    // INVALID_HANDLE_VALUE, which the destructor and found() both check.
    FileSearch(const std::wstring& pattern, WIN32_FIND_DATAW& found)
        : handle_(::FindFirstFileW(pattern.c_str(), &found)) {}
    ~FileSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) ::FindClose(handle_);
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;
    bool found() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

}  // namespace

bool FileExists(const std::wstring& filename) {
    // The search would stop at the NUL and look for another name.
    if (filename.find(L'\0') != std::wstring::npos) return false;
    WIN32_FIND_DATAW found{};
    const FileSearch search(filename, found);
    // The attributes are read before `search` goes out of scope and closes its handle.
    return search.found() && found.dwFileAttributes != FILE_ATTRIBUTE_DIRECTORY;
}

int32_t TranslateColor(int32_t color) {
    COLORREF rgb = 0;
    // No palette is given; any failure of the translation becomes -1.
    if (FAILED(::OleTranslateColor(static_cast<OLE_COLOR>(color), nullptr, &rgb))) return -1;
    return static_cast<int32_t>(rgb);
}

std::wstring LongToHexColor(int32_t color) { return HexColorText(TranslateColor(color)); }

win::Seam<BOOL(POINT*)> PointerOnScreen{&::GetCursorPos};

}  // namespace tolvane::picker
