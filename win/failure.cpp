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
    if (const FailureListener hear = listener.load()) {
        try {
            hear(where, what);
        } catch (...) {
            ::OutputDebugStringW(L"the failure listener failed\n");
        }
    }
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
        for (; text && *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
        return wide;
    } catch (...) {
        return L"an exception of an unknown kind";
    }
}

FailureListener SetFailureListener(FailureListener hear) { return listener.exchange(hear); }

}  // namespace win
