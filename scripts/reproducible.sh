#!/usr/bin/env bash
# Builds TolvaneIP.exe twice from the commit checked out, in two folders of
# different names and depths, and compares the two programs and their symbol
# files byte for byte: what is shipped must not depend on where or when it
# was built. Exits non-zero when they differ.
#
#   scripts/reproducible.sh      (a few minutes: two builds of the program)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tolvane-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$root" rev-parse HEAD)
for tree in one "second build/deeper"; do
    mkdir -p "$work/$tree"
    git -C "$root" archive "$commit" | tar -x -C "$work/$tree"
    (cd "$work/$tree" && cmake --preset win >/dev/null && cmake --build --preset win --target TolvaneIP >/dev/null)
done
status=0
for file in TolvaneIP.exe TolvaneIP.debug; do
    if cmp -s "$work/one/build/win/$file" "$work/second build/deeper/build/win/$file"; then
        echo "reproducible: $file is the same in both builds of $commit ($(stat -c %s "$work/one/build/win/$file") bytes)"
    else
        echo "reproducible: $file DIFFERS between the two builds of $commit:" >&2
        cmp -l "$work/one/build/win/$file" "$work/second build/deeper/build/win/$file" | head -20 >&2 || true
        status=1
    fi
done
exit $status
