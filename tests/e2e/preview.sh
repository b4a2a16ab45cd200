#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The preview file is written before the window shows; switching to Shadow from the keyboard
# rewrites it and the pane's scroll bars take the colours the file names; the file stays.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
preview="$(dirname "$LUMIVANE")/~preview.html"
rm -f "$preview"

start_app
win=$(wait_window "Orvalle Free Lumivane")
size=$(stat -c %s "$preview" 2>/dev/null) || fail "no preview file when the window showed"
[[ "$size" == 466 ]] || fail "preview file has $size bytes at start, expected 466"

# The pane has the focus first; Tab reaches the selector, two Downs choose Shadow.
xdotool windowfocus --sync "$win"
xdotool key Tab Down Down
wait_value 688 "the preview file rewritten for Shadow" file_size "$preview"

colour() { grep -o "scrollbar-$1-color: #[0-9A-F]*" "$preview" | sed 's/.*#//'; }
read -r wx wy < <(window_origin "$win")
pixel() { screen_pixel $((wx + $1)) $((wy + $2)); }

# The pane: client (8, 187), 326 x 97, a 2-pixel frame; the vertical bar's up button is the
# 16-pixel square at its top right, the corner square below the vertical bar.
checks=(
    "outer light edge" 316 189 "$(colour 3dlight)"
    "inner light edge" 317 190 "$(colour highlight)"
    "inner dark edge" 330 203 "$(colour shadow)"
    "outer dark edge" 331 204 "$(colour darkshadow)"
    "arrow glyph" 324 197 "$(colour arrow)"
    "corner" 323 273 "$(colour face)"
)
# Prints the first point that differs from the file's colour, if any.
pane_differs() {
    local i got
    for ((i = 0; i < ${#checks[@]}; i += 4)); do
        got=$(pixel "${checks[i + 1]}" "${checks[i + 2]}")
        if [[ "$got" != "${checks[i + 3]}" ]]; then
            echo "${checks[i]} at (${checks[i + 1]}, ${checks[i + 2]}) is #$got, expected #${checks[i + 3]}"
            return 0
        fi
    done
}
# The pane redraws once it has read the new page: wait for that, not for a set time.
deadline=$((SECONDS + E2E_PATIENCE))
while differs=$(pane_differs) && [[ -n "$differs" ]]; do
    ((SECONDS < deadline)) || fail "$differs"
    sleep 0.05
done
for ((i = 0; i < ${#checks[@]}; i += 4)); do note "${checks[i]} #${checks[i + 3]}"; done
[[ -n "${E2E_SCREENSHOT:-}" ]] && import -silent -window root "$E2E_SCREENSHOT"

# Pick a palette colour for the scrollbar with the mouse: the face takes the cell's colour.
cell_x=$((wx + 8 + 110 + 16)) cell_y=$((wy + 8 + 50 + 67))
# (the square around the cell, before and after the drop-down covers it)
around_cell() { screen_digest $((cell_x - 16)) $((cell_y - 16)) 32 32; }
under=$(around_cell)
click_at "$win" $((8 + 110 + 128 - 7)) $((8 + 50 + 8))        # the picker's arrow part
wait_settled "$under" "the drop-down to show" around_cell >/dev/null
cell=$(screen_pixel "$cell_x" "$cell_y")
[[ "$cell" != "$(colour face)" ]] || fail "the cell shows the colour the picker already holds"
xdotool mousemove "$cell_x" "$cell_y" click 1
wait_value "$cell" "the face to take the cell's colour" colour face
note "picked #$cell"

click_close "$win"
wait_exit
[[ $APP_EXIT == 0 ]] || fail "exit code $APP_EXIT"
[[ $(file_size "$preview") == 688 ]] || fail "the preview file did not stay"
note "preview: ok"
