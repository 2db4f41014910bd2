#!/usr/bin/env bash
# Starts or stops the local stand-in for the web services (stand_in.py).
#   serve.sh start DIR   start it (idempotent); its port is then in DIR/port
#   serve.sh stop DIR    stop it
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cmd=${1:?start or stop}
dir=$(mkdir -p "${2:?state directory}" && cd "$2" && pwd)

case $cmd in
start)
    if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then exit 0; fi
    rm -f "$dir/port"
    # Detached from the caller's output, which ctest waits on.
    python3 "$here/stand_in.py" --port-file "$dir/port" >"$dir/log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    for _ in $(seq 100); do [ -s "$dir/port" ] && exit 0; sleep 0.05; done
    echo "the stand-in did not start; see $dir/log" >&2
    exit 1
    ;;
stop)
    if [ -f "$dir/pid" ]; then
        kill "$(cat "$dir/pid")" 2>/dev/null || true
        rm -f "$dir/pid" "$dir/port"
    fi
    ;;
esac
