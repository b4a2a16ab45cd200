# Shared helpers of the end-to-end scripts. Each script runs inside its own `xvfb-run -a`.
set -euo pipefail

# Every script: `source lib.sh "$@"`; the first argument is the program.
LUMIVANE=$1
WORK=$(mktemp -d)
OTHER_PIDS=()
# (never `kill 0`: that would be this script's whole process group)
trap 'kill ${APP_PID:+"$APP_PID"} "${OTHER_PIDS[@]}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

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

# Copies the program into directory $1 (made if missing), so its preview file lands there;
# prints the copy's path.
copy_app() {
    mkdir -p "$1"
    cp "$LUMIVANE" "$1/"
    echo "$1/$(basename "$LUMIVANE")"
}

# Waits for a window titled $1 that is not the main window (whose client area is 342 x 292):
# the error box. Prints its id.
wait_box() {
    local title=$1 id
    for _ in $(seq 1 100); do
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            [[ $(client_size "$id") != "342x292" ]] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no error box titled '$title'"
}

# The text of the box with id $1: a triple click on it selects it into the primary selection.
box_text() {
    # (xclip keeps serving what it set; its output must not hold the caller's pipe open)
    printf 'none' | xclip -selection primary >/dev/null 2>&1
    xdotool mousemove --window "$1" 70 16 click --repeat 3 --delay 50 1
    # A loaded machine may take a while to hand the selection over, and the double click of the
    # three selects one word first: wait until the selection has come and holds still.
    local text=none last="" same=0
    for _ in $(seq 1 60); do
        sleep 0.1
        text=$(xclip -selection primary -o 2>/dev/null || true)
        if [[ "$text" != none && "$text" == "$last" ]]; then
            ((++same >= 2)) && break
        else
            same=0
        fi
        last=$text
    done
    printf '%s\n' "$text"
}
