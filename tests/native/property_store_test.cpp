/*
 * Checks PropertyStore, a keyed list of typed values. Write skips a value equal to its default,
 * appends duplicate keys in order and ignores invalid key names. Read matches keys regardless of
 * case and returns the first match. PropertyValue converts between text, long, boolean and font.
 * ToText writes one "Key = value" line per entry, and FromText parses that form back, reporting
 * the numbers of lines it could not read.
 */
#include "picker/portable/property_store.h"

#include <gtest/gtest.h>

namespace tolvane::picker {
namespace {

using Value = PropertyValue;

// Each case writes one key and checks whether the writer kept it. Numbers of different kinds
// compare by value, and a true boolean matches -1. Text never matches a number, and text
// comparison respects case, so ".txt" against ".TXT" is still stored.
TEST(PropertyStore, WriterLeavesOutWhatEqualsTheDefault) {
    const struct {
        Value value, writerDefault;
        bool stored;
    } cases[] = {
        {Value::Long(0), Value::Integer(0), false},  // numbers compare as numbers
        {Value::Long(0xFFFFFF), Value::Long(0xFFFFFF), false},
        {Value::Long(0), Value::Long(0xFFFFFF), true},
        {Value::Boolean(true), Value::Long(-1), false},
        {Value::Boolean(false), Value::Boolean(true), true},
        {Value::Text(L"False"), Value::Long(0), true},  // a text never equals a number
        {Value::Text(L"0"), Value::Long(0), true},
        {Value::Text(L""), Value::Text(L""), false},
        {Value::Text(L".txt"), Value::Text(L".TXT"), true},
        {Value(), Value(), false},
        {Value::Font(StoredFont{L"宋体", 9, 400, 134}), Value(), true},
        {Value::Font(StoredFont{L"宋体", 9, 400, 134}), Value::Font(StoredFont{L"宋体", 9, 400, 134}), false},
    };
    // A fresh store per case keeps earlier writes out of the expected size of 0 or 1; ToText is
    // printed so a failure shows what was stored.
    for (const auto& c : cases) {
        PropertyStore store;
        store.Write(L"Key", c.value, c.writerDefault);
        EXPECT_EQ(store.entries().size(), c.stored ? 1u : 0u) << store.ToText();
    }
}

// Writing the same key twice appends a second entry rather than replacing the first. Read matches
// "printstatusmsg" to "PrintStatusMsg", returns the first match, and falls back to the given
// default when no key matches.
TEST(PropertyStore, KeepsEveryEntryOfAKeyAndReadsTheFirst) {
    PropertyStore store;
    store.Write(L"PrintStatusMsg", Value::Text(L"a"), Value::Text(L""));
    store.Write(L"PrintStatusMsg", Value::Text(L"b"), Value::Text(L""));
    ASSERT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(store.Read(L"PrintStatusMsg", Value::Text(L"x")), Value::Text(L"a"));
    EXPECT_EQ(store.Read(L"printstatusmsg", Value::Text(L"x")), Value::Text(L"a"));
    EXPECT_EQ(store.Read(L"Missing", Value::Long(7)), Value::Long(7));
    // A name holding a space and the empty name are not keys, so these writes add nothing even
    // though 1 differs from the default 0.
    store.Write(L"Not a key", Value::Long(1), Value::Long(0));
    store.Write(L"", Value::Long(1), Value::Long(0));
    EXPECT_EQ(store.entries().size(), 2u);
}

// True converts to -1 and -1 reads as true. Text parses with the same &H form the reader accepts.
// A conversion with no meaning, such as "abc" to a number or an empty value to text, gives
// nullopt.
TEST(PropertyStore, ConvertsAsAPropertyOfTheTypeTakesIt) {
    EXPECT_EQ(Value::Long(0).AsText(), L"0");
    EXPECT_EQ(Value::Boolean(false).AsText(), L"False");
    EXPECT_EQ(Value::Long(-1).AsBoolean(), true);
    EXPECT_EQ(Value::Boolean(true).AsLong(), -1);
    EXPECT_EQ(Value::Text(L"&HFF").AsLong(), 255);
    EXPECT_EQ(Value::Text(L"true").AsBoolean(), true);
    EXPECT_EQ(Value::Text(L"0").AsBoolean(), false);
    EXPECT_EQ(Value::Text(L"abc").AsLong(), std::nullopt);
    EXPECT_EQ(Value::Text(L"abc").AsBoolean(), std::nullopt);
    EXPECT_EQ(Value().AsText(), std::nullopt);
    EXPECT_EQ(Value::Font(StoredFont{}).AsLong(), std::nullopt);
    EXPECT_EQ(Value::Long(3).AsFont(), std::nullopt);
}

TEST(PropertyStore, TextFormRoundTrips) {
    PropertyStore store;
    const Value none;
    // Every default here is the empty value, which none of the written values equals, so all
    // twelve writes reach the text, including "Nothing", whose default is a number.
    store.Write(L"Color", Value::Long(0), none);
    store.Write(L"BackColor", Value::Long(INT32_MIN), none);
    store.Write(L"ForeColor", Value::Integer(-5), none);
    store.Write(L"Enabled", Value::Boolean(false), none);
    store.Write(L"UseDialogText", Value::Boolean(true), none);
    store.Write(L"Filters", Value::Text(L"支持文件|*.*|全部文件 (*.*)"), none);
    store.Write(L"DefaultExt", Value::Text(L""), none);
    // Control characters cannot stay inside quotes: each leaves the quoted part as ChrW(n) joined
    // with &, and an embedded quote is doubled.
    store.Write(L"Path", Value::Text(L"say \"hi\"\r\nnext\tline \x7F"), none);
    // A text that is only a line feed is written as a bare ChrW(10), with no empty quoted part
    // beside it.
    store.Write(L"PrintStatusMsg", Value::Text(L"\n"), none);
    store.Write(L"PrintStatusMsg", Value::Text(L"打印已完成..."), none);
    store.Write(L"Font", Value::Font(StoredFont{L"宋体", 10.5, 700, 134, true, false, true}), none);
    store.Write(L"Nothing", Value(), Value::Long(0));

    const std::wstring text = store.ToText();
    EXPECT_EQ(text,
              L"Color = 0\r\n"
              L"BackColor = -2147483648\r\n"
              L"ForeColor = -5\r\n"
              L"Enabled = False\r\n"
              L"UseDialogText = True\r\n"
              L"Filters = \"支持文件|*.*|全部文件 (*.*)\"\r\n"
              L"DefaultExt = \"\"\r\n"
              L"Path = \"say \"\"hi\"\"\" & ChrW(13) & ChrW(10) & \"next\" & ChrW(9) & \"line \" & ChrW(127)\r\n"
              L"PrintStatusMsg = ChrW(10)\r\n"
              L"PrintStatusMsg = \"打印已完成...\"\r\n"
              L"Font = Font(\"宋体\", 10.5, 700, 134, True, False, True)\r\n"
              L"Nothing = Nothing\r\n");

    std::vector<size_t> skipped;
    // An empty skipped list means every written line parsed back.
    const PropertyStore read = PropertyStore::FromText(text, &skipped);
    EXPECT_TRUE(skipped.empty());
    ASSERT_EQ(read.entries().size(), store.entries().size());
    for (size_t i = 0; i < read.entries().size(); ++i) {
        const auto& [key, value] = store.entries()[i];
        EXPECT_EQ(read.entries()[i].key, key);
        // Short integers come back as long ones; everything else as it was.
        if (value.kind() == Value::Kind::Integer) {
            EXPECT_EQ(read.entries()[i].value, Value::Long(*value.AsLong()));
        } else {
            EXPECT_EQ(read.entries()[i].value, value) << key;
        }
    }
}

// The reader accepts the following: a leading byte-order mark; spaces around the key and "=";
// blank and whitespace-only lines, which are not reported as skipped; LF or CRLF endings; hex with
// a trailing &; and octal, so &O17 is 15. It also accepts quoted parts joined to ChrW by &,
// booleans in any case inside Font, and a leading + sign.
TEST(PropertyStore, ReadsTheFormsAFormFileUses) {
    std::vector<size_t> skipped;
    const PropertyStore store = PropertyStore::FromText(
        L"\uFEFF BackColor   =   &H00FFFFFF&  \n"
        L"\n"
        L"\t\n"
        L"Flags=&O17\r\n"
        L"Enabled = -1\n"
        L"Visible = 0\n"
        L"Title = \"a\"&\"b\" & ChrW(  65 )\n"
        L"Face = Font( \"MS Sans Serif\" ,8.25,400 , 0,false,TRUE,False )\n"
        L"Last = +12",
        &skipped);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(store.Read(L"BackColor", Value()), Value::Long(0xFFFFFF));
    EXPECT_EQ(store.Read(L"Flags", Value()), Value::Long(15));
    // -1 and 0 are read as numbers; only AsBoolean turns them into true and false.
    EXPECT_EQ(store.Read(L"Enabled", Value()).AsBoolean(), true);
    EXPECT_EQ(store.Read(L"Visible", Value()).AsBoolean(), false);
    EXPECT_EQ(store.Read(L"Title", Value()), Value::Text(L"abA"));
    EXPECT_EQ(store.Read(L"Face", Value()), Value::Font(StoredFont{L"MS Sans Serif", 8.25, 400, 0, false, true, false}));
    EXPECT_EQ(store.Read(L"Last", Value()), Value::Long(12));
}

TEST(PropertyStore, SkipsTheLinesItCannotReadAndKeepsTheOthers) {
    // The rejected forms include a key that starts with a digit or holds a space, an unclosed or
    // unjoined string, a fraction, a decimal past a signed 32-bit value, and hex past 32 bits.
    // They also include ChrW outside 0 to 65535; Font sizes 0, 2049, 1e2 or .5; weight 1001;
    // charset 256; the wrong number of Font arguments; a number where Font needs a boolean; and a
    // stray CR.
    const wchar_t* bad[] = {
        L"NoValue",
        L"NoValue =",
        L"= 5",
        L"1Key = 5",
        L"Key Name = 5",
        L"Key = \"open",
        L"Key = \"a\" \"b\"",
        L"Key = \"a\" &",
        L"Key = \"a\" & 5",
        L"Key = 5 6",
        L"Key = 1.5",
        L"Key = 2147483648",
        L"Key = &H100000000",
        L"Key = &H",
        L"Key = abc",
        L"Key = Truely",
        L"Key = ChrW(65536)",
        L"Key = ChrW(-1)",
        L"Key = ChrW(65",
        L"Key = Font(\"a\", 0, 400, 0, False, False, False)",
        L"Key = Font(\"a\", 2049, 400, 0, False, False, False)",
        L"Key = Font(\"a\", 1e2, 400, 0, False, False, False)",
        L"Key = Font(\"a\", .5, 400, 0, False, False, False)",
        L"Key = Font(\"a\", 8, 1001, 0, False, False, False)",
        L"Key = Font(\"a\", 8, 400, 256, False, False, False)",
        L"Key = Font(\"a\", 8, 400, 0, False, False)",
        L"Key = Font(\"a\", 8, 400, 0, False, False, False",
        L"Key = Font(\"a\", 8, 400, 0, 1, False, False)",
        L"Key = Font",
        L"Key = 5\r\r",
    };
    for (const wchar_t* line : bad) {
        std::vector<size_t> skipped;
        const std::wstring text = std::wstring(L"Before = 1\n") + line + L"\nAfter = 2\n";
        const PropertyStore store = PropertyStore::FromText(text, &skipped);
        EXPECT_EQ(skipped, std::vector<size_t>{2}) << line;
        ASSERT_EQ(store.entries().size(), 2u) << line;
        EXPECT_EQ(store.entries()[0].key, L"Before");
        EXPECT_EQ(store.entries()[1].key, L"After");
    }
}

}  // namespace
}  // namespace tolvane::picker
