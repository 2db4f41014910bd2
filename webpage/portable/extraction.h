// Cutting a query's result out of the text of the service's page: the piece
// after one marker and before another, as each of the four pages needs it.
#pragma once

#include <string>
#include <string_view>

#include "portable/readable_text.h"

namespace tolvane {

// The footer of the IP-location service's result pages.
inline constexpr std::wstring_view kResultFooter = L"如果您发现查询结果不详细或不正确";

// The heading of the IP-location service's query page: its domain name, one
// blank, then the page's title.
std::wstring QueryPageHeading(std::wstring_view serviceDomain);

// The IP-location service's own name for itself, taken out of the result.
inline constexpr std::wstring_view kSiteWord = L"本站";

// What each completion handler cuts out of its page.
struct Markers {
    std::wstring_view cutBefore;   // the text is cut before its first occurrence (all of it if absent)
    std::wstring_view pieceAfter;  // the piece between its first and second occurrence is kept
    bool removeSiteWord = false;   // then every "本站" is removed
};

// Public IP ("您的IP是：[203.0.113.7] ..."), its location, the mobile-number region.
inline constexpr Markers kPublicIpMarkers{L"]", L"["};
inline constexpr Markers kLocationMarkers{kResultFooter, L"是："};
inline constexpr Markers kMobileMarkers{L"→", L"手机号码有误请重新输入"};

// The piece of `body` that `markers` select, within `bounds` (what a box can
// show: the rest is left out, with a mark). Empty when the piece marker does
// not occur before the cut (the box then shows nothing). The piece is bounded
// before the site word is taken out of it, so a huge piece costs no more
// than a small one.
std::wstring ExtractPiece(std::wstring_view body, const Markers& markers, TextBounds bounds = kWholeText);

// Every occurrence of `what` removed, scanning from the first character.
std::wstring RemoveAll(std::wstring_view text, std::wstring_view what);

}  // namespace tolvane
