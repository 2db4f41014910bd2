/*
 * Checks ReadableText, which cuts text to a TextBounds of line count and line length in UTF-16
 * units. A line that is too long is cut and gets kCutLineMark in front of its own break.
 * Everything after the last kept line is replaced by a single kCutTextMark.
 */
#include "portable/readable_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ReadableText, KeepsWhatABoxCanShowAndMarksWhatWasLeftOut) {
    // At most three lines of at most five units each: the cases show that the first field limits
    // the lines and the second their length.
    const TextBounds bounds{3, 5};
    const std::wstring line(kCutLineMark), text(kCutTextMark);
    struct Case {
        const char* what;
        std::wstring in, out;
    };
    // A surrogate pair that would cross the length is dropped whole, so "1234" followed by a
    // two-unit character keeps only four units and then the mark.
    const Case cases[] = {
        {"empty", L"", L""},
        {"within the bounds: unchanged, every kind of break kept", L"甲乙\r\n丙\n丁\r", L"甲乙\r\n丙\n丁\r"},
        {"a break at the end of the last line kept is no line left out", L"1\r\n2\r\n3\r\n", L"1\r\n2\r\n3\r\n"},
        {"a line of exactly the length", L"12345", L"12345"},
        {"a longer line cut, its break kept", L"123456789\r\nab", L"12345" + line + L"\r\nab"},
        {"lines past the last kept: one line says so", L"1\n2\n3\n4\n5", L"1\n2\n3\n" + text},
        {"an empty line past the last kept counts too", L"1\n2\n3\n\n", L"1\n2\n3\n" + text},
        {"both at once", L"1234567\r\n\r\n\r\nx", L"12345" + line + L"\r\n\r\n\r\n" + text},
        // A character outside the BMP as Windows holds it, in two units.
        {"a character of two units fits", L"123\xD83D\xDE00", L"123\xD83D\xDE00"},
        {"...or is left out whole, not cut in half", L"1234\xD83D\xDE00", L"1234" + line},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableText(c.in, bounds), c.out) << c.what;
}

// With 20 lines of 200 units, a single line of 2 Mi units shrinks to 200 units plus the line mark,
// and 100,000 lines shrink to the first 20 with their CRLF plus the text mark.
TEST(ReadableText, AHugeAnswerComesOutSmall) {
    const TextBounds bounds{20, 200};
    const std::wstring oneLine(2 * 1024 * 1024, L'数');
    EXPECT_EQ(ReadableText(oneLine, bounds), std::wstring(200, L'数') + std::wstring(kCutLineMark));

    std::wstring manyLines;
    for (int k = 0; k < 100'000; ++k) manyLines += L"一行\r\n";
    std::wstring kept;
    for (int k = 0; k < 20; ++k) kept += L"一行\r\n";
    EXPECT_EQ(ReadableText(manyLines, bounds), kept + std::wstring(kCutTextMark));
}

}  // namespace
}  // namespace tolvane
