// One place where every failure the program goes on after is told: an
// exception caught at a window procedure, a callback of the platform or a
// piece of background work; a window that could not be made. The program
// goes on (a handler that failed loses its action, not the program), but no
// failure vanishes: each is written to the debugger's output with where it
// happened, and handed to the listener, if one is set (a test sets one that
// fails the test). Any thread may report.
#pragma once

#include <string>
#include <string_view>

namespace win {

// `where` names the place ("window procedure", "page load"); `what`
// says what happened.
void ReportFailure(std::wstring_view where, std::wstring_view what) noexcept;

// Reports a call of the system's that failed: `what`, then the error number
// the system gave this thread for it ("... (error 5)"). Call it right after
// the call that failed, before anything else can change that number.
void ReportLastError(std::wstring_view where, std::wstring what) noexcept;

// A count in decimal ("12"), for the texts of failures.
std::wstring CountText(unsigned long long count);

// Inside a catch block: what the exception in flight says (its what() for a
// standard exception).
std::wstring CurrentExceptionText();

// Inside a catch block: reports the exception in flight as a failure at
// `where`. Never throws, out of memory too.
void ReportCurrentException(std::wstring_view where) noexcept;

// Hears of every failure reported from now on, on the thread that reports it;
// null for nobody. Returns the listener there was, so that a test listening
// for a while can put it back.
using FailureListener = void (*)(std::wstring_view where, std::wstring_view what);
FailureListener SetFailureListener(FailureListener listener);

}  // namespace win
