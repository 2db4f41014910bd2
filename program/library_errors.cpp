// How the standard library's containers and strings throw, when they must
// (a size beyond what can be held, a position past the end, memory gone).
//
// The library throws through one helper for each kind of error (throwing
// std::length_error, std::out_of_range...), and those classes keep their
// text in the library's old, reference-counted string, a second whole string
// implementation: about 55 KB of the executable for texts no user sees.
// Defining every helper of that group here keeps the library's, and what it
// draws in, out of the static link. The errors still fly as exceptions; the
// kinds without a string (memory, casts) are the standard ones; the others
// are a LibraryError whose what() is the library's text, which is all the
// program reads of them (win::CurrentExceptionText). Linked into
// TolvaneIP.exe only.
#include "program/library_errors.h"

#include <cstddef>
#include <new>
#include <typeinfo>

namespace tolvane {
namespace {

// Appends to a text of a fixed size, cutting what does not fit.
class Writer {
public:
    Writer(char* text, size_t size) : text_(text), size_(size) { text_[0] = '\0'; }
    void Put(char c) {
        if (length_ + 1 < size_) {
            text_[length_++] = c;
            text_[length_] = '\0';
        }
    }
    void Put(const char* text) {
        for (; text && *text; ++text) Put(*text);
    }
    void Put(size_t number) {
        char digits[20];
        int count = 0;
        do digits[count++] = static_cast<char>('0' + number % 10);
        while (number /= 10);
        while (count) Put(digits[--count]);
    }

private:
    char* text_;
    size_t size_;
    size_t length_ = 0;
};

}  // namespace

LibraryError::LibraryError(const char* text) noexcept { Writer(text_, sizeof text_).Put(text); }

LibraryError::LibraryError(const char* format, va_list arguments) noexcept {
    // The library's texts use %s, %zu and %% only ("%s: __pos (which is %zu)
    // > this->size() (which is %zu)").
    Writer text(text_, sizeof text_);
    for (const char* p = format ? format : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            text.Put(va_arg(arguments, const char*));
            ++p;
        } else if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
            text.Put(va_arg(arguments, size_t));
            p += 2;
        } else if (p[0] == '%' && p[1] == '%') {
            text.Put('%');
            ++p;
        } else {
            text.Put(*p);
        }
    }
}

}  // namespace tolvane

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }

void __throw_logic_error(const char* text) { throw tolvane::LibraryError(text); }
void __throw_domain_error(const char* text) { throw tolvane::LibraryError(text); }
void __throw_invalid_argument(const char* text) { throw tolvane::LibraryError(text); }
void __throw_length_error(const char* text) { throw tolvane::LibraryError(text); }
void __throw_out_of_range(const char* text) { throw tolvane::LibraryError(text); }
void __throw_runtime_error(const char* text) { throw tolvane::LibraryError(text); }
void __throw_range_error(const char* text) { throw tolvane::LibraryError(text); }
void __throw_overflow_error(const char* text) { throw tolvane::LibraryError(text); }
void __throw_underflow_error(const char* text) { throw tolvane::LibraryError(text); }

void __throw_out_of_range_fmt(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    tolvane::LibraryError error(format, arguments);
    va_end(arguments);
    throw error;
}

}  // namespace std
