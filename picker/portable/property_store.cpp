/*
 * Stores picker settings as an ordered list of key/value entries and turns that list to and from a
 * text form with one entry per line. Writing runs from Write into entries_ and then through
 * ToText, which formats each value with AppendValue and its helpers. Reading runs through
 * FromText, which splits the text into lines and gives each one to a fresh LineReader; only lines
 * read to their end are kept. The readers share one cursor in LineReader, skip blanks before they
 * look, and either consume what they want or fail. Mark and Restore let Value look at a word and
 * back up if it is not a keyword.
 */
#include "picker/portable/property_store.h"

#include <cmath>
#include <string>

#include "picker/portable/colour_entry.h"
#include "portable/ascii.h"
#include "portable/decimal_conversion.h"

namespace tolvane::picker {
namespace {

using ascii::IsBlank;
using ascii::IsDigit;
using ascii::IsLetter;
using ascii::Lower;

// Compares character by character through ascii::Lower, so keys and keywords match in any case:
// "font" and "FONT" both equal "Font". Texts of different lengths never match.
bool SameWord(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// A number read as the property text writes it: nothing but the number.
std::optional<int32_t> WholeNumber(std::wstring_view text) {
    // Accepts only what ReadColourEntry classes as a plain value; an entry of any other kind gives
    // nothing.
    const ColourEntry entry = ReadColourEntry(text);
    if (entry.kind != ColourEntry::Kind::Value) return std::nullopt;
    return entry.value;
}

// --- writing ---

bool NeedsChrW(wchar_t c) { return static_cast<uint32_t>(c) < 0x20 || c == 0x7F; }

// Quotes runs of printable characters, doubling any quote inside, and writes each control
// character as ChrW(n), joining the pieces with " & ". So a, line feed, b gives "a" & ChrW(10) &
// "b", and a"b gives "a""b". `first` keeps a leading "&" off, and `open` tracks whether a quote
// must be closed before a ChrW piece or at the end.
void AppendText(std::wstring& out, std::wstring_view text) {
    // An empty text has no pieces, so it is written as a pair of quotes, which Quoted reads back
    // as empty.
    if (text.empty()) {
        out += L"\"\"";
        return;
    }
    bool open = false;  // inside a quoted piece
    bool first = true;
    for (const wchar_t c : text) {
        if (NeedsChrW(c)) {
            if (open) out += L'"';
            open = false;
            if (!first) out += L" & ";
            out += L"ChrW(" + WholeNumberText(static_cast<int>(c)) + L")";
        } else {
            if (!open) {
                if (!first) out += L" & ";
                out += L'"';
                open = true;
            }
            if (c == L'"') out += L'"';
            out += c;
        }
        first = false;
    }
    if (open) out += L'"';
}

void AppendPoints(std::wstring& out, double points) {
    // 0 for a size FromText does not take (none is negative or endless).
    const std::string text = points > 0 ? ShortestPlainDecimalText(points) : "0";
    // The decimal text is ASCII, so each char widens unchanged into the wide output.
    out.append(text.begin(), text.end());
}

const wchar_t* BooleanText(bool value) { return value ? L"True" : L"False"; }

// Integer and Long share one form, so a short integer is read back as a Long. The font's face goes
// through AppendText, so a quote or control character in it survives, and the fields come in the
// order FontValue expects.
void AppendValue(std::wstring& out, const PropertyValue& value) {
    switch (value.kind()) {
    case PropertyValue::Kind::None:
        out += L"Nothing";
        break;
    case PropertyValue::Kind::Boolean:
        out += BooleanText(*value.AsBoolean());
        break;
    case PropertyValue::Kind::Integer:
    case PropertyValue::Kind::Long:
        out += WholeNumberText(*value.AsLong());
        break;
    case PropertyValue::Kind::Text:
        AppendText(out, *value.AsText());
        break;
    case PropertyValue::Kind::Font: {
        const StoredFont font = *value.AsFont();
        out += L"Font(";
        AppendText(out, font.face);
        out += L", ";
        AppendPoints(out, font.points);
        out += L", " + WholeNumberText(font.weight) + L", " + WholeNumberText(font.charset);
        for (const bool style : {font.italic, font.underline, font.strikethrough}) {
            out += L", ";
            out += BooleanText(style);
        }
        out += L')';
        break;
    }
    }
}

// --- reading ---

// One line of the text form, read from left to right; every reader either
// takes what it wants and moves on, or gives up.
class LineReader {
public:
    // The reader only views `line`, so that text must outlive it; `at_` is the one cursor every
    // reader advances.
    explicit LineReader(std::wstring_view line) : line_(line) {}

    void SkipBlanks() {
        while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ == line_.size();
    }
    bool Take(wchar_t c) {
        SkipBlanks();
        if (at_ < line_.size() && line_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A name: letters, digits and "_", not starting with a digit.
    std::wstring_view Name() {
        SkipBlanks();
        const size_t start = at_;
        // A digit is taken only after the first character, so "9x" gives an empty name and "_a1"
        // gives all of it.
        while (at_ < line_.size() && (IsLetter(line_[at_]) || line_[at_] == L'_' || (at_ > start && IsDigit(line_[at_])))) {
            ++at_;
        }
        return line_.substr(start, at_ - start);
    }
    // The characters up to the next blank, ",", ")" or the end.
    std::wstring_view Token() {
        SkipBlanks();
        const size_t start = at_;
        while (at_ < line_.size() && !IsBlank(line_[at_]) && line_[at_] != L',' && line_[at_] != L')') ++at_;
        return line_.substr(start, at_ - start);
    }
    bool PeekQuote() {
        SkipBlanks();
        return at_ < line_.size() && line_[at_] == L'"';
    }
    // Mark and Restore let Value read a word ahead and put the cursor back when the word is not a
    // keyword.
    size_t Mark() const { return at_; }
    void Restore(size_t mark) { at_ = mark; }

    // "text" with "" for a quote.
    std::optional<std::wstring> Quoted() {
        if (!Take(L'"')) return std::nullopt;
        std::wstring text;
        // Blanks are not skipped here: inside the quotes every character belongs to the text.
        while (at_ < line_.size()) {
            const wchar_t c = line_[at_++];
            if (c != L'"') {
                text += c;
            } else if (at_ < line_.size() && line_[at_] == L'"') {
                text += L'"';
                ++at_;
            } else {
                return text;
            }
        }
        return std::nullopt;  // no closing quote
    }

    // ChrW(n) with n from 0 to 65535.
    std::optional<wchar_t> CharacterCode() {
        if (!SameWord(Name(), L"ChrW") || !Take(L'(')) return std::nullopt;
        const std::wstring_view digits = Token();
        // Only plain decimal digits are taken: a sign or an "&H" form is refused here even if
        // WholeNumber would read it.
        if (digits.empty() || digits.find_first_not_of(L"0123456789") != std::wstring_view::npos) return std::nullopt;
        const std::optional<int32_t> code = WholeNumber(digits);
        // A code above 0xFFFF fails the whole piece: ChrW(65535) is read, ChrW(65536) is not.
        if (!code || *code > 0xFFFF || !Take(L')')) return std::nullopt;
        return static_cast<wchar_t>(*code);
    }

    // Pieces joined with "&": "quoted" or ChrW(n).
    std::optional<std::wstring> TextValue() {
        std::wstring text;
        // Each pass takes one quoted run or one ChrW. A piece that fails fails the whole value, so
        // a "&" followed by anything else leaves the line unread.
        do {
            if (PeekQuote()) {
                const std::optional<std::wstring> piece = Quoted();
                if (!piece) return std::nullopt;
                text += *piece;
            } else {
                const std::optional<wchar_t> c = CharacterCode();
                if (!c) return std::nullopt;
                text += *c;
            }
        } while (Take(L'&'));
        return text;
    }

    // 255, -1, &HFF, &HFF&, &O17.
    std::optional<int32_t> Number() {
        std::wstring_view token = Token();
        // The closing "&" is dropped only from a token that opens with "&" and has something in
        // between: "&HFF&" becomes "&HFF", while "255&" keeps its "&" and then fails the decimal
        // check.
        if (token.size() > 2 && token[0] == L'&' && token.back() == L'&') token.remove_suffix(1);
        const bool radix = token.size() > 1 && token[0] == L'&';
        const std::wstring_view digits = !token.empty() && (token[0] == L'-' || token[0] == L'+') ? token.substr(1) : token;
        // A decimal token must be an optional sign and at least one digit, so "-" and "1e3" fail.
        // A token starting with "&" is left for WholeNumber to judge.
        if (!radix && (digits.empty() || digits.find_first_not_of(L"0123456789") != std::wstring_view::npos)) {
            return std::nullopt;
        }
        return WholeNumber(token);
    }

    std::optional<bool> BooleanWord() {
        const std::wstring_view word = Name();
        if (SameWord(word, L"True")) return true;
        if (SameWord(word, L"False")) return false;
        return std::nullopt;
    }

    // Font("face", points, weight, charset, italic, underline, strikethrough)
    // after the word Font.
    std::optional<StoredFont> FontValue() {
        StoredFont font;
        if (!Take(L'(')) return std::nullopt;
        std::optional<std::wstring> face = TextValue();
        if (!face || !Take(L',')) return std::nullopt;
        font.face = std::move(*face);

        // The points token stops at the next comma, so "10.5" is read whole. Both sides of a dot
        // must be digits, so "10." and ".5" are refused.
        const std::wstring_view points = Token();
        const size_t dot = points.find(L'.');
        const std::wstring_view whole = points.substr(0, dot);
        const std::wstring_view fraction = dot == std::wstring_view::npos ? std::wstring_view() : points.substr(dot + 1);
        const auto digitsOnly = [](std::wstring_view d) {
            return !d.empty() && d.find_first_not_of(L"0123456789") == std::wstring_view::npos;
        };
        if (!digitsOnly(whole) || (dot != std::wstring_view::npos && !digitsOnly(fraction))) return std::nullopt;
        const std::string ascii(points.begin(), points.end());  // digits and "." only
        font.points = PlainDecimalToDouble(ascii);
        // The test is negated so that any value that compares false, NaN included, fails.
        if (!(font.points > 0 && font.points <= 2048)) return std::nullopt;

        if (!Take(L',')) return std::nullopt;
        const std::optional<int32_t> weight = Number();
        // Weight and charset go through Number, so "&H" forms are read too: &H86 gives charset
        // 134.
        if (!weight || *weight < 0 || *weight > 1000 || !Take(L',')) return std::nullopt;
        font.weight = *weight;
        const std::optional<int32_t> charset = Number();
        if (!charset || *charset < 0 || *charset > 255) return std::nullopt;
        font.charset = *charset;
        // Each style needs its comma and then the word True or False. "-1" and "0" are not names
        // and are refused here, unlike in a property's own value.
        for (bool* style : {&font.italic, &font.underline, &font.strikethrough}) {
            if (!Take(L',')) return std::nullopt;
            const std::optional<bool> on = BooleanWord();
            if (!on) return std::nullopt;
            *style = *on;
        }
        if (!Take(L')')) return std::nullopt;
        return font;
    }

    std::optional<PropertyValue> Value() {
        if (PeekQuote()) {
            std::optional<std::wstring> text = TextValue();
            if (!text) return std::nullopt;
            return PropertyValue::Text(std::move(*text));
        }
        // The mark comes before the word, so ChrW and numbers, which are not keywords, can be read
        // again from their start.
        const size_t mark = Mark();
        const std::wstring_view word = Name();
        if (SameWord(word, L"True")) return PropertyValue::Boolean(true);
        if (SameWord(word, L"False")) return PropertyValue::Boolean(false);
        // Nothing gives the default PropertyValue, which is of the None kind.
        if (SameWord(word, L"Nothing")) return PropertyValue();
        if (SameWord(word, L"Font")) {
            std::optional<StoredFont> font = FontValue();
            if (!font) return std::nullopt;
            return PropertyValue::Font(std::move(*font));
        }
        // ChrW needs the restore because TextValue reads the word again through CharacterCode, and
        // numbers need it because Name has already consumed the letters of a token.
        Restore(mark);
        if (SameWord(word, L"ChrW")) {
            std::optional<std::wstring> text = TextValue();
            if (!text) return std::nullopt;
            return PropertyValue::Text(std::move(*text));
        }
        const std::optional<int32_t> number = Number();
        if (!number) return std::nullopt;
        // Every bare number, -1 and 0 included, becomes a Long; digits never give a Boolean or an
        // Integer here.
        return PropertyValue::Long(*number);
    }

private:
    std::wstring_view line_;
    size_t at_ = 0;
};

}  // namespace

std::optional<int64_t> PropertyValue::Number() const {
    // True counts as -1 and false as 0, so Boolean(true) and Long(-1) give the same number.
    if (const bool* b = std::get_if<bool>(&value_)) return *b ? -1 : 0;
    if (const int16_t* i = std::get_if<int16_t>(&value_)) return *i;
    if (const int32_t* l = std::get_if<int32_t>(&value_)) return *l;
    return std::nullopt;
}

std::optional<std::wstring> PropertyValue::AsText() const {
    if (const std::wstring* text = std::get_if<std::wstring>(&value_)) return *text;
    // This comes before Number, so true gives "True" rather than "-1".
    if (const bool* b = std::get_if<bool>(&value_)) return BooleanText(*b);
    if (const std::optional<int64_t> number = Number()) return WholeNumberText(*number);
    return std::nullopt;
}

std::optional<int32_t> PropertyValue::AsLong() const {
    // Number only holds bool, int16_t or int32_t values, so this narrowing keeps the value.
    if (const std::optional<int64_t> number = Number()) return static_cast<int32_t>(*number);
    if (const std::wstring* text = std::get_if<std::wstring>(&value_)) return WholeNumber(*text);
    return std::nullopt;
}

std::optional<bool> PropertyValue::AsBoolean() const {
    if (const std::optional<int64_t> number = Number()) return *number != 0;
    if (const std::wstring* text = std::get_if<std::wstring>(&value_)) {
        if (SameWord(*text, L"True")) return true;
        if (SameWord(*text, L"False")) return false;
        // A text that is neither word but that WholeNumber reads is true unless its value is 0.
        if (const std::optional<int32_t> number = WholeNumber(*text)) return *number != 0;
    }
    return std::nullopt;
}

std::optional<StoredFont> PropertyValue::AsFont() const {
    if (const StoredFont* font = std::get_if<StoredFont>(&value_)) return *font;
    return std::nullopt;
}

bool EqualsDefault(const PropertyValue& value, const PropertyValue& writerDefault) {
    const std::optional<int64_t> number = value.Number();
    const std::optional<int64_t> defaultNumber = writerDefault.Number();
    // When either side is numeric, both must be. Long(-1) equals Boolean(true), while Text("0")
    // against Long(0) is unequal because the text has no number, so it is stored.
    if (number || defaultNumber) return number == defaultNumber;
    // Neither side is numeric, so the variant comparison decides: texts match exactly, case
    // included; None equals None.
    return value == writerDefault;
}

// This is the same rule LineReader::Name reads, so every key Write accepts comes back from
// FromText.
bool IsPropertyKey(std::wstring_view key) {
    if (key.empty() || IsDigit(key[0])) return false;
    for (const wchar_t c : key) {
        if (!IsLetter(c) && !IsDigit(c) && c != L'_') return false;
    }
    return true;
}

void PropertyStore::Write(std::wstring_view key, const PropertyValue& value, const PropertyValue& writerDefault) {
    if (!IsPropertyKey(key) || EqualsDefault(value, writerDefault)) return;
    // The entry is appended even when the key is already there; Read returns the first match,
    // while ToText writes all of them.
    entries_.push_back({std::wstring(key), value});
}

PropertyValue PropertyStore::Read(std::wstring_view key, const PropertyValue& readerDefault) const {
    for (const Entry& entry : entries_) {
        // Keys match in any case, so a later entry with the same key is never returned.
        if (SameWord(entry.key, key)) return entry.value;
    }
    return readerDefault;
}

std::wstring PropertyStore::ToText() const {
    std::wstring text;
    for (const Entry& entry : entries_) {
        text += entry.key;
        text += L" = ";
        AppendValue(text, entry.value);
        text += L"\r\n";
    }
    return text;
}

PropertyStore PropertyStore::FromText(std::wstring_view text, std::vector<size_t>* skippedLines) {
    PropertyStore store;
    // One leading byte-order mark is dropped before the first line.
    if (!text.empty() && text[0] == L'\uFEFF') text.remove_prefix(1);
    size_t number = 0;
    while (!text.empty()) {
        // Lines are counted before the blank check, so empty lines still take a number and
        // reported numbers match the text's own lines.
        ++number;
        const size_t end = text.find(L'\n');
        std::wstring_view line = text.substr(0, end);
        // The last line may have no "\n"; the rest of the text is then taken and the loop ends.
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        // Removing one "\r" makes "\r\n" endings read like "\n" ones.
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);

        LineReader reader(line);
        // A line of only blanks is passed over and not reported.
        if (reader.AtEnd()) continue;
        const std::wstring_view key = reader.Name();
        std::optional<PropertyValue> value;
        // The key is read as a name, so a line that starts with a digit or lacks "=" leaves
        // `value` empty and is reported.
        if (!key.empty() && reader.Take(L'=')) value = reader.Value();
        // A value followed by anything but blanks, as in "Key = 5 6", fails the whole line, and no
        // part of it is stored.
        if (value && reader.AtEnd()) {
            store.entries_.push_back({std::wstring(key), std::move(*value)});
        } else if (skippedLines) {
            skippedLines->push_back(number);
        }
    }
    return store;
}

}  // namespace tolvane::picker
