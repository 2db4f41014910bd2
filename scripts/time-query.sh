#!/usr/bin/env bash
# Times the query of the page "本机IP信息" against the local stand-in, in one
# run: from the click on "查询" to the public IP in Text4 (the window under
# Wine: placeholders, two page loads started, the WMI adapter listing, the
# page loaded, its text read and cut), beside curl fetching the same address.
#   scripts/time-query.sh [RUNS]     (builds first; default 20 runs)
#
# Like is compared with like: both sides fetch over a connection kept alive
# from an earlier fetch, none of them opens one. The window's loads go through
# WinINet, which keeps its connections to a server open between loads; its
# first query is not timed (it opens them). curl fetches the address RUNS+1
# times in one invocation over one connection, and its first fetch (the one
# that connects) is not counted either; the line says how many of the counted
# fetches reused the connection.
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

fetches=()
for _ in $(seq $((runs + 1))); do fetches+=(-o /dev/null "$base/ip2city.asp"); done
curl -s -w '%{num_connects} %{time_total}\n' "${fetches[@]}" | tail -n +2 | sort -k2 -n | awk -v runs="$runs" '
    { t[NR] = $2 * 1000; if ($1 == 0) reused++ }
    END { printf "curl    runs=%d min_ms=%.2f median_ms=%.2f max_ms=%.2f reused=%d\n",
          runs, t[1], t[int(NR / 2) + 1], t[NR], reused }'
