#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `lumivane --print`, run without a display, gives the very bytes "Copy to Clipboard" puts on the
# clipboard from the window on X11, start colours included, with and without Modern CSS.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"

# Opens the code window from main window $1, copies, closes it; the clipboard's bytes go to $2.
copy_code() {
    local code
    code=$(open_code_window "$1")
    copy_code_text "$code" "$2"
    click_code_close "$code"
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

click_modern_css "$main"
copy_code "$main" "$WORK/modern"
check modern --type shadow --modern

click_close "$main"
wait_exit
[[ $APP_EXIT == 0 ]] || fail "exit code $APP_EXIT"
