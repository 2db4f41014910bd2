#include "win/failure.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <new>

namespace win {
namespace {

std::atomic<FailureListener> listener{nullptr};

}  // namespace

void ReportFailure(std::wstring_view where, std::wstring_view what) {
    try {
        std::wstring line(where);
        line += L": ";
        line.append(what);
        line += L'\n';
        ::OutputDebugStringW(line.c_str());
    } catch (...) {
        ::OutputDebugStringW(L"a failure, and no memory to tell it\n");
    }
    if (const FailureListener hear = listener.load()) hear(where, what);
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
