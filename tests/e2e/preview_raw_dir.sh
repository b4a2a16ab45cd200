#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started from a directory whose name is not valid UTF-8 (a Latin-1 byte), the program writes its
# preview beside itself all the same. With that directory gone, a change shows the usual box,
# the odd byte readable, and nothing is written anywhere else.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
title="Orvalle Free Lumivane"
dir="$WORK/d"$'\xe4'
app=$(copy_app "$dir")
root_before=$(stat -c %Y:%s /~preview.html 2>/dev/null || echo none)

"$app" >"$WORK/app.out" 2>&1 &
APP_PID=$!
win=$(wait_window "$title")
[[ $(client_size "$win") == "342x292" ]] || fail "an error box came up at start"
[[ $(stat -c %s "$dir/~preview.html" 2>/dev/null) == 466 ]] || fail "no preview file beside the program"

rm -rf "$dir"
xdotool windowfocus --sync "$win" key Tab Down
box=$(wait_box "$title")
text=$(box_text "$box")
[[ "$text" == "Cannot create file $WORK/d\\xE4/~preview.html." ]] || fail "box reads '$text'"
dismiss_box "$box"
click_close "$win"
wait_exit
code=$APP_EXIT
[[ "$code" == 0 ]] || fail "exit code $code"

[[ $(stat -c %Y:%s /~preview.html 2>/dev/null || echo none) == "$root_before" ]] \
    || fail "a preview file was written to /"
leftovers=$(find "$WORK" -name '~preview.html')
[[ -z "$leftovers" ]] || fail "a preview file was written elsewhere: $leftovers"
note "preview in a raw-byte directory: ok"
