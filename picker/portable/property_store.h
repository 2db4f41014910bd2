// The settings a placed picker keeps with the window that holds it: an
// ordered list of key/value entries, written with a default to leave out and
// read with a default for what is missing, and their plain text form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvane::picker {

// A font as it is stored: face, size in points (fractional sizes like 9.75
// exist), weight (400 normal, 700 bold), character set and styles.
struct StoredFont {
    std::wstring face;
    double points = 8;
    int32_t weight = 400;
    int32_t charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const StoredFont&) const = default;
};

// One stored value: nothing (no font), a Boolean, a short or long integer,
// a text or a font.
class PropertyValue {
public:
    enum class Kind { None, Boolean, Integer, Long, Text, Font };

    PropertyValue() = default;  // nothing
    static PropertyValue Boolean(bool value) { return PropertyValue(value); }
    static PropertyValue Integer(int16_t value) { return PropertyValue(value); }
    static PropertyValue Long(int32_t value) { return PropertyValue(value); }
    static PropertyValue Text(std::wstring value) { return PropertyValue(std::move(value)); }
    static PropertyValue Font(StoredFont value) { return PropertyValue(std::move(value)); }
    static PropertyValue Font(const std::optional<StoredFont>& value) { return value ? Font(*value) : PropertyValue(); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }

    // The value converted as a property of that type takes it; empty when it
    // cannot be: a number or a Boolean gives its text ("255", "True",
    // "False"); a Boolean is -1 or 0 as a number; a number is true when not
    // 0; a text converts when it is a number (as a colour is typed) or, for
    // a Boolean, "True" or "False" in any case. Nothing and a font convert to
    // nothing else.
    std::optional<std::wstring> AsText() const;
    std::optional<int32_t> AsLong() const;
    std::optional<bool> AsBoolean() const;
    std::optional<StoredFont> AsFont() const;

    // The same kind and the same value.
    bool operator==(const PropertyValue&) const = default;

    // Whether a writer leaves `value` out against `writerDefault`: numbers and
    // Booleans compare as numbers (True is -1), texts compare exactly, and a
    // text never equals a number (so "False" is stored against 0); nothing
    // equals nothing, a font equals the same font.
    friend bool EqualsDefault(const PropertyValue& value, const PropertyValue& writerDefault);

private:
    using Variant = std::variant<std::monostate, bool, int16_t, int32_t, std::wstring, StoredFont>;
    template <class T>
    explicit PropertyValue(T value) : value_(std::in_place_type<T>, std::move(value)) {}
    std::optional<int64_t> Number() const;  // a number or a Boolean
    Variant value_;
};

// Keys are names of letters, digits and "_", starting with a letter or "_".
bool IsPropertyKey(std::wstring_view key);

class PropertyStore {
public:
    struct Entry {
        std::wstring key;
        PropertyValue value;
        bool operator==(const Entry&) const = default;
    };

    // Appends an entry unless `value` equals `writerDefault` (see
    // EqualsDefault). A key written twice keeps both entries. A key that is
    // not a name is not stored.
    void Write(std::wstring_view key, const PropertyValue& value, const PropertyValue& writerDefault);

    // The value of the first entry of `key` (letters in any case), or
    // `readerDefault` when there is none.
    PropertyValue Read(std::wstring_view key, const PropertyValue& readerDefault) const;

    const std::vector<Entry>& entries() const { return entries_; }
    bool operator==(const PropertyStore&) const = default;

    // The text form, one entry a line ("\r\n" after each), in entry order:
    //   Key = "text"        "" stands for a quote inside; a control character
    //                       is joined in as ChrW(n): "a" & ChrW(10) & "b"
    //   Key = 255           whole numbers in decimal (short and long alike)
    //   Key = True          or False
    //   Key = Font("宋体", 10.5, 700, 134, False, False, False)
    //                       face, points, weight, charset, italic, underline,
    //                       strikethrough
    //   Key = Nothing       no value
    // A font outside the ranges FromText takes is written but not read back.
    std::wstring ToText() const;

    // Reads the text form. Blanks (spaces, tabs) around keys, "=", values
    // and the pieces of a value are free; lines end with "\n" or "\r\n"; an
    // empty line is passed over; a byte-order mark may open the text. Numbers
    // may also be written "&H...", "&O..." (with an optional closing "&", as
    // form files write colours) and Booleans -1 or 0; they are stored as
    // long integers. A font's points must be a plain decimal above 0 and at
    // most 2048, its weight 0 to 1000, its charset 0 to 255.
    // A line that cannot be read in full is skipped, the others are kept:
    // its number (from 1) goes to `skippedLines` when given.
    static PropertyStore FromText(std::wstring_view text, std::vector<size_t>* skippedLines = nullptr);

private:
    std::vector<Entry> entries_;
};

}  // namespace tolvane::picker
