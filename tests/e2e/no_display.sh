#!/usr/bin/env bash
# Without a display the program says so in one line naming what it tried, and exits with 1:
# no abort, no core, nothing else on the terminal. Runs without an X server.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
ulimit -c 0

# A display number nobody serves.
free=4711
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done

check() {
    local name=$1 pattern=$2 code lines
    shift 2
    code=0
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        >"$WORK/out" 2>"$WORK/err" </dev/null || code=$?
    [[ "$code" == 1 ]] || fail "$name: exit code $code; stderr: $(cat "$WORK/err")"
    [[ ! -s "$WORK/out" ]] || fail "$name: output on stdout"
    lines=$(wc -l <"$WORK/err")
    [[ "$lines" == 1 ]] || fail "$name: $lines lines on stderr: $(cat "$WORK/err")"
    grep -qxE "$pattern" "$WORK/err" || fail "$name: stderr reads '$(cat "$WORK/err")'"
    note "$name: $(cat "$WORK/err")"
}
refused="lumivane: cannot connect to the display \":$free\""
check "no DISPLAY" 'lumivane: cannot connect to the display \(DISPLAY is not set\)' \
    -u DISPLAY "$LUMIVANE"
check "nobody at the display" "$refused" DISPLAY=":$free" "$LUMIVANE"
check "xcb named" "$refused" DISPLAY=":$free" QT_QPA_PLATFORM=xcb "$LUMIVANE"
check "-display" "$refused" -u DISPLAY "$LUMIVANE" -display ":$free"
note "no display: ok"
