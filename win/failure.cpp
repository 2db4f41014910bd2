/*
 * Writes each failure to the debugger output as "where: what". It then hands the failure to an
 * optional listener, held in an atomic so that any thread may swap it or read it. Every report
 * function catches its own exceptions and falls back to fixed texts when building a message fails.
 * CurrentExceptionText rethrows the exception in flight to sort it by kind.
 */
#include "win/failure.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <new>

namespace win {
namespace {

std::atomic<FailureListener> listener{nullptr};

}  // namespace

void ReportFailure(std::wstring_view where, std::wstring_view what) noexcept {
    try {
        std::wstring line(where);
        line += L": ";
        line.append(what);
        line += L'\n';
        ::OutputDebugStringW(line.c_str());
    } catch (...) {
        ::OutputDebugStringW(L"a failure, and no memory to tell it\n");
    }
    // The listener is loaded once, so a swap made by another thread during this call does not
    // change who hears this failure.
    if (const FailureListener hear = listener.load()) {
        try {
            hear(where, what);
        } catch (...) {
            ::OutputDebugStringW(L"the failure listener failed\n");
        }
    }
}

void ReportLastError(std::wstring_view where, std::wstring what) noexcept {
    const DWORD error = ::GetLastError();
    try {
        what += L" (error " + CountText(error) + L")";
    } catch (...) {
        // Told without its number.
    }
    ReportFailure(where, what);
}

std::wstring CountText(unsigned long long count) {
    // Written by hand: the standard's to_wstring goes through the C
    // library's whole printf, floating point included.
    wchar_t digits[20];
    // Digits are filled from the end, and 20 places hold the largest 64-bit value. For 1234, first
    // ends at digits+16 and reads "1234".
    wchar_t* first = digits + 20;
    do {
        *--first = static_cast<wchar_t>(L'0' + count % 10);
        count /= 10;
    } while (count);
    return std::wstring(first, digits + 20);
}

void ReportCurrentException(std::wstring_view where) noexcept {
    try {
        ReportFailure(where, CurrentExceptionText());
    } catch (...) {
        ReportFailure(where, L"an exception, and no memory to tell what it says");
    }
}

std::wstring CurrentExceptionText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return L"out of memory";
    } catch (const std::exception& exception) {
        const char* text = exception.what();
        std::wstring wide;
        // Each byte becomes one wide character, so only single-byte Latin text comes through as
        // written.
        for (; text && *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
        return wide;
    } catch (...) {
        return L"an exception of an unknown kind";
    }
}

FailureListener SetFailureListener(FailureListener hear) { return listener.exchange(hear); }

}  // namespace win
