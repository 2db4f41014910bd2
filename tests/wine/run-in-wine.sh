#!/usr/bin/env bash
# The emulator CMake puts in front of every Windows test program: runs it under
# Wine in the session of this build tree, bringing the session up on first use.
#   TOLVANE_WINE_DPI      screen DPI of the session (default 96)
#   TOLVANE_WINE_SESSION  name of the session (default "default" at 96 DPI,
#                         "dpiNNN" at another DPI)
# One variable picks a DPI session: ctest cannot pass two through the
# properties of discovered tests (a list there is split into properties).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:?program}
[ -f "$exe" ] || { echo "run-in-wine.sh: no program $exe (not built?)" >&2; exit 127; }
# Sessions live beside the build tree the program came from.
build=$(cd "$(dirname "$exe")" && while [ ! -f CMakeCache.txt ] && [ "$PWD" != / ]; do cd ..; done; pwd)
dpi=${TOLVANE_WINE_DPI:-96}
if [ "$dpi" = 96 ]; then session=default; else session=dpi$dpi; fi
state=$build/wine/${TOLVANE_WINE_SESSION:-$session}
mkdir -p "$state"
(
    flock 9
    # The session's daemons outlive this call: they must hold neither the
    # lock nor the caller's output pipes (ctest waits for those to close).
    "$here/session.sh" start "$state" "$dpi" >"$state.log" 2>&1 9>&- </dev/null || {
        echo "run-in-wine.sh: the Wine session did not start:" >&2
        cat "$state.log" >&2
        exit 1
    }
) 9>"$state.lock"
# shellcheck disable=SC1091
{ . "$state/env"; } 2>/dev/null  # bash cannot load the session's locale itself; Wine can
exec wine "$@"
