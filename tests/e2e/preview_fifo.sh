#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A FIFO at the preview path neither holds up the start nor any later change: the window comes
# up with the usual box, stays responsive, and nothing goes into the pipe, read or not.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
title="Orvalle Free Lumivane"
app=$(copy_app "$WORK/app")
fifo="$WORK/app/~preview.html"
mkfifo "$fifo"

expect_box() {
    local box text
    box=$(wait_box "$title")
    text=$(box_text "$box")
    grep -qxF "Cannot create file $fifo." <<<"$text" || fail "$1: box reads '$text'"
    dismiss_box "$box"
    note "$1: box"
}

"$app" >"$WORK/app.out" 2>&1 &
APP_PID=$!
expect_box "start, nobody reading"
win=$(wait_window "$title")
[[ $(client_size "$win") == "342x292" ]] || fail "the main window did not show"

# A reader on the pipe: the open no longer waits, yet the pipe is still not a page.
exec 3<>"$fifo"
xdotool windowfocus --sync "$win"
xdotool key Tab Down
expect_box "change, a reader waiting"
xdotool windowfocus --sync "$win" key Down
expect_box "second change"

click_close "$win"
wait_exit
[[ $APP_EXIT == 0 ]] || fail "exit code $APP_EXIT"
[[ -p "$fifo" ]] || fail "the FIFO was replaced"
if read -r -t 0.5 -N 1 -u 3 _; then fail "bytes went into the pipe"; fi
exec 3>&-
note "preview fifo: ok"
