#!/usr/bin/env bash
# Builds the presets and runs every test: the portable code natively (with
# AddressSanitizer and UndefinedBehaviorSanitizer), a short run of each fuzz
# target, then the windows and the real program under Wine, and checks that
# two builds of the commit are the same bytes. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

status=0
cmake --preset native >/dev/null && cmake --build --preset native && ctest --preset native || status=1
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz && ctest --preset fuzz || status=1
cmake --preset win >/dev/null && cmake --build --preset win && ctest --preset win || status=1
# The program built twice from this commit, in two other folders, is the same bytes.
scripts/reproducible.sh || status=1
if [ $status -ne 0 ]; then
    echo "Some tests FAILED." >&2
else
    echo "All tests passed."
fi
exit $status
