/*
 * Cuts a query's result out of a page's text: the text is cut at the first cutBefore marker, the
 * piece between the first two pieceAfter markers is bounded by ReadableText, and the site word may
 * then be removed.
 */
#include "webpage/portable/extraction.h"

namespace tolvane {

std::wstring QueryPageHeading(std::wstring_view serviceDomain) {
    return std::wstring(serviceDomain) + L" IP查询(搜索IP地址的地理位置)";
}

std::wstring ExtractPiece(std::wstring_view body, const Markers& markers, TextBounds bounds) {
    std::wstring_view text = body;
    // An empty cutBefore makes find return 0, so the emptiness check is what keeps the whole text.
    if (const size_t cut = text.find(markers.cutBefore); !markers.cutBefore.empty() && cut != text.npos) {
        text = text.substr(0, cut);
    }
    if (markers.pieceAfter.empty()) return {};
    const size_t first = text.find(markers.pieceAfter);
    if (first == text.npos) return {};
    text = text.substr(first + markers.pieceAfter.size());
    text = text.substr(0, text.find(markers.pieceAfter));
    std::wstring piece = ReadableText(text, bounds);
    return markers.removeSiteWord ? RemoveAll(piece, kSiteWord) : piece;
}

std::wstring RemoveAll(std::wstring_view text, std::wstring_view what) {
    if (what.empty()) return std::wstring(text);
    std::wstring result;
    result.reserve(text.size());
    size_t from = 0;
    // Searching resumes after each match, so matches never overlap: removing "aa" from "aaa"
    // leaves "a".
    for (size_t found = text.find(what); found != text.npos; found = text.find(what, from)) {
        result.append(text, from, found - from);
        from = found + what.size();
    }
    result.append(text, from);
    return result;
}

}  // namespace tolvane
