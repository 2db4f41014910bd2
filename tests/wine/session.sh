#!/usr/bin/env bash
# A throwaway Wine world for one test run: an Xvfb display, a fresh 64-bit
# prefix with a Chinese locale (ANSI code page 936), the fonts our windows
# need, and a persistent, warmed wineserver so each test process starts fast.
#
#   session.sh start DIR [DPI]   bring it up (idempotent), write DIR/env last
#   session.sh stop DIR          stop the wineserver and the display, delete the prefix
#
# DIR/env holds the variables a process needs to run in this world. With
# TOLVANE_WINE_DISPLAY set, the session uses that display instead of its own
# Xvfb and shows windows on it directly, without a virtual desktop.
set -euo pipefail

cmd=${1:?start or stop}
dir=$(mkdir -p "${2:?state directory}" && cd "$2" && pwd)
dpi=${3:-96}
prefix=$dir/prefix

start() {
    [ -f "$dir/env" ] && return 0

    # Wine needs a compiled zh_CN.UTF-8, or it cuts non-ASCII file names and
    # arguments to 7 bits.
    local locales=$dir/locale
    if [ ! -d "$locales/zh_CN.UTF-8" ]; then
        mkdir -p "$locales"
        localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" >/dev/null 2>&1 || true
    fi

    # What a start cut short left behind goes first: the session counts as up
    # only once its env file is there, and that is written last.
    stop

    local display=${TOLVANE_WINE_DISPLAY:-}
    if [ -z "$display" ]; then
        # Xvfb picks a free display itself and tells which; on a busy machine
        # that can take well over ten seconds.
        rm -f "$dir/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
        echo $! >"$dir/xvfb.pid"
        for _ in $(seq 1200); do [ -s "$dir/display" ] && break; sleep 0.05; done
        if [ ! -s "$dir/display" ]; then
            echo "session.sh: Xvfb gave no display within 60 s" >&2
            stop
            exit 1
        fi
        display=:$(cat "$dir/display")
    fi

    cat >"$dir/env.starting" <<ENV
export DISPLAY=$display
export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH=$locales
export LC_ALL=zh_CN.UTF-8
ENV
    # shellcheck disable=SC1091
    { . "$dir/env.starting"; } 2>/dev/null

    rm -rf "$prefix"
    wineboot -i >"$dir/wineboot.log" 2>&1 || true
    wineserver -w

    # Caption buttons need marlett; Chinese faces fall back to WenQuanYi Micro
    # Hei (outlines only: the bitmap strikes of Zen Hei garble small text), and
    # the substitutes make the faces we ask for report their own names.
    cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    local subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    for face in 宋体 SimSun 新宋体 NSimSun 黑体 SimHei "MS Shell Dlg" "MS Shell Dlg 2"; do
        wine reg add "$subst" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    if [ -z "${TOLVANE_WINE_DISPLAY:-}" ]; then
        # A virtual desktop, so windows get their frames and screenshots show them.
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f >/dev/null 2>&1
    fi
    if [ "$dpi" != 96 ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    fi
    wineserver -w

    # A persistent server, warmed by one process, keeps each later start short.
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 || true
    mv "$dir/env.starting" "$dir/env"
}

stop() {
    local env
    for env in "$dir/env" "$dir/env.starting"; do
        [ -f "$env" ] || continue
        # shellcheck disable=SC1090
        { . "$env"; } 2>/dev/null
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    done
    if [ -f "$dir/xvfb.pid" ]; then
        kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
        rm -f "$dir/xvfb.pid"
    fi
    rm -rf "$prefix" "$dir/env" "$dir/env.starting"
}

"$cmd"
