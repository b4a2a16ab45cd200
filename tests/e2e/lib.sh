# SPDX-License-Identifier: MIT
# Shared helpers of the end-to-end scripts. Each script runs under an X server of its own (see
# with-x), in a directory of its own, on a copy of the program of its own: the program writes
# its preview beside itself, and scripts run side by side.
#
# Nothing here waits a fixed time for the program: every wait polls for what the script needs
# (a window, pixels that changed and hold still, a file's bytes, the clipboard) and fails, saying
# what it waited for, once a generous bound has passed.
set -euo pipefail

# Every script: `source lib.sh "$@"`; the first argument is the program.
BUILT=$1
WORK=$(mktemp -d)
# A choice the user asked the program to remember must not change how these runs start.
export XDG_CONFIG_HOME="$WORK/config"
# The designed English texts whatever the machine's language; a script that tests another
# language sets its own.
export LC_ALL=C.UTF-8
OTHER_PIDS=()
# (never `kill 0`: that would be this script's whole process group)
trap 'kill ${APP_PID:+"$APP_PID"} "${OTHER_PIDS[@]}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# How long any wait may take before the script fails, in seconds. Far more than the program
# needs on a busy machine; a failure names what it waited for.
E2E_PATIENCE=${E2E_PATIENCE:-30}

# Polls the command (quietly) until it succeeds; fails with "$1" after E2E_PATIENCE seconds.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_PATIENCE))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "waited ${E2E_PATIENCE} s for $what"
        sleep 0.05
    done
}

# Copies the program into directory $1 (made if missing), so its preview file lands there;
# prints the copy's path.
copy_app() {
    mkdir -p "$1"
    cp "$BUILT" "$1/"
    # Its translations, where a program in the build tree looks for them.
    if compgen -G "$(dirname "$BUILT")/translations/*.qm" >/dev/null; then
        mkdir -p "$1/translations"
        cp "$(dirname "$BUILT")"/translations/*.qm "$1/translations/"
    fi
    echo "$1/$(basename "$BUILT")"
}

# The program this script runs: a copy in its own directory, never the build tree's.
LUMIVANE=$(copy_app "$WORK/bin")

# Reads the screen (screen_grab.cpp); ctest names it, a run by hand finds it in the build tree.
SCREEN_GRAB=${SCREEN_GRAB:-$(dirname "$BUILT")/tests/e2e/screen_grab}
[[ -x "$SCREEN_GRAB" ]] || fail "no screen_grab at $SCREEN_GRAB (set SCREEN_GRAB)"

# Starts the program in the background; sets APP_PID.
start_app() {
    "$LUMIVANE" >"$WORK/app.out" 2>&1 &
    APP_PID=$!
}

# Waits for a window whose title is exactly $1; prints its id.
wait_window() {
    local title=$1 id="" deadline=$((SECONDS + E2E_PATIENCE))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    fail "no window titled '$title'"
}

# Waits until no window titled exactly $1 is shown.
wait_no_window() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "the window titled '$1' is still shown"
        sleep 0.05
    done
}

# Waits until the window with id $1 is no longer shown.
wait_gone() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    while xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; do
        ((SECONDS < deadline)) || fail "window $1 is still shown"
        sleep 0.05
    done
}

# Width and height of a window's client area.
client_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Clicks at (x, y) inside the window's client area.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The main window's controls, by where its layout puts them: the panel starts 8 pixels into the
# client area; "Get Code" at 248,10 and "Close" at 248,42 (75 x 25), "Modern CSS" at 248,76,
# "Options..." at 248,120 (75 x 23).
click_get_code() { click_at "$1" $((8 + 248 + 37)) $((8 + 10 + 12)); }
click_close() { click_at "$1" $((8 + 248 + 37)) $((8 + 42 + 12)); }
click_modern_css() { click_at "$1" $((8 + 248 + 8)) $((8 + 76 + 8)); }
click_options() { click_at "$1" $((8 + 248 + 37)) $((8 + 120 + 11)); }

# The code window's buttons, in the row along its bottom-right edge: "Copy to Clipboard" and
# "Close".
click_code_copy() {
    local w h
    read -r w h < <(client_size "$1" | tr x ' ')
    click_at "$1" $((w - 219 + 8 + 60)) $((h - 37 + 6 + 12))
}
click_code_close() {
    local w h
    read -r w h < <(client_size "$1" | tr x ' ')
    click_at "$1" $((w - 219 + 136 + 37)) $((h - 37 + 6 + 12))
}

# Opens the code window from main window $1; prints its id.
open_code_window() {
    click_get_code "$1"
    wait_window "Orvalle Free Lumivane HTML Code"
}

# Copies the code window $1's text with "Copy to Clipboard"; the clipboard's bytes go to $2.
copy_code_text() {
    clear_clipboard
    click_code_copy "$1"
    wait_clipboard "$2"
}

# Waits for the program to end; sets APP_EXIT to its exit code. (Not to be called in $(...):
# a subshell cannot wait for its parent's children.)
wait_exit() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    while ((SECONDS < deadline)); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            APP_EXIT=0
            wait "$APP_PID" || APP_EXIT=$?
            return 0
        fi
        sleep 0.05
    done
    kill "$APP_PID" 2>/dev/null || true
    fail "the program did not end"
}

# The colour of one screen pixel at absolute (x, y), as upper-case RRGGBB.
screen_pixel() {
    "$SCREEN_GRAB" "$1" "$2" 1 1 | cut -d' ' -f3
}

# Absolute position of a window's client area: "x y".
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'
}

# A short digest of the screen's pixels in the rectangle w x h at absolute (x, y).
screen_digest() {
    "$SCREEN_GRAB" "$@" | cut -d' ' -f1
}

# Samples the command's output until the same value comes three times running (the picture has
# settled, not caught half-drawn), and that value differs from $1 (pass "" to take any);
# prints it. Fails with "$2" after E2E_PATIENCE seconds. The command: $3 onwards.
wait_settled() {
    local unlike=$1 what=$2
    shift 2
    local deadline=$((SECONDS + E2E_PATIENCE)) value last="" same=0
    while ((SECONDS < deadline)); do
        value=$("$@")
        if [[ -n "$value" && "$value" != "$unlike" && "$value" == "$last" ]]; then
            ((++same >= 2)) && { echo "$value"; return 0; }
        else
            same=0
        fi
        last=$value
        sleep 0.05
    done
    fail "waited ${E2E_PATIENCE} s for $what (last: '$last')"
}

# Waits until the command's output is $1 (fails with "$2" after E2E_PATIENCE seconds).
wait_value() {
    local want=$1 what=$2
    shift 2
    local deadline=$((SECONDS + E2E_PATIENCE)) value=""
    while ((SECONDS < deadline)); do
        value=$("$@")
        [[ "$value" == "$want" ]] && return 0
        sleep 0.05
    done
    fail "waited ${E2E_PATIENCE} s for $what: '$value', expected '$want'"
}

# The size of file $1 in bytes, or "none".
file_size() { stat -c %s "$1" 2>/dev/null || echo none; }

# Empties the clipboard (a marker text stands in for nothing), so that what comes next is new.
clear_clipboard() {
    # (xclip keeps serving what it set; its output must not hold the caller's pipe open)
    printf 'none' | xclip -selection clipboard >/dev/null 2>&1
}

clipboard_text() { xclip -o -selection clipboard 2>/dev/null | md5sum | cut -c1-12; }

# Waits until the clipboard holds something new since clear_clipboard, and holds still; writes
# its bytes to $1.
wait_clipboard() {
    local none
    none=$(printf 'none' | md5sum | cut -c1-12)
    wait_settled "$none" "something on the clipboard" clipboard_text >/dev/null
    xclip -o -selection clipboard >"$1" || fail "nothing on the clipboard"
}

# Waits for a window titled $1 that is not the main window (whose client area is 342 x 292):
# the error box. Prints its id.
wait_box() {
    local title=$1 id deadline=$((SECONDS + E2E_PATIENCE))
    while ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            [[ $(client_size "$id") != "342x292" ]] && { echo "$id"; return 0; }
        done
        sleep 0.05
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
    local text=none last="" same=0 deadline=$((SECONDS + E2E_PATIENCE))
    while ((SECONDS < deadline)); do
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

# Answers the box with id $1 with Return and waits until it has gone, so that a click meant for
# the window below cannot land on it.
dismiss_box() {
    xdotool windowfocus --sync "$1" key Return
    wait_gone "$1"
}

# What the client area of window $1 shows: a digest of its pixels, or nothing while it shows one
# colour only (not drawn yet: the program's windows are never a single colour).
window_look() {
    local x y size
    read -r x y < <(window_origin "$1")
    size=$(client_size "$1")
    "$SCREEN_GRAB" "$x" "$y" "${size%x*}" "${size#*x}" | awk '$2 > 1 {print $1}'
}

# Waits until window $1 has been drawn and holds still.
wait_drawn() {
    wait_settled "" "window $1 to be drawn" window_look "$1" >/dev/null
}
