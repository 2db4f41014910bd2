// The query of the page "本机IP信息" timed inside the program's own window,
// against the local stand-in for the services (BASE is http://127.0.0.1:PORT):
//   tolvane_query_timing.exe query RUNS BASE
//       per click on "查询": how long the click handler held the window, the
//       time from the click to the public IP in Text4, and to the listing in
//       both views, and the longest the window's thread was held by one
//       message until everything was in and drawn; one query first, not timed
//       (it opens the connections that the timed ones reuse)
//   tolvane_query_timing.exe slow RUNS BASE MS
//       the same with WMI made MS milliseconds slower (through its seam):
//       the longest the window's thread was held by one message from the click
//       until both pages and the listing were in and drawn (the click
//       included), and the message that ended the listing (its last view filled)
//   tolvane_query_timing.exe fill RUNS
//       filling Text9 with this machine's listing: set plainly while shown,
//       the way the window fills it, and the same text again
//   tolvane_query_timing.exe long RUNS BASE
//       the four queries at once against pages whose answer runs on after
//       the marker (the stand-in's /long/ shapes, up to the 2 MiB body cap),
//       and against the ordinary pages: the longest the window's thread was
//       held by one message from the clicks until every box was filled
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "adapters/Adapters.h"
#include "adapters/portable/adapter_listing.h"
#include "clock.h"
#include "mainwindow/Form1.h"
#include "program/toolkit_settings.h"
#include "win/app.h"

namespace {

constexpr wchar_t kQuerying[] = L"查询中...";

struct Figures {
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
    void Print(const char* what) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        if (n == 0) return;
        const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        std::printf("%-38s runs=%zu median_ms=%.2f min_ms=%.2f max_ms=%.2f\n", what, n, median, values.front(),
                    values.back());
    }
};

// Processes messages until `done`; gives the longest any one of them held the
// thread, and the time of the one during which `mark` turned true.
struct Pumped {
    bool done = false;
    double longest = 0;
    double marked = -1;
};

template <class Done, class Mark>
Pumped PumpUntil(Done done, Mark mark, int timeoutMs = 20000) {
    Pumped pumped;
    const double end = Now() + timeoutMs;
    MSG msg;
    while (!(pumped.done = done())) {
        if (Now() > end) return pumped;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            continue;
        }
        const bool before = mark();
        const double start = Now();
        win::Dispatch(msg);
        const double took = Now() - start;
        pumped.longest = std::max(pumped.longest, took);
        if (!before && mark()) pumped.marked = took;
    }
    return pumped;
}

bool Answered(const win::Control& box) { return box.Text() != kQuerying; }

// Nothing left for the thread to do: no message posted, no window waiting to
// be painted. What an answer leaves to draw is drawn after every message
// posted, and holds the window all the same.
bool Settled() { return HIWORD(::GetQueueStatus(QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE)) == 0; }

// The listing in both its views.
bool Listed(const tolvane::Form1& form) { return !form.ListingUnderWay() && !form.ListingViewBehind(); }

bool AllIn(const tolvane::Form1& form) { return Answered(form.Text4) && Answered(form.Text5) && Listed(form); }

int Query(tolvane::Form1& form, int runs) {
    form.Command4.Click();
    if (!PumpUntil([&] { return AllIn(form); }, [] { return false; }).done) return 4;
    Figures handler, toText4, toListing, blocked;
    for (int run = 0; run < runs; ++run) {
        // A different text each time: the box is filled anew, not found unchanged.
        form.Text9.SetText(L"");
        PumpUntil([] { return false; }, [] { return false; }, 50);
        const double start = Now();
        form.Command4.Click();  // the placeholders, two loads and the listing started
        const double handled = Now() - start;
        handler.Add(handled);
        double listed = 0;
        const auto listingIn = [&] {
            if (listed == 0 && Listed(form)) listed = Now() - start;
            return listed > 0;
        };
        const Pumped text4 = PumpUntil([&] { return Answered(form.Text4) && (listingIn(), true); }, [] { return false; });
        if (!text4.done) return 4;
        toText4.Add(Now() - start);
        if (form.Text4.Text() != L"127.0.0.1") return 5;
        const Pumped rest = PumpUntil([&] { return listingIn() && AllIn(form); }, [] { return false; });
        if (!rest.done) return 4;
        toListing.Add(listed);
        const Pumped drawn = PumpUntil(&Settled, [] { return false; });
        blocked.Add(std::max({handled, text4.longest, rest.longest, drawn.longest}));
    }
    handler.Print("query   click handler (real WMI)");
    toText4.Print("query   click -> Text4 (real WMI)");
    toListing.Print("query   click -> listing in (real WMI)");
    blocked.Print("query   longest block (real WMI)");
    return 0;
}

int Slow(tolvane::Form1& form, int runs, int slowMs) {
    const auto real = tolvane::QueryAdapterConfigurations.Current();
    win::Seam<tolvane::AdapterQuerySignature>::Override slow(
        tolvane::QueryAdapterConfigurations, [real, slowMs](const std::wstring& query) {
            ::Sleep(static_cast<DWORD>(slowMs));
            return real(query);
        });
    form.Command4.Click();
    if (!PumpUntil([&] { return AllIn(form); }, [] { return false; }).done) return 4;
    Figures handler, toText4, blocked, fill;
    for (int run = 0; run < runs; ++run) {
        // A different text each time: the box is filled anew, not found unchanged.
        form.Text9.SetText(L"");
        PumpUntil([] { return false; }, [] { return false; }, 50);
        const double start = Now();
        form.Command4.Click();
        const double handled = Now() - start;
        handler.Add(handled);
        const Pumped text4 = PumpUntil([&] { return Answered(form.Text4); }, [] { return false; });
        if (!text4.done) return 4;
        toText4.Add(Now() - start);
        const Pumped rest = PumpUntil([&] { return AllIn(form); }, [&] { return Listed(form); });
        if (!rest.done) return 4;
        const Pumped drawn = PumpUntil(&Settled, [] { return false; });
        blocked.Add(std::max({handled, text4.longest, rest.longest, drawn.longest}));
        fill.Add(rest.marked);
    }
    char what[64];
    std::snprintf(what, sizeof what, "slow    click handler (WMI +%d ms)", slowMs);
    handler.Print(what);
    std::snprintf(what, sizeof what, "slow    click -> Text4 (WMI +%d ms)", slowMs);
    toText4.Print(what);
    std::snprintf(what, sizeof what, "slow    longest block (WMI +%d ms)", slowMs);
    blocked.Print(what);
    fill.Print("slow    listing's last step (both views in)");
    return 0;
}

int Fill(tolvane::Form1& form, int runs) {
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const tolvane::AdapterQueryResult result = tolvane::QueryAdapterConfigurations(tolvane::kAdapterQuery);
    const std::wstring text = tolvane::ListingText(tolvane::ListingItems(result.adapters));
    if (text.empty()) return 6;
    Figures plain, window, again;
    for (int run = 0; run < runs; ++run) {
        form.Text9.SetText(L"");
        PumpUntil([] { return false; }, [] { return false; }, 30);
        double start = Now();
        form.Text9.SetText(text);
        ::UpdateWindow(form.Text9.hwnd());
        plain.Add(Now() - start);

        form.Text9.SetText(L"");
        PumpUntil([] { return false; }, [] { return false; }, 30);
        start = Now();
        form.GetMyIP();  // the real WMI answers on its thread; the fill is the message it sends
        const Pumped filled = PumpUntil([&] { return Listed(form); }, [&] { return Listed(form); });
        start = Now();
        ::UpdateWindow(form.Text9.hwnd());  // its repaint, if it waits for one
        window.Add(filled.marked + Now() - start);

        PumpUntil([] { return false; }, [] { return false; }, 30);
        form.GetMyIP();
        const Pumped same = PumpUntil([&] { return Listed(form); }, [&] { return Listed(form); });
        start = Now();
        ::UpdateWindow(form.Text9.hwnd());
        again.Add(same.marked + Now() - start);
    }
    plain.Print("fill    Text9 set plainly, shown");
    window.Print("fill    listing filled by the window");
    again.Print("fill    the same listing again");
    return 0;
}

// Every query of the window at once, as fast as a user can click.
void AskAll(tolvane::Form1& form) {
    form.Command4.Click();
    form.Command1.Click();
    form.Text6.SetText(L"13800138000");
    form.Command6.Click();
}

bool AllFour(const tolvane::Form1& form) {
    return AllIn(form) && Answered(form.Text2) && Answered(form.Text7);
}

int Long(int runs, const std::wstring& base) {
    for (const wchar_t* shape : {L"", L"line-16", L"line-64", L"line-256", L"line-2048", L"lines-2048",
                               L"paragraphs-2048"}) {
        const std::wstring prefix = *shape ? std::wstring(L"/long/") + shape : L"";
        tolvane::Form1 form(tolvane::Services{base + prefix, base + prefix, L"127.0.0.1", {}});
        if (!form.Create()) return 3;
        form.Show();
        PumpUntil([] { return false; }, [] { return false; }, 300);
        Figures blocked;
        for (int run = 0; run < runs; ++run) {
            for (win::Control* box : {&form.Text2, &form.Text4, &form.Text5, &form.Text7}) box->SetText(L"");
            PumpUntil([] { return false; }, [] { return false; }, 50);
            const double start = Now();
            AskAll(form);
            const double asked = Now() - start;
            const Pumped rest = PumpUntil([&] { return AllFour(form); }, [] { return false; }, 60000);
            if (!rest.done) return 4;
            blocked.Add(std::max(asked, rest.longest));
        }
        char what[64];
        std::snprintf(what, sizeof what, "long    longest block, %ls", *shape ? shape : L"ordinary pages");
        blocked.Print(what);
        ::DestroyWindow(form.hwnd());
    }
    PROCESS_MEMORY_COUNTERS memory{sizeof memory};
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof memory)) {
        std::printf("long    peak working set of all of it: %.1f MB\n", memory.PeakWorkingSetSize / 1048576.0);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the script reads them
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: tolvane_query_timing query RUNS BASE | slow RUNS BASE MS | fill RUNS | long RUNS BASE\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    tolvane::ConfigureToolkit();
    const std::wstring mode = argv[1];
    const int runs = _wtoi(argv[2]);
    const std::wstring base = argc > 3 ? argv[3] : L"http://127.0.0.1:9";
    if (mode == L"long") return Long(runs, base);
    int result = 3;
    {
        tolvane::Form1 form(tolvane::Services{base, base, L"127.0.0.1", {}});
        if (form.Create()) {
            form.Show();
            PumpUntil([] { return false; }, [] { return false; }, 300);
            if (mode == L"query") {
                result = Query(form, runs);
            } else if (mode == L"slow" && argc > 4) {
                result = Slow(form, runs, _wtoi(argv[4]));
            } else if (mode == L"fill") {
                result = Fill(form, runs);
            } else {
                result = 2;
            }
            ::DestroyWindow(form.hwnd());
        }
    }
    return result;
}
