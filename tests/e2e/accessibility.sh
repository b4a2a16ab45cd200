#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a keyboard and screen-reader user meets: the accessibility tree over AT-SPI (the main
# window a frame, the pane as one document with the page's text, the type list labelled, the
# pickers focusable, nothing focusable or shown unnamed, the code box and its scroll bars named,
# the contrast box without hidden or repeated nodes), Tab, Tab, Space dropping down the scrollbar
# colour picker with its cells in the tree and the focus following the arrow keys over them, and
# "Copy to Clipboard" announcing the copy.
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
    # A session bus of its own, which starts the accessibility bus on demand.
    exec dbus-run-session -- "$0" "$@"
fi
source "$here/lib.sh" "$@"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
check() { "$here/accessibility.py" "$@" || fail "accessibility check '$*'"; }

start_app
main=$(wait_window "Orvalle Free Lumivane")
check main

xdotool windowfocus --sync "$main"
check focused "Preview"
xdotool key Tab Tab
check focused "Scrollbar Color, "
xdotool key space
check expanded "Scrollbar Color, "
check drop-down "Scrollbar Color, "
xdotool key Escape
check focused "Scrollbar Color, "
# Escape closed the drop-down only.
xdotool search --onlyvisible --name "^Orvalle Free Lumivane\$" >/dev/null \
    || fail "Escape closed the main window"

click_at "$main" $((8 + 248 + 8)) $((8 + 76 + 8))            # Modern CSS
wait_for "the modern rules in the preview" grep -q "scrollbar-color:" "$(dirname "$LUMIVANE")/~preview.html"
click_at "$main" $((8 + 248 + 37)) $((8 + 120 + 11))         # Options...
options=$(wait_window "Modern CSS Options")
check options
xdotool key Escape
wait_gone "$options"

code=$(open_code_window "$main")
check code
check copy-announced
xdotool key Escape
xdotool search --onlyvisible --name "^Orvalle Free Lumivane HTML Code\$" >/dev/null \
    || fail "Escape closed the code window"
xdotool windowclose "$code" 2>/dev/null || xdotool key --window "$code" alt+F4
kill "$APP_PID"
note "accessibility: ok"
