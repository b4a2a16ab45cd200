# Shared helpers of the end-to-end scripts. Each script runs inside its own `xvfb-run -a`.
set -euo pipefail

# Every script: `source lib.sh "$@"`; the first argument is the program.
LUMIVANE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; kill "${APP_PID:-0}" 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# Starts the program in the background; sets APP_PID.
start_app() {
    "$LUMIVANE" >"$WORK/app.out" 2>&1 &
    APP_PID=$!
}

# Waits for a window whose title is exactly $1; prints its id.
wait_window() {
    local title=$1 id=""
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window titled '$title'"
}

# Width and height of a window's client area.
client_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Clicks at (x, y) inside the window's client area.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Waits for the program to end; prints its exit code.
wait_exit() {
    for _ in $(seq 1 100); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            wait "$APP_PID" && echo 0 || echo $?
            return 0
        fi
        sleep 0.1
    done
    kill "$APP_PID" 2>/dev/null || true
    fail "the program did not end"
}

# The colour of one screen pixel at absolute (x, y), as upper-case RRGGBB.
screen_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null \
        | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1 | tr 'a-f' 'A-F'
}

# Absolute position of a window's client area: "x y".
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'
}
