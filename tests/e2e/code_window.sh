#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "Get Code" opens the code window; "Copy to Clipboard" puts exactly the Basic style text on the
# clipboard, with the scrollbar colour as the program's palette resolves it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"

start_app
main=$(wait_window "Orvalle Free Lumivane")
wait_drawn "$main"
read -r mx my < <(window_origin "$main")
# The middle of the scrollbar colour picker's bar shows the resolved button-face colour.
face=$(screen_pixel $((mx + 8 + 110 + 40)) $((my + 8 + 50 + 8)))
[[ "$face" =~ ^[0-9A-F]{6}$ ]] || fail "could not read the picker's colour: '$face'"
note "button face on screen: #$face"

code=$(open_code_window "$main")
copy_code_text "$code" "$WORK/clipboard"

printf '  <!-- Place in the HEAD portion of the HTML page -->\r\n  <style>\r\n  body{\r\n  scrollbar-base-color: #%s;\r\n  }\r\n  </style>\r\n' "$face" >"$WORK/expected"
cmp "$WORK/expected" "$WORK/clipboard" || {
    od -c "$WORK/clipboard" | head -20 >&2
    fail "clipboard differs from the Basic style text"
}

click_code_close "$code"
wait_no_window "Orvalle Free Lumivane HTML Code"

click_close "$main"
wait_exit
[[ $APP_EXIT == 0 ]] || fail "exit code $APP_EXIT"
note "code window: ok"
