#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two windows of the program started from one directory share its preview file. Changed at
# nearly the same moment, over and over, each pane still shows the page of its own window's
# choice: the scroll bar takes the colours of that window's type, never the other's, never none.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
title="Orvalle Free Lumivane"
pairs=${PAIRS:-100}
app=$(copy_app "$WORK/app")

"$app" >"$WORK/a.out" 2>&1 &
APP_PID=$!
a=$(wait_window "$title")
"$app" >"$WORK/b.out" 2>&1 &
OTHER_PIDS+=($!)
other_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | grep -vx "$a" | head -n 1)
    [[ -n "$id" ]] && echo "$id"
}
wait_for "the second window" other_window
b=$(other_window)
xdotool windowmove --sync "$a" 0 0 windowmove --sync "$b" 640 0
read -r ax ay < <(window_origin "$a")
read -r bx by < <(window_origin "$b")

# The pane's vertical scroll bar with the corner below it (pane at client 8,187, 326 x 97).
bar() { screen_digest $(($1 + 315)) $(($2 + 188)) 17 88; }
bar_a() { bar "$ax" "$ay"; }
bar_b() { bar "$bx" "$by"; }

# Waits until the function $1 gives $2.
settled() { wait_value "$2" "$3" "$1"; }

# The pane has the focus first; Tab reaches the type list in each window.
xdotool windowfocus --sync "$a" key Tab windowfocus --sync "$b" key Tab

# What each type looks like, from the first window alone: after each change, what its bar shows
# once it differs from before and holds still. (The very first page is drawn with the corner
# below the bar slightly different, so Basic is taken on the way back.)
first=$(wait_settled "" "the first window's pane to be drawn" bar_a)
settled bar_b "$first" "the windows to start alike"
look=()
xdotool windowfocus --sync "$a" key Down
look[1]=$(wait_settled "$first" "the first window to show Flat" bar_a)
xdotool windowfocus --sync "$a" key Down
look[2]=$(wait_settled "${look[1]}" "the first window to show Shadow" bar_a)
xdotool windowfocus --sync "$a" key Up Up
look[0]=$(wait_settled "${look[2]}" "the first window to show Basic" bar_a)
[[ ${look[0]} != "${look[1]}" && ${look[1]} != "${look[2]}" ]] \
    || fail "the types do not look different: ${look[*]}"
xdotool windowfocus --sync "$a" key Down
settled bar_a "${look[1]}" "Flat to look the same the second time"
xdotool windowfocus --sync "$a" key Up
settled bar_a "${look[0]}" "Basic to look the same the second time"

# The first window moves between Basic and Flat, the second between Flat and Shadow, so at
# every moment their choices differ.
xdotool windowfocus --sync "$b" key Down
settled bar_b "${look[1]}" "the second window to show Flat"
ta=0 tb=1
for i in $(seq 1 "$pairs"); do
    if ((i % 2)); then key=Down ta=1 tb=2; else key=Up ta=0 tb=1; fi
    xdotool windowfocus "$a" key "$key" windowfocus "$b" key "$key"
    settled bar_a "${look[$ta]}" "pair $i: the first window's pane to show type $ta"
    settled bar_b "${look[$tb]}" "pair $i: the second window's pane to show type $tb"
done
size=$(stat -c %s "$WORK/app/~preview.html")
[[ "$size" == 466 || "$size" == 688 ]] || fail "the shared file has $size bytes"
[[ -z $(find "$WORK/app" -name '*preview*' ! -name '~preview.html') ]] || fail "files left behind"
note "two windows, $pairs pairs of changes: ok"
