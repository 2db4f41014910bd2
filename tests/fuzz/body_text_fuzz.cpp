// The page text of any bytes: never a crash, a hang or undefined behaviour,
// and never a NUL or CR in the text the boxes get.
#include <cstdlib>
#include <string_view>

#include "webpage/portable/charset.h"
#include "webpage/portable/page_text.h"
#include "wide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring html = WideText(data, size);
    const std::wstring text = tolvane::BodyText(html);
    if (text.find(L'\0') != std::wstring::npos || text.find(L'\r') != std::wstring::npos) std::abort();
    if (text.size() > 2 * html.size() + 4) std::abort();
    (void)tolvane::WithCrLf(text);

    // The charset sniffing reads the same bytes as a page and its first line as a Content-Type.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view contentType = bytes.substr(0, bytes.find('\n'));
    const unsigned codePage = tolvane::SniffCodePage(contentType, bytes);
    if (tolvane::ByteOrderMarkLength(bytes, codePage) > size) std::abort();
    return 0;
}
