#!/usr/bin/env bash
# The program's figures beside their floors, measured in one run under Wine
# (a session of its own) against the local stand-in for the web services:
#
#   1. start-up: from process start to the main window visible, and to it
#      answering messages (painted, in its message loop), for a bare window, a
#      plain hand-written window with the same 33 controls created at their
#      places (tests/perf/plain_window.cpp), and TolvaneIP.exe; the three take
#      turns. Then the main window control by control (class, id, place,
#      style, text) of the program and of the plain window, each held against
#      tests/perf/main_window.dump: the window as it was before start-up was
#      reworked;
#   2. the query of "本机IP信息": a bare WinINet fetch of the public-IP page
#      (alone, and with the location page fetched beside it, as the program
#      does), against the program's own window: how long the click handler
#      holds the window, click -> Text4 filled, click -> the listing in both
#      views, the longest the window's thread is held by one message from the
#      click until everything is in and drawn; the same with WMI made 2 s
#      slower through its seam; filling Text9;
#   3. long answers: the four queries at once against pages whose answer
#      runs on after the marker for up to 2 MiB (one line, many lines, long
#      lines), against the ordinary pages: the longest the window's thread was
#      held by one message until every box was filled;
#   4. the ipconfig viewer: "查看cmd ipconfig 信息" clicked -> the capture shown,
#      against the command it runs (cmd /c ipconfig /all >file, hidden) started
#      and waited for, taking turns;
#   5. the viewer's dialogs: its menu's 保存文件 and 字体 -> the save dialog
#      (Form3) and the font dialog (Form4) painted, against the same dialogs
#      written plainly with the same controls at the same places
#      (tests/perf/dialog_timing.cpp), taking turns;
#   6. memory: the working set of a bare window, and of TolvaneIP.exe after the
#      queries of its three pages (the stand-in as its proxy), once answered,
#      once settled (the threads they started ended, idle) and once WinINet's
#      keeper of kept-alive connections has ended too (a minute after the last
#      page); the modules each maps;
#   7. the table of hostile pages: body text of each shape at 128 KiB, 512 KiB
#      and 2 MiB, CPU ms (Google Benchmark, native, Release);
#   8. the shipped TolvaneIP.exe: its bytes, and its sections' sizes.
#
#   scripts/measure.sh [RUNS]     (default 30; takes a few minutes)
#
# Figures are medians with min and max over RUNS, and the ratios of the
# medians and of the minimums. A machine busy with other work spreads them
# (the minimums then tell the cost best): the programs compared take turns,
# so they share its load. Builds what is missing first; run
# scripts/test.sh once on a fresh machine (it installs the packages).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-30}
cd "$root"

cmake --preset win >/dev/null
cmake --build --preset win -j2 --target TolvaneIP tolvane_launch tolvane_bare_window tolvane_plain_window \
    tolvane_wininet_fetch tolvane_query_timing tolvane_dialog_timing >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 >/dev/null

win=$root/build/win
perf=$win/tests/perf
out=$win/measure
state=$win/wine/measure
stand_in=$win/stand-in-measure
mkdir -p "$out"
trap 'tests/wine/session.sh stop "$state" >/dev/null 2>&1; tests/web/serve.sh stop "$stand_in"' EXIT
tests/web/serve.sh start "$stand_in"
base=http://127.0.0.1:$(cat "$stand_in/port")
run() { TOLVANE_WINE_SESSION=measure tests/wine/run-in-wine.sh "$@"; }

# median of the line matching $2 in file $1, field "median_ms=" or the one named in $3
field() { grep -m1 -- "$2" "$1" | grep -o "${3:-median_ms}=[0-9.]*" | cut -d= -f2; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }

echo "== Start-up, $runs runs each, taking turns"
run "$perf/tolvane_launch.exe" startup "$runs" "Z:$perf/tolvane_bare_window.exe" "Z:$perf/tolvane_plain_window.exe" \
    "Z:$win/TolvaneIP.exe" | tee "$out/startup.txt"
startup() { grep "$1" "$out/startup.txt" | grep -o "$2_ms: median=[0-9.]* min=[0-9.]*" | grep -o "$3=[0-9.]*" | cut -d= -f2; }
for what in visible answering; do
    for stat in median min; do
        bare=$(startup tolvane_bare_window "$what" "$stat")
        plain=$(startup tolvane_plain_window "$what" "$stat")
        program=$(startup TolvaneIP.exe "$what" "$stat")
        echo "ratio   $what, ${stat}s: program/plain window $(ratio "$program" "$plain")," \
            "program/bare window $(ratio "$program" "$bare"), plain/bare $(ratio "$plain" "$bare")"
    done
done

echo
echo "== The main window, control by control"
mask() {
    sed -E 's/^(  Edit id=127 .* text=").*"$/\1<computer name>"/; s/^(  Edit id=130 .* text=").*"$/\1<system>"/'
}
run "$perf/tolvane_launch.exe" dump "Z:$win/TolvaneIP.exe" | mask >"$out/program.dump"
run "$perf/tolvane_launch.exe" dump "Z:$perf/tolvane_plain_window.exe" | mask >"$out/plain.dump"
grep -v '^#' tests/perf/main_window.dump >"$out/before.dump"
for which in program plain; do
    if diff -u "$out/before.dump" "$out/$which.dump" >"$out/$which.diff"; then
        echo "$which window: identical to tests/perf/main_window.dump ($(grep -c ' id=' "$out/$which.dump") windows)"
    else
        echo "$which window: DIFFERS from tests/perf/main_window.dump:"
        cat "$out/$which.diff"
    fi
done

echo
echo "== The query of 本机IP信息 against the local stand-in"
run "$perf/tolvane_wininet_fetch.exe" "$runs" "$base/ip2city.asp" "$base/ips.asp" | tee "$out/fetch.txt"
run "$perf/tolvane_query_timing.exe" query "$runs" "$base" | tee "$out/query.txt"
slow_runs=$(( runs / 3 > 5 ? runs / 3 : 5 ))
run "$perf/tolvane_query_timing.exe" slow "$slow_runs" "$base" 2000 | tee "$out/slow.txt"
run "$perf/tolvane_query_timing.exe" fill "$runs" | tee "$out/fill.txt"
for stat in median_ms min_ms; do
    alone=$(field "$out/fetch.txt" "WinINet alone" $stat)
    beside=$(field "$out/fetch.txt" "another page beside" $stat)
    text4=$(field "$out/query.txt" "click -> Text4" $stat)
    slow_text4=$(field "$out/slow.txt" "click -> Text4" $stat)
    echo "ratio   ${stat%_ms}s, click -> Text4 / bare fetch alone: $(ratio "$text4" "$alone") (real WMI)," \
        "$(ratio "$slow_text4" "$alone") (WMI slowed); / bare fetch with another page beside:" \
        "$(ratio "$text4" "$beside") (real WMI), $(ratio "$slow_text4" "$beside") (WMI slowed)"
done

echo
echo "== Long answers: all four queries at once, the longest the window's thread is held by one message"
long_runs=$(( runs / 3 > 5 ? runs / 3 : 5 ))
run "$perf/tolvane_query_timing.exe" long "$long_runs" "$base" | tee "$out/long.txt"

echo
echo "== The ipconfig viewer: click -> the capture shown, against the command it runs"
run "$perf/tolvane_launch.exe" viewer "$runs" "Z:$win/TolvaneIP.exe" | tee "$out/viewer.txt"
for stat in median_ms min_ms; do
    command=$(field "$out/viewer.txt" "cmd /c ipconfig" $stat)
    shown=$(field "$out/viewer.txt" "click -> capture shown" $stat)
    echo "ratio   ${stat%_ms}s, click -> capture shown / the command alone: $(ratio "$shown" "$command")"
done

echo
echo "== The viewer's dialogs, menu -> painted, $runs runs each, taking turns with their plain floors"
run "$perf/tolvane_dialog_timing.exe" time "$runs" | tee "$out/dialogs.txt"

echo
echo "== Memory after the three queries, against a bare window"
memory_runs=$(( runs / 10 > 3 ? runs / 10 : 3 ))
http_proxy=127.0.0.1:$(cat "$stand_in/port") \
    run "$perf/tolvane_launch.exe" memory "$memory_runs" "Z:$perf/tolvane_bare_window.exe" "Z:$win/TolvaneIP.exe" |
    tee "$out/memory.txt"
memory() { grep "$1" "$out/memory.txt" | grep -o "working_set_mb: median=[0-9.]* min=[0-9.]*" | grep -o "$2=[0-9.]*" | cut -d= -f2; }
for stat in median min; do
    bare=$(memory "bare_window.exe *shown" $stat)
    echo "ratio   working set, ${stat}s, program/bare window: shown $(ratio "$(memory "TolvaneIP.exe *shown" $stat)" "$bare")," \
        "queries answered $(ratio "$(memory "queries answered" $stat)" "$bare"), settled" \
        "$(ratio "$(memory "then settled" $stat)" "$bare"), WinINet's keeper ended" \
        "$(ratio "$(memory "keeper ended" $stat)" "$bare")"
done

echo
echo "== Hostile pages"
build/bench/tests/bench/page_bench --benchmark_filter='^BodyText/' --benchmark_repetitions=3 --benchmark_min_time=0.2 2>/dev/null |
    sed -n '/^Body text of hostile/,$p' | tee "$out/hostile.txt"

echo
echo "== The shipped program"
{
    echo "TolvaneIP.exe: $(stat -c %s "$win/TolvaneIP.exe") bytes"
    x86_64-w64-mingw32-objdump -h "$win/TolvaneIP.exe" | while read -r _ name size _; do
        if [[ $name == .* ]]; then printf '  %-8s %7d bytes\n' "$name" "$((16#$size))"; fi
    done
} | tee "$out/size.txt"

echo
echo "(all of it in $out)"
