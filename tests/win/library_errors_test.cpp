// The standard library's errors as the program links them: still exceptions,
// caught where the program catches them, with the library's own text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/library_errors.h"
#include "win/failure.h"

namespace {

// Catching with ... counts an exception of any type; an action that returns instead gives a text
// no case expects, so the failure shows.
template <class Action>
std::wstring TextThrownBy(Action action) {
    try {
        action();
    } catch (...) {
        return win::CurrentExceptionText();
    }
    return L"nothing thrown";
}

TEST(LibraryErrorsTest, TheLibrarysErrorsAreThrownWithTheirTexts) {
    struct Case {
        const char* what;
        std::wstring (*thrown)();
        std::wstring text;
    };
    // Each expected text carries the numbers of its call: substr(5) on the three characters of
    // "abc" gives position 5 and size 3.
    const Case cases[] = {
        {"a position past a string's end (a formatted text)",
         [] { return TextThrownBy([] { (void)std::string("abc").substr(5); }); },
         L"basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
        {"a position past a vector's end (a formatted text without %s)",
         [] { return TextThrownBy([] { (void)std::vector<int>(2).at(7); }); },
         L"vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)"},
        {"a string longer than can be",
         [] { return TextThrownBy([] { std::wstring().reserve(std::wstring().max_size() + 1); }); },
         L"basic_string::_M_create"},
        {"a string made from no text",
         [] { return TextThrownBy([] { (void)std::string(static_cast<const char*>(nullptr)); }); },
         L"basic_string: construction from null is not valid"},
        {"memory gone", [] { return TextThrownBy([] { (void)std::vector<char>(std::vector<char>().max_size()); }); },
         L"out of memory"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.thrown(), c.text) << c.what;
}

// A LibraryError made from a 1000-character text keeps only its first 255 characters in what().
TEST(LibraryErrorsTest, ATextTooLongIsCutNotOverrun) {
    const std::string longText(1000, 'x');
    const tolvane::LibraryError error(longText.c_str());
    EXPECT_EQ(std::string(error.what()), std::string(255, 'x'));
}

}  // namespace
