// The floor of a query: Wine's own WinINet fetching a page, nothing around it.
//   tolvane_wininet_fetch.exe RUNS URL [BESIDE]
// One session; each address fetched once first, not timed (that opens the
// connections the timed fetches reuse, as the program's first query does);
// then RUNS fetches of URL, each from the request to the last byte read. With
// BESIDE, RUNS more in which BESIDE is fetched on another thread at the same
// moment, as the program fetches the public IP's place beside the IP.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "clock.h"

namespace {

bool Fetch(HINTERNET session, const std::wstring& url) {
    HINTERNET request = ::InternetOpenUrlW(
        session, url.c_str(), nullptr, 0,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_KEEP_CONNECTION,
        0);
    if (!request) return false;
    char buffer[16 * 1024];
    DWORD read = 0;
    size_t total = 0;
    while (::InternetReadFile(request, buffer, sizeof buffer, &read) && read > 0) total += read;
    ::InternetCloseHandle(request);
    return total > 0;
}

void Print(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    std::printf("%-38s runs=%zu median_ms=%.2f min_ms=%.2f max_ms=%.2f\n", what, n,
                n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2, times.front(), times.back());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the script reads them
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: tolvane_wininet_fetch RUNS URL [BESIDE]\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    const std::wstring url = argv[2];
    const std::wstring beside = argc == 4 ? argv[3] : L"";
    HINTERNET session = ::InternetOpenW(L"TolvaneIP measure", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!session || !Fetch(session, url) || (!beside.empty() && !Fetch(session, beside))) return 1;

    std::vector<double> alone, together;
    for (int run = 0; run < runs; ++run) {
        ::Sleep(20);
        const double start = Now();
        if (!Fetch(session, url)) return 1;
        alone.push_back(Now() - start);
    }
    Print("fetch   WinINet alone", alone);
    if (beside.empty()) return 0;

    for (int run = 0; run < runs; ++run) {
        ::Sleep(20);
        HANDLE go = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        bool ok = true;
        struct Beside {
            HANDLE go;
            HINTERNET session;
            const std::wstring& url;
        } job{go, session, beside};
        HANDLE other = ::CreateThread(
            nullptr, 0,
            [](void* context) -> DWORD {
                auto& job = *static_cast<Beside*>(context);
                ::WaitForSingleObject(job.go, INFINITE);
                Fetch(job.session, job.url);
                return 0;
            },
            &job, 0, nullptr);
        if (!other) return 1;
        ::Sleep(2);  // the other thread waits for the start too
        const double start = Now();
        ::SetEvent(go);
        ok = Fetch(session, url);
        together.push_back(Now() - start);
        ::WaitForSingleObject(other, INFINITE);
        ::CloseHandle(other);
        ::CloseHandle(go);
        if (!ok) return 1;
    }
    Print("fetch   WinINet, another page beside", together);
    ::InternetCloseHandle(session);
    return 0;
}
