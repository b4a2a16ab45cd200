# SPDX-License-Identifier: MIT
# An Xvfb server of a script's own. The server picks a free display number itself (-displayfd),
# so any number of scripts can start one at the same moment: `xvfb-run -a` chooses the number
# before starting the server, and two of them started together can choose the same one.
#
# start_xserver [WIDTHxHEIGHTxDEPTH] (1280x1024x24 when not given) sets DISPLAY and XAUTHORITY,
# and XSERVER_SCREEN to the screen's size; stop_xserver ends the server (callers also call it
# from their EXIT trap).

XSERVER_PID=""
XSERVER_DIR=""

start_xserver() {
    local screen=${1:-1280x1024x24}
    XSERVER_DIR=$(mktemp -d)
    local cookie number=""
    cookie=$(mcookie)
    # The server takes every cookie in its file, whatever display it is filed under; clients look
    # theirs up by the display number, known only once the server runs.
    touch "$XSERVER_DIR/server" "$XSERVER_DIR/client"
    xauth -q -f "$XSERVER_DIR/server" add :0 . "$cookie"
    mkfifo "$XSERVER_DIR/displayfd"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$XSERVER_DIR/server" \
        3>"$XSERVER_DIR/displayfd" >"$XSERVER_DIR/xvfb.log" 2>&1 &
    XSERVER_PID=$!
    # The number comes once the server accepts connections.
    read -r -t 60 number <"$XSERVER_DIR/displayfd" || true
    if [[ ! "$number" =~ ^[0-9]+$ ]]; then
        echo "FAIL: Xvfb did not start: $(cat "$XSERVER_DIR/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$number"
    export XAUTHORITY="$XSERVER_DIR/client"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
    export XSERVER_SCREEN=$screen
}

stop_xserver() {
    if [[ -n "$XSERVER_PID" ]]; then
        kill "$XSERVER_PID" 2>/dev/null || true
        wait "$XSERVER_PID" 2>/dev/null || true
        XSERVER_PID=""
    fi
    if [[ -n "$XSERVER_DIR" ]]; then
        rm -rf "$XSERVER_DIR"
        XSERVER_DIR=""
    fi
    unset DISPLAY XAUTHORITY XSERVER_SCREEN
}
