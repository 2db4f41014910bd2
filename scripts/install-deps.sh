#!/usr/bin/env bash
# Installs, as root on Debian 12, whatever the build and the tests need and is
# not there yet. Quiet and quick when everything is present.
set -euo pipefail
packages=(
    cmake ninja-build clang libclang-rt-14-dev googletest libbenchmark-dev   # native build, sanitizers, tests, benchmarks
    g++-mingw-w64-x86-64-win32 mingw-w64-x86-64-dev                          # the Windows build
    wine64 wine xvfb xauth x11-utils locales                                 # running it under Wine, headless
    fonts-wqy-microhei fonts-wine                                            # Chinese text and caption buttons
    imagemagick python3                                                      # screenshots, the test web server
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # With their recommended packages: Wine draws and takes input through the X
    # libraries it recommends (XRender, XInput2, XRandR).
    apt-get install -y -qq "${missing[@]}" >/dev/null
fi
