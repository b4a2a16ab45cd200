#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `lumivane --print`, run without a display, gives the very bytes "Copy to Clipboard" puts on the
# clipboard from the window on X11, start colours included, with and without Modern CSS.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"

# Opens the code window, copies, closes it; the clipboard's bytes go to $1.
copy_code() {
    local main=$1 out=$2 code w h
    click_at "$main" $((8 + 248 + 37)) $((8 + 10 + 12))          # Get Code
    code=$(wait_window "Orvalle Free Lumivane HTML Code")
    read -r w h < <(client_size "$code" | tr x ' ')
    clear_clipboard
    click_at "$code" $((w - 219 + 8 + 60)) $((h - 37 + 6 + 12))   # Copy to Clipboard
    wait_clipboard "$out"
    click_at "$code" $((w - 219 + 136 + 37)) $((h - 37 + 6 + 12)) # Close
    wait_gone "$code"
}

check() {
    local name=$1
    shift
    env -u DISPLAY "$LUMIVANE" --print "$@" >"$WORK/printed" || fail "--print $* failed"
    cmp "$WORK/printed" "$WORK/$name" || {
        od -c "$WORK/printed" | head -20 >&2
        fail "--print $* differs from the clipboard"
    }
    note "$name: --print $* matches the clipboard"
}

start_app
main=$(wait_window "Orvalle Free Lumivane")
copy_code "$main" "$WORK/basic"
check basic

# The pane has the focus again; Tab reaches the selector, two Downs choose Shadow. (The program
# takes its input in order: the keys are handled before the click on "Get Code" that follows.)
xdotool windowfocus --sync "$main"
click_at "$main" 100 250
xdotool key Tab Down Down
copy_code "$main" "$WORK/shadow"
check shadow --type shadow

click_at "$main" $((8 + 248 + 8)) $((8 + 76 + 8))            # Modern CSS
copy_code "$main" "$WORK/modern"
check modern --type shadow --modern

click_at "$main" $((8 + 248 + 37)) $((8 + 42 + 12))          # Close
wait_exit
[[ $APP_EXIT == 0 ]] || fail "exit code $APP_EXIT"
