#include "webpage/portable/page_text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "portable/ascii.h"

namespace tolvane {
namespace {

// --- Characters -------------------------------------------------------------

using ascii::IsSpace;  // white space as HTML and CSS see it in text

// --- Character references -----------------------------------------------------

struct Entity {
    const char* name;
    char32_t codePoint;
};

// The references of HTML 4 and &apos;: the ones pages are written with.
constexpr Entity kEntities[] = {
    {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62},
    {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"fnof", 402},
    {"circ", 710}, {"tilde", 732},
    {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917}, {"Zeta", 918},
    {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922}, {"Lambda", 923}, {"Mu", 924}, {"Nu", 925},
    {"Xi", 926}, {"Omicron", 927}, {"Pi", 928}, {"Rho", 929}, {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933},
    {"Phi", 934}, {"Chi", 935}, {"Psi", 936}, {"Omega", 937},
    {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949}, {"zeta", 950},
    {"eta", 951}, {"theta", 952}, {"iota", 953}, {"kappa", 954}, {"lambda", 955}, {"mu", 956}, {"nu", 957},
    {"xi", 958}, {"omicron", 959}, {"pi", 960}, {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964},
    {"upsilon", 965}, {"phi", 966}, {"chi", 967}, {"psi", 968}, {"omega", 969}, {"thetasym", 977},
    {"upsih", 978}, {"piv", 982},
    {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206},
    {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218},
    {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226},
    {"hellip", 8230}, {"permil", 8240}, {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249},
    {"rsaquo", 8250}, {"oline", 8254}, {"frasl", 8260}, {"euro", 8364}, {"image", 8465}, {"weierp", 8472},
    {"real", 8476}, {"trade", 8482}, {"alefsym", 8501}, {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594},
    {"darr", 8595}, {"harr", 8596}, {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658},
    {"dArr", 8659}, {"hArr", 8660}, {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709},
    {"nabla", 8711}, {"isin", 8712}, {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721},
    {"minus", 8722}, {"lowast", 8727}, {"radic", 8730}, {"prop", 8733}, {"infin", 8734}, {"ang", 8736},
    {"and", 8743}, {"or", 8744}, {"cap", 8745}, {"cup", 8746}, {"int", 8747}, {"there4", 8756}, {"sim", 8764},
    {"cong", 8773}, {"asymp", 8776}, {"ne", 8800}, {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834},
    {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839}, {"oplus", 8853}, {"otimes", 8855},
    {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968}, {"rceil", 8969}, {"lfloor", 8970}, {"rfloor", 8971},
    {"lang", 0x27E8}, {"rang", 0x27E9}, {"loz", 9674}, {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829},
    {"diams", 9830},
};

// U+00A0..U+00FF in order: these, with amp, lt, gt and quot, are also read
// without their closing semicolon, as browsers do for old pages.
constexpr const char* kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct EntityTables {
    std::unordered_map<std::string, char32_t> withSemicolon;
    std::unordered_map<std::string, char32_t> withoutSemicolon;
    EntityTables() {
        for (const Entity& e : kEntities) withSemicolon.emplace(e.name, e.codePoint);
        for (char32_t i = 0; i < 96; ++i) {
            withSemicolon.emplace(kLatin1Names[i], 0xA0 + i);
            withoutSemicolon.emplace(kLatin1Names[i], 0xA0 + i);
        }
        for (const Entity& e : {Entity{"amp", 38}, {"lt", 60}, {"gt", 62}, {"quot", 34}, {"AMP", 38}, {"LT", 60},
                                {"GT", 62}, {"QUOT", 34}, {"COPY", 0xA9}, {"REG", 0xAE}}) {
            withSemicolon.emplace(e.name, e.codePoint);
            withoutSemicolon.emplace(e.name, e.codePoint);
        }
    }
};

// The tables are made once and never destroyed: a page may still be read on
// a worker thread while the program ends and destroys its statics.
const EntityTables& Entities() {
    static const EntityTables& tables = *new EntityTables;
    return tables;
}

constexpr size_t kLongestEntityName = 8;
constexpr size_t kLongestLegacyName = 6;

// What &#128; to &#159; mean on the web: the windows-1252 characters.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t FixNumericReference(uint32_t value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F) return kWindows1252[value - 0x80];
    return value;
}

// --- Elements -------------------------------------------------------------------

enum Flag : unsigned {
    kBlock = 1u << 0,        // starts and ends on a line of its own
    kParagraph = 1u << 1,    // ... with an empty line around it
    kVoid = 1u << 2,         // no content, no end tag
    kRawText = 1u << 3,      // content is text up to its end tag
    kHidden = 1u << 4,       // content not shown
    kPre = 1u << 5,          // white space kept
    kTable = 1u << 6,
    kRow = 1u << 7,
    kCell = 1u << 8,
    kHeadContent = 1u << 9,  // may stand in the head
    kClosesP = 1u << 10,     // its start closes an open paragraph
    kListItem = 1u << 11,
    kDefinition = 1u << 12,  // dt, dd
    kRowGroup = 1u << 13,    // thead, tbody, tfoot
    kList = 1u << 14,        // ul, ol, dl: where list items end
    kPlainText = 1u << 15,   // the rest of the document is text
    kBreak = 1u << 16,       // br
    kRoot = 1u << 17,        // html, head, body: their tags add nothing to the text
    kFrameset = 1u << 18,
    kSkipNewline = 1u << 19, // a line feed right after the start tag is dropped
};

using ElementFlags = std::unordered_map<std::string, unsigned>;

// Made once and never destroyed, as the entity tables.
const ElementFlags& Elements() {
    static const ElementFlags& elements = *new ElementFlags([] {
        ElementFlags m;
        for (const char* name : {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir",
                                 "div", "fieldset", "figcaption", "figure", "footer", "form", "header", "hgroup",
                                 "main", "menu", "nav", "section", "summary", "h1", "h2", "h3", "h4", "h5", "h6"}) {
            m[name] = kBlock | kClosesP;
        }
        for (const char* name : {"ul", "ol", "dl"}) m[name] = kBlock | kClosesP | kList;
        m["p"] = kBlock | kParagraph | kClosesP;
        m["pre"] = m["listing"] = kBlock | kClosesP | kPre | kSkipNewline;
        m["xmp"] = kBlock | kClosesP | kPre | kRawText;
        m["plaintext"] = kBlock | kClosesP | kPre | kPlainText;
        m["hr"] = kBlock | kClosesP | kVoid;
        m["li"] = kBlock | kClosesP | kListItem;
        m["dt"] = m["dd"] = kBlock | kClosesP | kDefinition;
        m["table"] = kBlock | kClosesP | kTable;
        m["caption"] = m["legend"] = kBlock;
        m["tr"] = kRow;
        m["td"] = m["th"] = kCell;
        m["thead"] = m["tbody"] = m["tfoot"] = kRowGroup;
        m["br"] = kBreak | kVoid;
        for (const char* name : {"area", "col", "embed", "img", "image", "input", "keygen", "param", "source", "track",
                                 "wbr", "frame"}) {
            m[name] = kVoid;
        }
        for (const char* name : {"meta", "link", "base", "basefont", "bgsound"}) m[name] = kVoid | kHeadContent;
        for (const char* name : {"script", "style", "noscript", "noframes"}) m[name] = kRawText | kHidden | kHeadContent;
        m["title"] = kRawText | kHidden | kHeadContent;
        m["template"] = kHidden | kHeadContent;
        m["textarea"] = kRawText | kHidden;
        m["iframe"] = m["noembed"] = kRawText | kHidden;
        m["select"] = m["datalist"] = kHidden;
        m["html"] = m["head"] = m["body"] = kRoot;
        m["frameset"] = kFrameset;
        return m;
    }());
    return elements;
}

unsigned FlagsOf(const std::string& name) {
    const auto& elements = Elements();
    const auto found = elements.find(name);
    return found == elements.end() ? 0 : found->second;
}

// --- The walk -------------------------------------------------------------------

struct Attributes {
    bool hidden = false;  // hidden, or display:none in its style
};

// Reads the document once, front to back, keeping only what the text needs:
// the open elements (to know what is hidden, preformatted, a table) and the
// line breaks and blanks waiting to be written.
//
// The cost is linear in the page's length whatever the page holds. Every
// character is looked at a bounded number of times, and no tag searches the
// open elements: each open element knows the nearest open table, row, cell and
// list below it (where a search would have stopped), and the nearest open
// element of each name is kept by name. The open elements are at most
// kMaxDepth deep, as browsers bound the depth of a page's tree; an element
// opened deeper closes the deepest one first and so stands beside it.
class TextWalker {
public:
    explicit TextWalker(std::wstring_view html) : s_(html) {}

    std::wstring Run() {
        out_.reserve(s_.size() / 4);
        while (i_ < s_.size() && !frameset_) {
            const wchar_t c = s_[i_];
            if (c == L'<') {
                Markup();
            } else if (c == L'&') {
                Reference();
            } else {
                ++i_;
                Text(c);
            }
        }
        return std::move(out_);
    }

private:
    // Positions in the stack of open elements count from 1 (the outermost);
    // 0 is none, so that the nearer of two is the greater.
    using Depth = size_t;

    // The nearest open elements of the kinds where the searches of the end
    // tags, list items and table parts stop.
    struct Scope {
        Depth table = 0;
        Depth row = 0;
        Depth cell = 0;
        Depth list = 0;
    };

    using NearestByName = std::unordered_map<std::string, Depth>;

    struct Open {
        NearestByName::value_type* name;  // its name, and the nearest open element of that name
        Depth sameNameBelow;              // the open element of its name it hides, if any
        Scope scope;                      // the nearest table, row, cell and list, itself included
        unsigned flags;
        bool hidden;    // this element made its content hidden
        bool rendered;  // it was opened where text is shown
        int count = 0;  // rows of a table, cells of a row
    };

    // Deeper than any page is written; bounds the work and memory of broken ones.
    static constexpr size_t kMaxDepth = 512;

    // --- Text and line breaks ---

    void Text(wchar_t c) {
        if (c == L'\r') {
            // CR LF and a lone CR are one line feed.
            if (i_ < s_.size() && s_[i_] == L'\n') return;
            c = L'\n';
        }
        if (skipNewline_) {
            skipNewline_ = false;
            if (c == L'\n') return;
        }
        if (c == L'\0') return;
        if (!inBody_) {
            if (IsSpace(c)) return;
            inBody_ = true;
        }
        if (hiddenDepth_ > 0) return;
        if (preDepth_ > 0) {
            Flush();
            out_ += c;
            return;
        }
        if (IsSpace(c)) {
            if (lineHasText_) pendingSpace_ = true;
            return;
        }
        Flush();
        if (pendingSpace_) out_ += L' ';
        pendingSpace_ = false;
        out_ += c;
        lineHasText_ = true;
    }

    void CodePoint(char32_t cp) {
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp > 0xFFFF) {
                cp -= 0x10000;
                Text(static_cast<wchar_t>(0xD800 + (cp >> 10)));
                Text(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
                return;
            }
        }
        Text(static_cast<wchar_t>(cp));
    }

    // A block boundary: `count` line breaks before what comes next, if anything does.
    void Breaks(int count) {
        pendingBreaks_ = std::max(pendingBreaks_, count);
        EndLine();
    }

    // A line feed or tab of its own (br, between rows and cells).
    void Literal(wchar_t c) {
        Flush();
        out_ += c;
        EndLine();
    }

    void EndLine() {
        pendingSpace_ = false;
        lineHasText_ = false;
    }

    void Flush() {
        if (pendingBreaks_ > 0 && !out_.empty()) out_.append(static_cast<size_t>(pendingBreaks_), L'\n');
        pendingBreaks_ = 0;
    }

    // --- Markup ---

    bool StartsWith(size_t at, std::wstring_view what) const { return ascii::StartsWithLower(s_, at, what); }

    void SkipPast(wchar_t c) {
        const size_t end = s_.find(c, i_);
        i_ = end == std::wstring_view::npos ? s_.size() : end + 1;
    }

    void Markup() {
        skipNewline_ = false;
        const size_t n = s_.size();
        const wchar_t next = i_ + 1 < n ? s_[i_ + 1] : L'\0';
        if (next == L'!') {
            if (StartsWith(i_, L"<!--")) {
                // "<!-->" and "<!--->" are whole comments.
                if (StartsWith(i_ + 4, L">")) {
                    i_ += 5;
                } else if (StartsWith(i_ + 4, L"->")) {
                    i_ += 6;
                } else {
                    const size_t end = s_.find(L"-->", i_ + 4);
                    i_ = end == std::wstring_view::npos ? n : end + 3;
                }
            } else {
                SkipPast(L'>');  // doctype and the like
            }
        } else if (next == L'?') {
            SkipPast(L'>');
        } else if (next == L'/') {
            const wchar_t first = i_ + 2 < n ? s_[i_ + 2] : L'\0';
            if (ascii::IsLetter(first)) {
                i_ += 2;
                std::string name = TagName();
                Attributes ignored;
                if (TagRest(ignored)) EndTag(name);
            } else if (first == L'>') {
                i_ += 3;
            } else if (i_ + 2 >= n) {
                ++i_;
                Text(L'<');
                Text(L'/');
                i_ = n;
            } else {
                SkipPast(L'>');
            }
        } else if (ascii::IsLetter(next)) {
            ++i_;
            std::string name = TagName();
            Attributes attributes;
            if (TagRest(attributes)) StartTag(std::move(name), attributes);
        } else {
            ++i_;
            Text(L'<');
        }
    }

    std::string TagName() {
        std::string name;
        while (i_ < s_.size()) {
            const wchar_t c = s_[i_];
            if (IsSpace(c) || c == L'/' || c == L'>') break;
            // Names that matter are ASCII; others only need to match each other.
            name += c < 0x80 ? static_cast<char>(ascii::Lower(c)) : '?';
            ++i_;
        }
        return name;
    }

    // Reads the attributes up to the tag's '>'. False when the document ends
    // inside the tag: then the tag is dropped, and with it the rest of the page.
    bool TagRest(Attributes& attributes) {
        const bool complete = ReadAttributes(attributes);
        if (!complete) i_ = s_.size();
        return complete;
    }

    bool ReadAttributes(Attributes& attributes) {
        const size_t n = s_.size();
        while (true) {
            while (i_ < n && (IsSpace(s_[i_]) || s_[i_] == L'/')) ++i_;
            if (i_ >= n) return false;
            if (s_[i_] == L'>') {
                ++i_;
                return true;
            }
            const size_t nameStart = i_;
            ++i_;  // the first character may be anything, even '='
            while (i_ < n && !IsSpace(s_[i_]) && s_[i_] != L'/' && s_[i_] != L'>' && s_[i_] != L'=') ++i_;
            const std::wstring_view name = s_.substr(nameStart, i_ - nameStart);
            size_t k = i_;
            while (k < n && IsSpace(s_[k])) ++k;
            std::wstring_view value;
            if (k < n && s_[k] == L'=') {
                ++k;
                while (k < n && IsSpace(s_[k])) ++k;
                if (k >= n) return false;
                if (s_[k] == L'"' || s_[k] == L'\'') {
                    const size_t end = s_.find(s_[k], k + 1);
                    if (end == std::wstring_view::npos) return false;
                    value = s_.substr(k + 1, end - k - 1);
                    k = end + 1;
                } else {
                    const size_t start = k;
                    while (k < n && !IsSpace(s_[k]) && s_[k] != L'>') ++k;
                    value = s_.substr(start, k - start);
                }
                i_ = k;
            }
            if (ascii::EqualsLower(name, L"hidden")) attributes.hidden = true;
            if (ascii::EqualsLower(name, L"style") && HidesDisplay(value)) attributes.hidden = true;
        }
    }


    // An inline style with "display: none".
    static bool HidesDisplay(std::wstring_view style) {
        std::wstring compact;
        for (wchar_t c : style) {
            if (!IsSpace(c)) compact += ascii::Lower(c);
        }
        return compact.find(L"display:none") != std::wstring::npos;
    }

    // --- Elements ---

    void StartTag(std::string name, const Attributes& attributes) {
        const unsigned flags = FlagsOf(name);
        if (flags & kRoot) {
            if (name == "body") inBody_ = true;
            return;
        }
        if (!inBody_) {
            if (flags & kFrameset) {
                frameset_ = true;
                return;
            }
            if (!(flags & kHeadContent)) inBody_ = true;
        }
        if (flags & kClosesP) CloseParagraph();
        if (flags & kListItem) CloseItem({"li"}, kList);
        if (flags & kDefinition) CloseItem({"dt", "dd"}, kList);
        if (flags & (kRow | kCell)) {
            if (!PrepareTablePart(flags)) return;  // a row or cell outside any table is ignored
        }
        if (flags & kVoid) {
            if (hiddenDepth_ > 0 || !inBody_) return;
            if (flags & kBreak) Literal(L'\n');
            if (flags & kBlock) Breaks(1);
            return;
        }
        // Raw text and plain text close at once (or end the page): they may go one deeper.
        if (stack_.size() >= kMaxDepth && !(flags & (kRawText | kPlainText))) PopTo(stack_.size() - 1);

        const bool shown = hiddenDepth_ == 0 && inBody_;
        const bool hidden = (flags & kHidden) || attributes.hidden || !inBody_;
        if (hidden) ++hiddenDepth_;
        const bool rendered = shown && !hidden;
        if (rendered) {
            if (flags & kBlock) Breaks(flags & kParagraph ? 2 : 1);
            if (flags & kRow) StartRow();
            if (flags & kCell) StartCell();
            if (flags & kPre) ++preDepth_;
        }
        Push(std::move(name), flags, hidden, rendered);

        if (flags & kPlainText) {
            while (i_ < s_.size()) Text(s_[i_++]);
            return;
        }
        if (flags & kRawText) {
            RawText(stack_.back().name->first);
            PopTo(stack_.size() - 1);
            return;
        }
        if (flags & kSkipNewline) skipNewline_ = true;
    }

    void EndTag(const std::string& name) {
        const unsigned flags = FlagsOf(name);
        if (flags & kBreak) {
            // </br> is read as <br>.
            StartTag(name, {});
            return;
        }
        if (flags & kRoot) return;
        // Elements inside a table cell end with the cell: an end tag does not reach past it.
        const unsigned barrier = (flags & kTable) ? 0u : (flags & (kRow | kCell | kRowGroup)) ? kTable : kTable | kCell;
        const Depth found = Find(name, barrier);
        if (found == 0) {
            // </p> without a paragraph makes an empty one.
            if (name == "p" && hiddenDepth_ == 0 && inBody_) Breaks(2);
            return;
        }
        PopTo(found - 1);
    }

    Scope CurrentScope() const { return stack_.empty() ? Scope{} : stack_.back().scope; }

    // The nearest open element of the kinds in `barrier` (kTable, kRow, kCell, kList).
    Depth NearestOf(unsigned barrier) const {
        const Scope scope = CurrentScope();
        Depth nearest = 0;
        if (barrier & kTable) nearest = std::max(nearest, scope.table);
        if (barrier & kRow) nearest = std::max(nearest, scope.row);
        if (barrier & kCell) nearest = std::max(nearest, scope.cell);
        if (barrier & kList) nearest = std::max(nearest, scope.list);
        return nearest;
    }

    Depth NearestNamed(const std::string& name) const {
        const auto found = nearestByName_.find(name);
        return found == nearestByName_.end() ? 0 : found->second;
    }

    // The nearest open element of that name, not looking past a barrier (an
    // element that is both is found); 0 if none.
    Depth Find(const std::string& name, unsigned barrier) const {
        const Depth named = NearestNamed(name);
        return named != 0 && named >= NearestOf(barrier) ? named : 0;
    }

    void Push(std::string name, unsigned flags, bool hidden, bool rendered) {
        const Depth depth = stack_.size() + 1;
        Scope scope = CurrentScope();
        if (flags & kTable) scope.table = depth;
        if (flags & kRow) scope.row = depth;
        if (flags & kCell) scope.cell = depth;
        if (flags & kList) scope.list = depth;
        if (nearestByName_.size() >= kNamesKept) ForgetClosedNames();
        auto& entry = *nearestByName_.try_emplace(std::move(name), 0).first;
        stack_.push_back(Open{&entry, entry.second, scope, flags, hidden, rendered});
        entry.second = depth;
    }

    // Names stay known when their elements close (most come again soon),
    // until there are many: then those of no open element are forgotten.
    // As at most kMaxDepth are open, that happens once in many new names.
    static constexpr size_t kNamesKept = 4 * kMaxDepth;

    void ForgetClosedNames() {
        std::erase_if(nearestByName_, [](const NearestByName::value_type& entry) { return entry.second == 0; });
    }

    // Closes the element at `index` and everything opened after it.
    void PopTo(size_t index) {
        while (stack_.size() > index) {
            const Open& open = stack_.back();
            if (open.rendered) {
                if (open.flags & kBlock) Breaks(open.flags & kParagraph ? 2 : 1);
                if (open.flags & kCell) EndLine();
                if (open.flags & kPre) --preDepth_;
            }
            if (open.hidden) --hiddenDepth_;
            open.name->second = open.sameNameBelow;
            stack_.pop_back();
        }
    }

    void CloseParagraph() {
        if (const Depth p = Find("p", kTable | kCell)) PopTo(p - 1);
    }

    // The nearest open element of one of the names, unless a list, table or
    // cell (`until`) is opened after it.
    void CloseItem(std::initializer_list<const char*> names, unsigned until) {
        Depth item = 0;
        for (const char* name : names) item = std::max(item, NearestNamed(name));
        if (item != 0 && item >= NearestOf(until | kTable | kCell)) PopTo(item - 1);
    }

    // Before a row or cell: closes the open row or cell of the nearest table.
    // A cell without a row gets one. False when no table is open.
    bool PrepareTablePart(unsigned flags) {
        const Depth table = CurrentScope().table;
        if (table == 0) return false;
        // What is closed here is looked at once.
        const unsigned keep = (flags & kRow) ? kRowGroup : (kRowGroup | kRow);
        size_t top = stack_.size();
        while (top > table && !(stack_[top - 1].flags & keep)) --top;
        PopTo(top);
        if ((flags & kCell) && !(stack_.back().flags & kRow)) {
            Attributes none;
            StartTag("tr", none);
        }
        return true;
    }

    Open* Nearest(unsigned kind) {
        const Depth depth = NearestOf(kind);
        return depth == 0 ? nullptr : &stack_[depth - 1];
    }

    void StartRow() {
        Open* table = Nearest(kTable);
        if (table && table->count++ > 0) Literal(L'\n');
        EndLine();
    }

    void StartCell() {
        Open* row = Nearest(kRow);
        if (row && row->count++ > 0) Literal(L'\t');
        EndLine();
    }

    // The content of a raw text element, up to its end tag.
    void RawText(const std::string& name) {
        const size_t n = s_.size();
        size_t end = n;
        size_t after = n;
        for (size_t k = s_.find(L"</", i_); k != std::wstring_view::npos; k = s_.find(L"</", k + 2)) {
            size_t m = k + 2;
            bool same = true;
            for (char c : name) {
                if (m >= n || ascii::Lower(s_[m]) != static_cast<wchar_t>(c)) {
                    same = false;
                    break;
                }
                ++m;
            }
            if (same && (m >= n || IsSpace(s_[m]) || s_[m] == L'/' || s_[m] == L'>')) {
                end = k;
                const size_t close = s_.find(L'>', m);
                after = close == std::wstring_view::npos ? n : close + 1;
                break;
            }
        }
        if (hiddenDepth_ == 0) {
            for (size_t k = i_; k < end; ++k) {
                i_ = k + 1;  // Text() looks one ahead for CR LF
                Text(s_[k]);
            }
        }
        i_ = after;
    }

    // --- Character references ---

    void Reference() {
        const size_t n = s_.size();
        size_t k = i_ + 1;
        if (k < n && s_[k] == L'#') {
            ++k;
            const bool hex = k < n && (s_[k] == L'x' || s_[k] == L'X');
            if (hex) ++k;
            const size_t digitsStart = k;
            uint32_t value = 0;
            while (k < n) {
                const int digit = ascii::DigitValue(s_[k], hex ? 16 : 10);
                if (digit < 0) break;
                value = std::min<uint32_t>(value * (hex ? 16 : 10) + static_cast<uint32_t>(digit), 0x110000);
                ++k;
            }
            if (k == digitsStart) {
                ++i_;
                Text(L'&');
                return;
            }
            if (k < n && s_[k] == L';') ++k;
            i_ = k;
            CodePoint(FixNumericReference(value));
            return;
        }
        while (k < n && k - (i_ + 1) <= kLongestEntityName && ascii::IsLetterOrDigit(s_[k])) ++k;
        const std::wstring_view wide = s_.substr(i_ + 1, k - (i_ + 1));
        std::string name(wide.begin(), wide.end());  // ASCII letters and digits only
        const EntityTables& entities = Entities();
        if (k < n && s_[k] == L';') {
            if (const auto found = entities.withSemicolon.find(name); found != entities.withSemicolon.end()) {
                i_ = k + 1;
                CodePoint(found->second);
                return;
            }
        }
        for (size_t length = std::min(name.size(), kLongestLegacyName); length >= 2; --length) {
            if (const auto found = entities.withoutSemicolon.find(name.substr(0, length));
                found != entities.withoutSemicolon.end()) {
                i_ += 1 + length;
                CodePoint(found->second);
                return;
            }
        }
        ++i_;
        Text(L'&');
    }

    std::wstring_view s_;
    size_t i_ = 0;
    std::wstring out_;
    std::vector<Open> stack_;
    NearestByName nearestByName_;
    int hiddenDepth_ = 0;
    int preDepth_ = 0;
    int pendingBreaks_ = 0;
    bool pendingSpace_ = false;
    bool lineHasText_ = false;
    bool inBody_ = false;
    bool frameset_ = false;
    bool skipNewline_ = false;
};

}  // namespace

std::wstring BodyText(std::wstring_view html) { return TextWalker(html).Run(); }

std::wstring WithCrLf(std::wstring_view text) {
    std::wstring result;
    result.reserve(text.size() + text.size() / 16);
    for (const wchar_t c : text) {
        if (c == L'\n') result += L'\r';
        result += c;
    }
    return result;
}

}  // namespace tolvane
