#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program at the screen scales users set, on a 1280 x 1024 screen: at 1.5x the options
# window and the main window do not overlap (the main window moves over to make room, as neither
# side of it has room where it opens); at 2x, where the screen is too narrow for both, the
# options window covers no more of the main window than the screen lacks.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"

# Left edge, right edge (exclusive) of a window, in device pixels.
span() {
    local x width
    read -r x _ < <(window_origin "$1")
    width=$(client_size "$1" | cut -dx -f1)
    echo "$x $((x + width))"
}
placed() { [[ "$(span "$1")" != "$2" ]]; }

for scale in 1.5 2; do
    export QT_SCALE_FACTOR=$scale
    at() { python3 -c "import sys; print(int(sum(map(int, sys.argv[1:])) * $scale))" "$@"; }
    start_app
    win=$(wait_window "Orvalle Free Lumivane")
    click_at "$win" "$(at 8 248 8)" "$(at 8 76 8)"          # Modern CSS
    before=$(span "$win")
    # Options... is enabled once the check box's click has been handled.
    options=""
    for _ in $(seq 100); do
        click_at "$win" "$(at 8 248 37)" "$(at 8 120 11)"
        options=$(xdotool search --onlyvisible --name "^Modern CSS Options\$" 2>/dev/null | head -n 1 || true)
        [[ -n "$options" ]] && break
        sleep 0.05
    done
    [[ -n "$options" ]] || fail "no options window at ${scale}x"
    wait_for "the main window to move over at ${scale}x" placed "$win" "$before"
    read -r ml mr < <(span "$win")
    read -r ol or < <(span "$options")
    overlap=$(( (mr < or ? mr : or) - (ml > ol ? ml : ol) ))
    # Device pixels the screen lacks for both side by side, 8 px apart.
    lacking=$(( (mr - ml) + (or - ol) + $(at 8) - 1280 ))
    if ((lacking <= 0)); then
        ((overlap <= 0)) || fail "at ${scale}x the options window ($ol..$or) is over the main window ($ml..$mr)"
    else
        ((overlap <= lacking)) || fail "at ${scale}x the windows overlap by $overlap px, the screen lacks $lacking"
    fi
    ((ml >= 0 && mr <= 1280 && ol >= 0 && or <= 1280)) || fail "at ${scale}x a window is off the screen: $ml..$mr, $ol..$or"
    note "${scale}x: main window $ml..$mr, options $ol..$or"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
done
note "options window at 1.5x and 2x: ok"
