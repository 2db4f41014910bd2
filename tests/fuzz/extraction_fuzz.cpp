// Cutting a piece out of any text with any markers: the piece is always a
// part of the text (less the removed words); what a box shows of it stays
// within its bounds, and a piece within them is shown unchanged.
#include <cstdlib>

#include "portable/readable_text.h"
#include "webpage/portable/extraction.h"
#include "wide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Text, marker A and marker B, separated by the byte 0x00.
    const std::wstring input = WideText(data, size);
    const size_t first = input.find(L'\0');
    const size_t second = first == std::wstring::npos ? first : input.find(L'\0', first + 1);
    const std::wstring body = input.substr(0, first);
    const std::wstring a = first == std::wstring::npos ? L"是：" : input.substr(first + 1, second - first - 1);
    const std::wstring b = second == std::wstring::npos ? L"[" : input.substr(second + 1);

    const std::wstring piece = tolvane::ExtractPiece(body, {a, b, false});
    if (body.find(piece) == std::wstring::npos) std::abort();
    const std::wstring cleaned = tolvane::ExtractPiece(body, {a, b, true});
    if (cleaned.size() > piece.size()) std::abort();

    const tolvane::TextBounds bounds{3, 7};
    const std::wstring shown = tolvane::ReadableText(piece, bounds);
    const size_t most = bounds.maxLines * (bounds.maxLineLength + tolvane::kCutLineMark.size() + 2) +
                        tolvane::kCutTextMark.size();
    if (shown.size() > most) std::abort();
    if (shown.find(tolvane::kCutLineMark) == std::wstring::npos && shown != piece) std::abort();
    return 0;
}
