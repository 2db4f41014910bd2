// Throughput of reading a service's page: body text, then the piece between
// the markers, for pages of growing size. The cost should grow linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "webpage/extraction.h"
#include "webpage/page_text.h"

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

}  // namespace

BENCHMARK_MAIN();
