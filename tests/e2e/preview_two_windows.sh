#!/usr/bin/env bash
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
b=""
for _ in $(seq 1 100); do
    b=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | grep -vx "$a" | head -n 1 || true)
    [[ -n "$b" ]] && break
    sleep 0.1
done
[[ -n "$b" ]] || fail "the second window did not show"
xdotool windowmove --sync "$a" 0 0 windowmove --sync "$b" 640 0
sleep 0.3
read -r ax ay < <(window_origin "$a")
read -r bx by < <(window_origin "$b")

# The pane's vertical scroll bar with the corner below it (pane at client 8,187, 326 x 97).
bar() { import -window root -crop "17x88+$(($1 + 315))+$(($2 + 188))" -depth 8 rgb:- | md5sum | cut -c1-12; }
bar_a() { bar "$ax" "$ay"; }
bar_b() { bar "$bx" "$by"; }

# The pane has the focus first; Tab reaches the type list in each window.
xdotool windowfocus --sync "$a" key Tab windowfocus --sync "$b" key Tab
sleep 0.3

# What each type looks like, from the first window alone. (The very first page is drawn with
# the corner below the bar slightly different, so Basic is taken on the way back.)
settled() { # $1: function, $2: wanted; waits up to 3 s
    for _ in $(seq 1 30); do [[ $($1) == "$2" ]] && return 0; sleep 0.1; done
    return 1
}
first=$(bar_a)
settled bar_b "$first" || fail "the windows do not start alike"
look=()
xdotool windowfocus --sync "$a" key Down; sleep 0.6; look[1]=$(bar_a)
xdotool windowfocus --sync "$a" key Down; sleep 0.6; look[2]=$(bar_a)
xdotool windowfocus --sync "$a" key Up Up; sleep 0.6; look[0]=$(bar_a)
[[ ${look[0]} != "${look[1]}" && ${look[1]} != "${look[2]}" ]] \
    || fail "the types do not look different: ${look[*]}"
xdotool windowfocus --sync "$a" key Down; sleep 0.6
[[ $(bar_a) == "${look[1]}" ]] || fail "Flat looks different the second time"
xdotool windowfocus --sync "$a" key Up; sleep 0.6
[[ $(bar_a) == "${look[0]}" ]] || fail "Basic looks different the second time"

# The first window moves between Basic and Flat, the second between Flat and Shadow, so at
# every moment their choices differ.
xdotool windowfocus --sync "$b" key Down
settled bar_b "${look[1]}" || fail "the second window does not show Flat"
ta=0 tb=1
for i in $(seq 1 "$pairs"); do
    if ((i % 2)); then key=Down ta=1 tb=2; else key=Up ta=0 tb=1; fi
    xdotool windowfocus "$a" key "$key" windowfocus "$b" key "$key"
    settled bar_a "${look[$ta]}" || fail "pair $i: the first window's pane shows $(bar_a), not type $ta"
    settled bar_b "${look[$tb]}" || fail "pair $i: the second window's pane shows $(bar_b), not type $tb"
done
size=$(stat -c %s "$WORK/app/~preview.html")
[[ "$size" == 466 || "$size" == 688 ]] || fail "the shared file has $size bytes"
[[ -z $(find "$WORK/app" -name '*preview*' ! -name '~preview.html') ]] || fail "files left behind"
note "two windows, $pairs pairs of changes: ok"
