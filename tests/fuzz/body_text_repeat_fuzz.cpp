// The page text of a fragment repeated into a page of 2 MiB characters, the
// loader's cap: shapes that cost more than linear time there (an element
// stack searched for every tag, a search from every '<' to the end) take
// minutes instead of a fraction of a second, and show as a timeout (run it
// with -timeout). Also the invariants of body_text_fuzz.
#include <cstdlib>

#include "webpage/portable/page_text.h"
#include "wide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kPageLength = 2 * 1024 * 1024;
    const std::wstring fragment = WideText(data, size);
    if (fragment.empty()) return 0;
    std::wstring html;
    html.reserve(kPageLength + fragment.size());
    while (html.size() < kPageLength) html += fragment;
    const std::wstring text = tolvane::BodyText(html);
    if (text.find(L'\0') != std::wstring::npos || text.find(L'\r') != std::wstring::npos) std::abort();
    if (text.size() > 2 * html.size() + 4) std::abort();
    return 0;
}
