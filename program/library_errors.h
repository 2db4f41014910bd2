// The exception the standard library's containers and strings throw in this
// program for a size, a position or an argument out of bounds (see
// library_errors.cpp).
#pragma once

#include <cstdarg>
#include <exception>

namespace tolvane {

class LibraryError : public std::exception {
public:
    explicit LibraryError(const char* text) noexcept;
    // The library's formatted texts: %s, %zu and %% are filled in.
    LibraryError(const char* format, va_list arguments) noexcept;
    const char* what() const noexcept override { return text_; }

private:
    char text_[256];  // the text, cut where it does not fit
};

}  // namespace tolvane
