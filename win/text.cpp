#include "win/text.h"

#include <windows.h>

#include <climits>

namespace win {

std::wstring FromCodePage(std::string_view bytes, unsigned codePage) {
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

std::wstring FromAnsi(std::string_view bytes) { return FromCodePage(bytes, CP_ACP); }

CodePageText ToCodePage(std::wstring_view text, unsigned codePage) {
    if (text.empty()) return {};
    if (text.size() > INT_MAX) return {{}, false};
    const int size = static_cast<int>(text.size());
    CodePageText result;
    // Most code pages say when they put in their default character; no "best
    // fit" either, since a character turned into a look-alike is not held.
    BOOL usedDefault = FALSE;
    int length = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, nullptr,
                                       &usedDefault);
    if (length > 0) {
        result.bytes.resize(static_cast<size_t>(length));
        ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, result.bytes.data(), length,
                              nullptr, &usedDefault);
        result.complete = !usedDefault;
        return result;
    }
    // The others (UTF-8, GB18030...) cannot say: what does not come back whole was not held.
    length = ::WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    result.bytes.resize(static_cast<size_t>(length > 0 ? length : 0));
    if (length > 0) {
        ::WideCharToMultiByte(codePage, 0, text.data(), size, result.bytes.data(), length, nullptr, nullptr);
    }
    result.complete = length > 0 && FromCodePage(result.bytes, codePage) == text;
    return result;
}

CodePageText ToAnsi(std::wstring_view text) { return ToCodePage(text, CP_ACP); }

}  // namespace win
