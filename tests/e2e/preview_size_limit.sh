#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a file-size limit of zero the preview write fails like a full disk: the usual "Stream
# write error." box, and the program goes on to its window and ends normally.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
title="Orvalle Free Lumivane"
app=$(copy_app "$WORK/app")

(ulimit -f 0 && exec "$app") >"$WORK/app.out" 2>&1 &
APP_PID=$!
box=$(wait_box "$title")
text=$(box_text "$box")
[[ "$text" == "Stream write error." ]] || fail "box reads '$text'"
dismiss_box "$box"
win=$(wait_window "$title")
[[ $(client_size "$win") == "342x292" ]] || fail "the main window did not show"
[[ $(stat -c %s "$WORK/app/~preview.html") == 0 ]] || fail "bytes were written past the limit"

# A change meets the same limit and the same box; the program is still there afterwards.
xdotool windowfocus --sync "$win" key Tab Down
box=$(wait_box "$title")
[[ $(box_text "$box") == "Stream write error." ]] || fail "no box for the change"
dismiss_box "$box"
click_close "$win"
wait_exit
code=$APP_EXIT
[[ "$code" == 0 ]] || fail "exit code $code"
note "preview size limit: ok"
