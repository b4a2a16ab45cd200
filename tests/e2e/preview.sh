#!/usr/bin/env bash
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
sleep 0.2
xdotool key Tab Down Down
for _ in $(seq 1 50); do
    [[ $(stat -c %s "$preview") == 688 ]] && break
    sleep 0.1
done
[[ $(stat -c %s "$preview") == 688 ]] || fail "preview file not rewritten for Shadow"
sleep 0.5

colour() { grep -o "scrollbar-$1-color: #[0-9A-F]*" "$preview" | sed 's/.*#//'; }
read -r wx wy < <(window_origin "$win")
import -window root "$WORK/screen.png"
pixel() { convert "$WORK/screen.png" -crop "1x1+$((wx + $1))+$((wy + $2))" +repage -depth 8 txt:- \
              | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'; }

# The pane: client (8, 187), 326 x 97, a 2-pixel frame; the vertical bar's up button is the
# 16-pixel square at its top right, the corner square below the vertical bar.
check() {
    local name=$1 x=$2 y=$3 want=$4 got
    got=$(pixel "$x" "$y")
    [[ "$got" == "$want" ]] || fail "$name at ($x, $y) is #$got, expected #$want"
    note "$name #$got"
}
check "outer light edge" 316 189 "$(colour 3dlight)"
check "inner light edge" 317 190 "$(colour highlight)"
check "inner dark edge" 330 203 "$(colour shadow)"
check "outer dark edge" 331 204 "$(colour darkshadow)"
check "arrow glyph" 324 197 "$(colour arrow)"
check "corner" 323 273 "$(colour face)"
cp "$WORK/screen.png" "${E2E_SCREENSHOT:-/dev/null}" 2>/dev/null || true

# Pick a palette colour for the scrollbar with the mouse: the face takes the cell's colour.
click_at "$win" $((8 + 110 + 128 - 7)) $((8 + 50 + 8))        # the picker's arrow part
sleep 0.5
cell_x=$((wx + 8 + 110 + 16)) cell_y=$((wy + 8 + 50 + 67))
cell=$(screen_pixel "$cell_x" "$cell_y")
[[ "$cell" != "$(colour face)" ]] || fail "the cell shows the colour the picker already holds"
xdotool mousemove "$cell_x" "$cell_y" click 1
for _ in $(seq 1 50); do
    [[ "$(colour face)" == "$cell" ]] && break
    sleep 0.1
done
[[ "$(colour face)" == "$cell" ]] || fail "face colour $(colour face), expected the cell's #$cell"
note "picked #$cell"

click_at "$win" $((8 + 248 + 37)) $((8 + 42 + 12))          # Close
[[ $(wait_exit) == 0 ]] || fail "bad exit code"
[[ $(stat -c %s "$preview") == 688 ]] || fail "the preview file did not stay"
note "preview: ok"
