#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program: the main window opens at its designed client size with its size limit,
# and "Close" ends the program with exit code 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"

start_app
win=$(wait_window "Orvalle Free Lumivane")
note "window $win"

size=$(client_size "$win")
[[ "$size" == "342x292" ]] || fail "client size $size, expected 342x292"

hints=$(xprop -id "$win" WM_NORMAL_HINTS)
grep -q "program specified minimum size: 342 by 285" <<<"$hints" || fail "minimum size hint: $hints"

click_close "$win"
wait_exit
code=$APP_EXIT
[[ "$code" == 0 ]] || fail "exit code $code"
note "main window: ok"
