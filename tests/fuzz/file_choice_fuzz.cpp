// What a file chooser leaves in its buffer, and what a user types as an
// extension, read from any text: nothing is read outside the buffer, at most
// 200 names come back with no NUL in them, and an extension taken always
// gives a name with an extension.
#include <cstdlib>

#include "picker/portable/file_choice.h"
#include "wide.h"

using namespace tolvane::picker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes: the name offset; the rest: the buffer's text.
    const size_t offset = static_cast<size_t>(data[0]) << 8 | data[1];
    const std::wstring text = WideText(data + 2, size - 2);

    const FileResult result = ReadOpenResult(text, offset, L".txt");
    if (result.Count != static_cast<int16_t>(result.Names.size())) std::abort();
    if (result.Names.size() > kMostChosenFiles) std::abort();
    if (result.Cancelled && (result.Count != 0 || !result.Folder.empty())) std::abort();
    for (const std::wstring& name : result.Names) {
        if (name.find(L'\0') != std::wstring::npos) std::abort();
        if (!result.Folder.empty() && (name.empty() || !EndsWithExtension(name, L".txt"))) std::abort();
    }

    if (const std::optional<std::wstring> extension = ReadExtensionAnswer(text)) {
        if (extension->empty() || extension->front() == L'.' || extension->back() == L'.') std::abort();
        if (!HasExtension(AppendExtension(L"C:\\Dir\\report", *extension))) std::abort();
    }

    const std::wstring filters = BuildFilterText(text);
    if (filters.size() < 4096 || filters.find(L'|') != std::wstring::npos) std::abort();
    if (filters[filters.size() - 1] != L'\0' || filters[filters.size() - 2] != L'\0') std::abort();
    return 0;
}
