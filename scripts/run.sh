#!/usr/bin/env bash
# Builds TolvaneIP.exe and starts it under Wine: on your screen when there is
# one; otherwise on a virtual display, where it saves a screenshot of the
# running program and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset win >/dev/null
cmake --build --preset win --target TolvaneIP
exe=$root/build/win/TolvaneIP.exe
state=$root/build/win/wine/app

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    # Your own screen: the program runs until you close it.
    TOLVANE_WINE_SESSION=app TOLVANE_WINE_DISPLAY=$DISPLAY tests/wine/run-in-wine.sh "$exe" || true
    tests/wine/session.sh stop "$state" >/dev/null 2>&1
    exit 0
fi

# No screen: a virtual one, and a picture of it.
trap 'tests/wine/session.sh stop "$state" >/dev/null 2>&1' EXIT
tests/wine/session.sh start "$state" >/dev/null 2>&1
{ . "$state/env"; } 2>/dev/null
TOLVANE_WINE_SESSION=app tests/wine/run-in-wine.sh "$exe" &
program=$!
# Wait for the main window to be on the display.
for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q 'TolvaneIP查询器' && break
    sleep 0.1
done
sleep 1
shot=$root/build/win/TolvaneIP-running.png
import -display "$DISPLAY" -window root -crop 1024x768+0+0 "$shot"
kill -0 $program 2>/dev/null || { echo "TolvaneIP.exe ended early" >&2; exit 1; }
echo "TolvaneIP.exe is running on the virtual display $DISPLAY; screenshot: $shot"
