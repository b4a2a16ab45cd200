#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display the program says so in one line naming what it tried, followed by Qt's own
# messages (the reason in Qt's words), and exits with 1: no abort, no core, no output. Runs
# without an X server.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
ulimit -c 0

# A display number nobody serves.
free=4711
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done

check() {
    local name=$1 pattern=$2 reason=$3 code lines
    shift 3
    code=0
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        >"$WORK/out" 2>"$WORK/err" </dev/null || code=$?
    [[ "$code" == 1 ]] || fail "$name: exit code $code; stderr: $(cat "$WORK/err")"
    [[ ! -s "$WORK/out" ]] || fail "$name: output on stdout"
    lines=$(wc -l <"$WORK/err")
    ((lines >= 2)) || fail "$name: $lines lines on stderr: $(cat "$WORK/err")"
    head -n 1 "$WORK/err" | grep -qxE "$pattern" || fail "$name: stderr reads '$(cat "$WORK/err")'"
    # Qt's held messages follow the summary, each as Qt writes it: no abort message of Qt's.
    tail -n +2 "$WORK/err" | grep -qF "$reason" || fail "$name: no '$reason' after the summary"
    ! grep -q "This application failed to start\|Aborted" "$WORK/err" \
        || fail "$name: Qt's abort: $(cat "$WORK/err")"
    note "$name: $(tr '\n' '|' <"$WORK/err")"
}
refused="lumivane: cannot connect to the display \":$free\""
reason="qt.qpa.xcb: could not connect to display"
check "no DISPLAY" 'lumivane: cannot connect to the display \(DISPLAY is not set\)' "$reason" \
    -u DISPLAY "$LUMIVANE"
check "nobody at the display" "$refused" "$reason :$free" DISPLAY=":$free" "$LUMIVANE"
check "xcb named" "$refused" "$reason :$free" DISPLAY=":$free" QT_QPA_PLATFORM=xcb "$LUMIVANE"
check "-display" "$refused" "$reason :$free" -u DISPLAY "$LUMIVANE" -display ":$free"
note "no display: ok"
