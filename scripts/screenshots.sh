#!/usr/bin/env bash
# Screenshots of the real program under Wine on a virtual display: each page
# of the main window, the ipconfig viewer with each of its menus open and its
# save and font dialogs, the About box, each page after its query against the
# local stand-in for the web services, and the picker control in each look and
# state (at 96 and 144 DPI, and as on Windows XP at both), as PNG files in
# build/win/screenshots; the tour once more on a 144 DPI screen, in
# build/win/screenshots/dpi144.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
(cd "$root" && cmake --preset win >/dev/null &&
    cmake --build --preset win --target TolvaneIP tolvane_tour tolvane_query_tour tolvane_picker_shots >/dev/null)
out=$root/build/win/screenshots
state=$root/build/win/wine/screenshots
state144=$root/build/win/wine/screenshots144
mkdir -p "$out" "$out/dpi144"
rm -f "$out"/*.bmp "$out"/dpi144/*.bmp
stand_in=$root/build/win/stand-in-screenshots
trap '"$root/tests/wine/session.sh" stop "$state" >/dev/null 2>&1; "$root/tests/wine/session.sh" stop "$state144" >/dev/null 2>&1; "$root/tests/web/serve.sh" stop "$stand_in"' EXIT
TOLVANE_WINE_SESSION=screenshots "$root/tests/wine/run-in-wine.sh" \
    "$root/build/win/tests/e2e/tolvane_tour.exe" "Z:$out" >/dev/null
TOLVANE_WINE_DPI=144 TOLVANE_WINE_SESSION=screenshots144 "$root/tests/wine/run-in-wine.sh" \
    "$root/build/win/tests/e2e/tolvane_tour.exe" "Z:$out/dpi144" >/dev/null
# The picker in each look and state, at 96 and at 144 DPI.
TOLVANE_WINE_SESSION=screenshots "$root/tests/wine/run-in-wine.sh" \
    "$root/build/win/tests/e2e/tolvane_picker_shots.exe" "Z:$out" 96 >/dev/null
TOLVANE_WINE_SESSION=screenshots144 TOLVANE_WINE_DPI=144 "$root/tests/wine/run-in-wine.sh" \
    "$root/build/win/tests/e2e/tolvane_picker_shots.exe" "Z:$out" 144 >/dev/null
# And as on Windows XP with its visual style, in the picture layout, at 96 and at 144 DPI.
for dpi in 96 144; do
    session=screenshots
    [ "$dpi" = 144 ] && session=screenshots144
    reg=$root/build/win/wine/$session/prefix/drive_c/windows/system32/reg.exe
    TOLVANE_WINE_SESSION=$session TOLVANE_WINE_DPI=$dpi "$root/tests/wine/run-in-wine.sh" "$reg" add \
        'HKCU\Software\Wine\AppDefaults\tolvane_picker_shots.exe' /v Version /d winxp /f >/dev/null 2>&1
    TOLVANE_WINE_SESSION=$session TOLVANE_WINE_DPI=$dpi "$root/tests/wine/run-in-wine.sh" \
        "$root/build/win/tests/e2e/tolvane_picker_shots.exe" "Z:$out" "xp-$dpi" >/dev/null
    TOLVANE_WINE_SESSION=$session TOLVANE_WINE_DPI=$dpi "$root/tests/wine/run-in-wine.sh" "$reg" delete \
        'HKCU\Software\Wine\AppDefaults\tolvane_picker_shots.exe' /f >/dev/null 2>&1
done
"$root/tests/web/serve.sh" start "$stand_in"
TOLVANE_WINE_SESSION=screenshots "$root/tests/wine/run-in-wine.sh" \
    "$root/build/win/tests/e2e/tolvane_query_tour.exe" shots "Z:$out" "http://127.0.0.1:$(cat "$stand_in/port")" >/dev/null
for bmp in "$out"/*.bmp "$out"/dpi144/*.bmp; do
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
ls "$out"/*.png "$out"/dpi144/*.png
