#!/usr/bin/env bash
# Times the query of the page "本机IP信息" against the local stand-in, in one
# run: from the click on "查询" to the public IP in Text4 (the window under
# Wine: placeholders, two page loads started, the WMI adapter listing, the
# page loaded, its text read and cut), beside curl fetching the same address.
#   scripts/time-query.sh [RUNS]     (builds first; default 20 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
cd "$root"
scripts/install-deps.sh
cmake --preset win >/dev/null
cmake --build --preset win --target tolvane_query_tour >/dev/null
state=$root/build/win/wine/timing
stand_in=$root/build/win/stand-in-timing
trap 'tests/wine/session.sh stop "$state" >/dev/null 2>&1; tests/web/serve.sh stop "$stand_in"' EXIT
tests/web/serve.sh start "$stand_in"
base=http://127.0.0.1:$(cat "$stand_in/port")

TOLVANE_WINE_SESSION=timing tests/wine/run-in-wine.sh build/win/tests/e2e/tolvane_query_tour.exe time "$runs" "$base"

curl -s -o /dev/null "$base/ip2city.asp"  # warm, as the window's first run warms
for _ in $(seq "$runs"); do
    curl -s -o /dev/null -w '%{time_total}\n' "$base/ip2city.asp"
done | sort -n | awk -v runs="$runs" '{ t[NR] = $1 * 1000 } END {
    printf "curl    runs=%d min_ms=%.2f median_ms=%.2f max_ms=%.2f\n", runs, t[1], t[int(NR / 2) + 1], t[NR] }'
