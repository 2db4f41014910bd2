#!/usr/bin/env bash
# Screenshots of the real program under Wine on a virtual display: each page
# of the main window, the ipconfig viewer with each of its menus open, and
# the About box, as PNG files in build/win/screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/win/screenshots
state=$root/build/win/wine/screenshots
mkdir -p "$out"
rm -f "$out"/*.bmp
trap '"$root/tests/wine/session.sh" stop "$state" >/dev/null 2>&1' EXIT
TOLVANE_WINE_SESSION=screenshots "$root/tests/wine/run-in-wine.sh" \
    "$root/build/win/tests/e2e/tolvane_tour.exe" "Z:$out" >/dev/null
for bmp in "$out"/*.bmp; do
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
ls "$out"/*.png
