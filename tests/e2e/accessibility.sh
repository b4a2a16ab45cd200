#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a keyboard and screen-reader user meets: the accessibility tree over AT-SPI (the pane as
# one document with the page's text, the type list labelled, the pickers focusable, the code box
# named) and Tab, Tab, Space dropping down the scrollbar colour picker.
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
xdotool key Escape
check focused "Scrollbar Color, "

code=$(open_code_window "$main")
check code
xdotool windowclose "$code" 2>/dev/null || xdotool key --window "$code" alt+F4
kill "$APP_PID"
note "accessibility: ok"
