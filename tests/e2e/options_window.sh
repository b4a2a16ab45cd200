#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program: "Options..." opens the "Modern CSS Options" window beside the main one;
# Escape closes it; its choices reach the preview file; "Remember my choices" keeps the choice
# for the next start in $XDG_CONFIG_HOME and removes it when unchecked; closing the main window
# with the options open ends the program with exit code 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
preview="$(dirname "$LUMIVANE")/~preview.html"
store="$XDG_CONFIG_HOME/lumivane/choices.ini"
has_in_preview() { grep -q -- "$1" "$preview"; }
exists() { [[ -e "$1" ]]; }

open_options() {
    click_options "$1"
    wait_window "Modern CSS Options"
}

start_app
win=$(wait_window "Orvalle Free Lumivane")
click_modern_css "$win"
wait_for "the modern rules in the preview" has_in_preview "scrollbar-color:"
options=$(open_options "$win")

# Beside the main window, not over it.
read -r mx _ < <(window_origin "$win")
read -r ox _ < <(window_origin "$options")
main_width=$(client_size "$win" | cut -dx -f1)
((ox >= mx + main_width)) || fail "options window at x=$ox, over the main window (x=$mx, $main_width wide)"

xdotool key Escape
wait_gone "$options"
note "Escape closes it"

# Keyboard only: Tab from the first control (Width) is not needed; the mnemonic picks "Thin".
options=$(open_options "$win")
xdotool key alt+w Down
wait_for "scrollbar-width: thin in the preview" has_in_preview "scrollbar-width: thin;"
[[ ! -e "$store" ]] || fail "the choice was stored while \"Remember my choices\" was unchecked"
xdotool key alt+m
wait_for "the stored choice at $store" exists "$store"
grep -q "^Width=thin$" "$store" || fail "stored choice lacks the width: $(cat "$store")"

# The tool window must not keep the program running once the main window closes.
click_close "$win"
wait_exit
[[ "$APP_EXIT" == 0 ]] || fail "exit code $APP_EXIT with the options window open"
note "closing the main window ends the program"

# The next start begins with the remembered choice.
rm -f "$preview"
start_app
win=$(wait_window "Orvalle Free Lumivane")
wait_for "the preview file" exists "$preview"
has_in_preview "scrollbar-width: thin;" || fail "the remembered choice was not restored"
options=$(open_options "$win")
xdotool key alt+m
wait_for "the stored choice removed" eval '! exists "$store"'
click_close "$win"
wait_exit

# And the start after that is the designed one.
rm -f "$preview"
start_app
wait_window "Orvalle Free Lumivane" >/dev/null
wait_value 466 "the start page of the designed start" file_size "$preview"
note "options window: ok"
