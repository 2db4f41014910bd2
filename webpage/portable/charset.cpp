/*
 * Works out the code page a web page's bytes are written in, before any of them is decoded.
 * CodePageOfLabel maps a charset label through a fixed table. CharsetOfContentType and
 * CharsetOfMeta find such a label in a Content-Type value or in the page's first markup.
 * SniffCodePage tries them in that order, then a byte order mark. All scanning compares ASCII
 * bytes only, and each label returned is a view into the caller's text, valid only while that text
 * lives.
 */
#include "webpage/portable/charset.h"

#include <algorithm>
#include <string>

#include "portable/ascii.h"

namespace tolvane {
namespace {

using ascii::IsSpace;

using ascii::EqualsLower;
using ascii::StartsWithLower;

// "charset", optional blanks, "=", optional blanks, then the value, quoted or
// up to a blank or ';' (as browsers read a <meta> content).
std::string_view CharsetParameter(std::string_view text) {
    // The bound keeps "charset" inside the text; in " charset=gbk" it matches at 1, '=' follows at
    // 8 and the value runs from 9 to the end, giving "gbk".
    for (size_t at = 0; at + 7 <= text.size(); ++at) {
        if (!StartsWithLower(text, at, "charset")) continue;
        size_t k = at + 7;
        while (k < text.size() && IsSpace(text[k])) ++k;
        // A "charset" with no '=' after it, as in "charsets", is not the parameter, so the search
        // goes on at the next byte.
        if (k >= text.size() || text[k] != '=') continue;
        ++k;
        while (k < text.size() && IsSpace(text[k])) ++k;
        // Nothing after the '=' ends the search with no label rather than looking further.
        if (k >= text.size()) return {};
        if (text[k] == '"' || text[k] == '\'') {
            const size_t end = text.find(text[k], k + 1);
            // An unclosed quote gives no label, not the rest of the text.
            if (end == std::string_view::npos) return {};
            return text.substr(k + 1, end - k - 1);
        }
        const size_t start = k;
        while (k < text.size() && !IsSpace(text[k]) && text[k] != ';') ++k;
        return text.substr(start, k - start);
    }
    return {};
}

struct Label {
    const char* name;
    unsigned codePage;
};

// Looked up case-insensitively; several labels share one Windows code page, so gb2312 and euc-cn
// read as 936, and us-ascii, latin1 and iso-8859-1 read as windows-1252.
constexpr Label kLabels[] = {
    {"utf-8", 65001}, {"utf8", 65001}, {"unicode-1-1-utf-8", 65001}, {"x-unicode20utf8", 65001},
    {"gbk", 936}, {"gb2312", 936}, {"gb_2312", 936}, {"gb_2312-80", 936}, {"chinese", 936}, {"csgb2312", 936},
    {"csiso58gb231280", 936}, {"iso-ir-58", 936}, {"x-gbk", 936}, {"cp936", 936}, {"windows-936", 936},
    {"ms936", 936}, {"euc-cn", 936}, {"x-euc-cn", 936},
    {"gb18030", 54936},
    {"big5", 950}, {"big5-hkscs", 950}, {"cn-big5", 950}, {"csbig5", 950}, {"x-x-big5", 950}, {"cp950", 950},
    {"utf-16", 1200}, {"utf-16le", 1200}, {"unicode", 1200}, {"utf-16be", 1201},
    {"us-ascii", 1252}, {"ascii", 1252}, {"iso-8859-1", 1252}, {"iso8859-1", 1252}, {"iso_8859-1", 1252},
    {"latin1", 1252}, {"l1", 1252}, {"windows-1252", 1252}, {"cp1252", 1252}, {"x-cp1252", 1252},
    {"shift_jis", 932}, {"shift-jis", 932}, {"sjis", 932}, {"ms_kanji", 932}, {"csshiftjis", 932},
    {"windows-31j", 932}, {"x-sjis", 932}, {"euc-jp", 20932}, {"iso-2022-jp", 50220},
    {"euc-kr", 949}, {"ks_c_5601-1987", 949}, {"windows-949", 949}, {"korean", 949},
    {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1253", 1253}, {"windows-1254", 1254},
    {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257}, {"windows-1258", 1258},
    {"koi8-r", 20866}, {"koi8-u", 21866},
    {"iso-8859-2", 28592}, {"iso-8859-3", 28593}, {"iso-8859-4", 28594}, {"iso-8859-5", 28595},
    {"iso-8859-6", 28596}, {"iso-8859-7", 28597}, {"iso-8859-8", 28598}, {"iso-8859-9", 28599},
    {"iso-8859-13", 28603}, {"iso-8859-15", 28605},
};

std::string_view TrimBytes(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads the attributes of a tag from just after its name; gives the
// position after its '>' (or the end).
template <class OnAttribute>
size_t ReadByteAttributes(std::string_view bytes, size_t k, OnAttribute&& onAttribute) {
    const size_t n = bytes.size();
    while (k < n) {
        while (k < n && (IsSpace(bytes[k]) || bytes[k] == '/')) ++k;
        if (k >= n) break;
        if (bytes[k] == '>') return k + 1;
        const size_t nameStart = k++;
        while (k < n && !IsSpace(bytes[k]) && bytes[k] != '/' && bytes[k] != '>' && bytes[k] != '=') ++k;
        const std::string_view name = bytes.substr(nameStart, k - nameStart);
        size_t v = k;
        while (v < n && IsSpace(bytes[v])) ++v;
        std::string_view value;
        if (v < n && bytes[v] == '=') {
            ++v;
            while (v < n && IsSpace(bytes[v])) ++v;
            if (v < n && (bytes[v] == '"' || bytes[v] == '\'')) {
                const size_t end = bytes.find(bytes[v], v + 1);
                // An unclosed quoted value swallows the rest of the bytes, and the caller's scan
                // ends there.
                if (end == std::string_view::npos) return n;
                value = bytes.substr(v + 1, end - v - 1);
                v = end + 1;
            } else {
                const size_t start = v;
                while (v < n && !IsSpace(bytes[v]) && bytes[v] != '>') ++v;
                value = bytes.substr(start, v - start);
            }
            // Without an '=', k stays at the end of the name and the value is empty; blanks
            // skipped while looking for '=' are skipped again at the top of the loop.
            k = v;
        }
        onAttribute(name, value);
    }
    return n;
}

// A declaration further in than this many bytes is never seen.
constexpr size_t kMetaScanLength = 8192;

}  // namespace

unsigned CodePageOfLabel(std::string_view label) {
    // Blanks around the label are ignored, so " UTF-8 " still gives 65001.
    label = TrimBytes(label);
    for (const Label& known : kLabels) {
        if (EqualsLower(label, known.name)) return known.codePage;
    }
    return 0;
}

std::string_view CharsetOfContentType(std::string_view contentType) {
    // Only what follows the first ';' is searched; a Content-Type without one declares no charset.
    const size_t parameters = contentType.find(';');
    if (parameters == std::string_view::npos) return {};
    return TrimBytes(CharsetParameter(contentType.substr(parameters + 1)));
}

std::string_view CharsetOfMeta(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, kMetaScanLength);
    const size_t n = head.size();
    size_t k = 0;
    while (k < n) {
        const size_t open = head.find('<', k);
        if (open == std::string_view::npos) break;
        k = open;
        // A <meta> inside a comment does not count; a comment left open ends the search.
        if (StartsWithLower(head, k, "<!--")) {
            const size_t end = head.find("-->", k + 4);
            if (end == std::string_view::npos) break;
            k = end + 3;
        } else if (StartsWithLower(head, k, "<meta") && k + 5 < n && (IsSpace(head[k + 5]) || head[k + 5] == '/')) {
            std::string_view charset, httpEquiv, content;
            k = ReadByteAttributes(head, k + 5, [&](std::string_view name, std::string_view value) {
                // The first charset attribute of the tag is kept, while a later http-equiv or
                // content replaces an earlier one.
                if (EqualsLower(name, "charset") && charset.empty()) charset = value;
                if (EqualsLower(name, "http-equiv")) httpEquiv = value;
                if (EqualsLower(name, "content")) content = value;
            });
            // Within one tag a charset attribute wins over http-equiv; a tag declaring neither
            // lets the scan go on after it.
            if (!TrimBytes(charset).empty()) return TrimBytes(charset);
            if (EqualsLower(TrimBytes(httpEquiv), "content-type")) {
                const std::string_view declared = TrimBytes(CharsetParameter(content));
                if (!declared.empty()) return declared;
            }
        } else if (StartsWithLower(head, k, "<body")) {
            break;
        } else if (k + 1 < n && (ascii::IsLetter(head[k + 1]) || head[k + 1] == '/')) {
            size_t nameEnd = k + 1;
            while (nameEnd < n && !IsSpace(head[nameEnd]) && head[nameEnd] != '>') ++nameEnd;
            k = ReadByteAttributes(head, nameEnd, [](std::string_view, std::string_view) {});
        } else {
            // A '<' that starts no tag, as in "a < b", moves the scan on by one byte.
            ++k;
        }
    }
    return {};
}

size_t ByteOrderMarkLength(std::string_view bytes, unsigned codePage) {
    // Bytes shorter than the mark never match, since the prefix taken is then shorter too.
    const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    switch (codePage) {
    case codepage::kUtf8: return starts("\xEF\xBB\xBF") ? 3 : 0;
    case codepage::kUtf16LE: return starts("\xFF\xFE") ? 2 : 0;
    case codepage::kUtf16BE: return starts("\xFE\xFF") ? 2 : 0;
    case codepage::kGb18030: return starts("\x84\x31\x95\x33") ? 4 : 0;
    default: return 0;
    }
}

unsigned SniffCodePage(std::string_view contentType, std::string_view bytes) {
    // A known label in the Content-Type wins; an unknown one, giving 0, falls through to the
    // page's own <meta>.
    if (const unsigned declared = CodePageOfLabel(CharsetOfContentType(contentType))) return declared;
    if (const unsigned declared = CodePageOfLabel(CharsetOfMeta(bytes))) {
        // A page that is read at all is not UTF-16, whatever its <meta> says.
        return (declared == codepage::kUtf16LE || declared == codepage::kUtf16BE) ? codepage::kUtf8 : declared;
    }
    // A mark is only looked for when neither header nor markup names a known charset.
    for (const unsigned withMark : {codepage::kUtf8, codepage::kUtf16LE, codepage::kUtf16BE}) {
        if (ByteOrderMarkLength(bytes, withMark) > 0) return withMark;
    }
    return 0;
}

}  // namespace tolvane
