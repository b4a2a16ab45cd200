#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in German (LANG alone, as a desktop session sets it; no German locale need be
# installed): one control of the main window, of the options window and of the code window, and
# the colour drop-down's name for the start colour, read over AT-SPI and from the window titles.
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
    # A session bus of its own, which starts the accessibility bus on demand.
    exec dbus-run-session -- "$0" "$@"
fi
source "$here/lib.sh" "$@"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
check() { "$here/translations.py" "$@" || fail "'$*'"; }
# xdotool matches titles byte by byte: a pattern finds the window, the title is then compared
# whole.
wait_titled() {
    local id title
    id=$(wait_window "$1")
    title=$(xdotool getwindowname "$id")
    [[ "$title" == "$2" ]] || fail "window titled '$title', not '$2'"
    echo "$id"
}

# Only the program in German: this script's tools keep lib.sh's UTF-8 locale to match titles.
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 "$LUMIVANE" >"$WORK/app.out" 2>&1 &
APP_PID=$!
main=$(wait_window "Orvalle Free Lumivane")
check node "push button" "Code holen"
check node "label" "Leistentyp:"

# The scroll bar picker starts at the button face colour, named as the drop-down names it.
xdotool windowfocus --sync "$main"
check focused "Vorschau"
xdotool key Tab Tab
check focused "Leistenfarbe, Schaltfläche, #"

# The panel starts 8 pixels into the client area: "Modern CSS" at 248,76, "Options..." at
# 248,120, "Get Code" at 248,10.
click_at "$main" $((8 + 248 + 8)) $((8 + 76 + 8))
click_at "$main" $((8 + 248 + 37)) $((8 + 120 + 11))
options=$(wait_titled "Optionen f.+r neues CSS" "Optionen für neues CSS")
check node "check box" "Meine Auswahl merken"
xdotool key Escape
wait_gone "$options"

click_at "$main" $((8 + 248 + 37)) $((8 + 10 + 12))
code=$(wait_titled "Orvalle Free Lumivane .+ HTML-Code" "Orvalle Free Lumivane – HTML-Code")
check node "push button" "In Zwischenablage"
xdotool windowclose "$code" 2>/dev/null || xdotool key --window "$code" alt+F4
kill "$APP_PID"
note "translations: ok"
