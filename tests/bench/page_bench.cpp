// Throughput of reading a page. First a service's result page, body text then
// the piece between the markers, for pages of growing size. Then the text of
// hostile or broken pages, each a fragment repeated up to 128 KiB, 512 KiB and
// 2 MiB characters (the loader's cap is 2 MiB): the cost must grow linearly
// with the size for every shape, and a 2 MiB page must read well under a
// second. After the usual output, the hostile pages are shown once more as a
// table of CPU milliseconds per page, one row per shape and one column per size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "webpage/portable/extraction.h"
#include "webpage/portable/page_text.h"

namespace {

// A result page of the IP-location service, its table grown to `size` characters.
std::wstring ServicePage(size_t size) {
    const std::wstring heading = tolvane::QueryPageHeading(L"ip.example.com");
    std::wstring page = L"<!DOCTYPE html><html><head><meta charset=gb2312><title>" + heading +
                        L"</title><script>var f='如果您发现查询结果不详细或不正确';</script>"
                        L"<style>td{font-size:12px}</style></head><body><h1>" + heading + L"</h1><table>";
    const std::wstring footer = L"</table><p>如果您发现查询结果不详细或不正确，请修正</p></body></html>";
    const std::wstring row = L"<tr><td class=\"r\">本站数据：</td><td>某省&nbsp;某市 电信 &#x4E2D;&amp;</td>"
                             L"<td><a href=\"/ips.asp?ip=203.0.113.7&amp;action=2\">203.0.113.7</a></td></tr>\r\n"
                             L"<!-- 参考数据 --><tr><td>参考数据：</td><td><b>某地</b><br>  备注  </td></tr>\r\n";
    while (page.size() + footer.size() < size) page += row;
    return page + footer;
}

void BodyTextAndExtraction(benchmark::State& state) {
    const std::wstring page = ServicePage(static_cast<size_t>(state.range(0)));
    const std::wstring heading = tolvane::QueryPageHeading(L"ip.example.com");
    const tolvane::Markers markers{tolvane::kResultFooter, heading, true};
    for (auto _ : state) {
        const std::wstring piece = tolvane::ExtractPiece(tolvane::BodyText(page), markers);
        benchmark::DoNotOptimize(piece.data());
    }
    // One "byte" is one character of the page's text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BodyTextAndExtraction)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Complexity(benchmark::oN);

// A hostile page: `head`, then `fragment` repeated until the page has `size`
// characters, then `tail`.
struct Shape {
    const char* name;
    const wchar_t* head;
    const wchar_t* fragment;
    const wchar_t* tail;
};

constexpr Shape kShapes[] = {
    {"div_never_closed", L"", L"<div>", L""},
    {"b_b_b_b_end_i", L"", L"<b><b><b><b></i>", L""},
    {"b_td_no_table", L"", L"<b><td>", L""},
    {"b_li_no_list", L"", L"<b><li>", L""},
    {"b_stray_end_p", L"", L"<b></p>", L""},
    {"span_nesting", L"", L"<span>a", L""},
    {"table_nesting", L"", L"<table><tr><td>a", L""},
    {"list_nesting", L"", L"<ul><li>a", L""},
    {"hidden_div_nesting", L"", L"<div hidden>a", L""},
    {"b_cells_in_table", L"<table>", L"<b><td>a", L"</table>"},
    {"many_attributes", L"<p", L" a=1 b=\"2\" c='3' style=\"color:red\" hidden", L">x</p>"},
    {"unclosed_quote", L"<p title=\"", L"<b>x</b> a='", L""},
    {"unclosed_comment", L"a<!--", L"<p>b-- >c--!<!--", L""},
    {"unclosed_script", L"<script>", L"</scrip x</scri<!--", L""},
    {"references", L"", L"&amp;&#x4E2D;&#22269;&nbsp&copy;&notin;&bogus;&", L""},
    {"long_reference_names", L"", L"&notanentityname&#x", L""},
    {"white_space_runs", L"<pre>", L" \t\r\n a", L""},
};

std::wstring HostilePage(const Shape& shape, size_t size) {
    std::wstring page = shape.head;
    const std::wstring_view fragment = shape.fragment;
    const std::wstring_view tail = shape.tail;
    while (page.size() + fragment.size() + tail.size() <= size) page += fragment;
    return page += tail;
}

void ReadHostilePage(benchmark::State& state, const Shape& shape, int64_t size) {
    const std::wstring page = HostilePage(shape, static_cast<size_t>(size));
    for (auto _ : state) {
        const std::wstring text = tolvane::BodyText(page);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

constexpr int64_t kSizes[] = {128 << 10, 512 << 10, 2 << 20};

std::string SizeName(int64_t size) {
    return size >= (1 << 20) ? std::to_string(size >> 20) + "M" : std::to_string(size >> 10) + "K";
}

// The usual console output, then the hostile pages as one table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            if (run.run_name.function_name.rfind("BodyText/", 0) != 0) continue;
            // CPU time: the machine may be busy with other work.
            const double ms = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            milliseconds_[run.run_name.function_name].push_back(ms);
        }
    }

    // One column per size: the median of the repetitions, with their least
    // and greatest when there are several (--benchmark_repetitions); then
    // how much the 2 MiB page costs against the 128 KiB one (16 when linear;
    // not shown for a page read in under 0.05 ms, too short to tell).
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (milliseconds_.empty()) return;
        const bool spread = std::any_of(milliseconds_.begin(), milliseconds_.end(),
                                        [](const auto& entry) { return entry.second.size() > 1; });
        const int width = spread ? 24 : 12;
        std::printf("\nBody text of hostile pages, CPU ms per page%s\n%-22s",
                    spread ? ": median [min-max] of the repetitions" : "", "shape");
        for (const int64_t size : kSizes) std::printf("%*s", width, SizeName(size).c_str());
        std::printf("%10s\n", "2M/128K");
        for (const Shape& shape : kShapes) {
            std::printf("%-22s", shape.name);
            std::vector<double> medians;
            for (const int64_t size : kSizes) {
                const auto found = milliseconds_.find(BenchmarkName(shape, size));
                if (found == milliseconds_.end()) {
                    std::printf("%*s", width, "-");
                    medians.push_back(0);
                    continue;
                }
                std::vector<double> ms = found->second;
                std::sort(ms.begin(), ms.end());
                const size_t n = ms.size();
                const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
                medians.push_back(median);
                char cell[64];
                if (n > 1) {
                    std::snprintf(cell, sizeof cell, "%.2f [%.2f-%.2f]", median, ms.front(), ms.back());
                } else {
                    std::snprintf(cell, sizeof cell, "%.2f", median);
                }
                std::printf("%*s", width, cell);
            }
            if (medians.front() >= 0.05 && medians.back() > 0) {
                std::printf("%10.1f", medians.back() / medians.front());
            } else {
                std::printf("%10s", "-");
            }
            std::printf("\n");
        }
    }

    static std::string BenchmarkName(const Shape& shape, int64_t size) {
        return std::string("BodyText/") + shape.name + "/" + SizeName(size);
    }

private:
    std::map<std::string, std::vector<double>> milliseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Shape& shape : kShapes) {
        for (const int64_t size : kSizes) {
            benchmark::RegisterBenchmark(TableReporter::BenchmarkName(shape, size).c_str(), ReadHostilePage, shape,
                                         size)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
