#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The choices file as the real program meets it: a FIFO at its path holds up nothing; a value
# crafted to make Qt decode an image is never decoded (the window shows, the file's other values
# are used); a file in $XDG_CONFIG_DIRS is never read; a symbolic link at the path is replaced
# when "Remember my choices" is checked, its target keeping every byte; a termination signal ends
# the program only after the choice it holds is written, with the signal's own exit status.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"
title="Orvalle Free Lumivane"
preview="$(dirname "$LUMIVANE")/~preview.html"
store="$XDG_CONFIG_HOME/lumivane/choices.ini"
mkdir -p "$(dirname "$store")"
has_in_preview() { grep -q -- "$1" "$preview"; }
exists() { [[ -e "$1" ]]; }
regular_file() { [[ -f "$1" && ! -L "$1" ]]; }

# The panel starts 8 pixels into the client area: "Modern CSS" at 248,76, "Options..." at
# 248,120 (75 x 23), "Close" at 248,42 (75 x 25).
close_window() {
    click_at "$1" $((8 + 248 + 37)) $((8 + 42 + 12))
    wait_exit
    [[ $APP_EXIT == 0 ]] || fail "$2: exit code $APP_EXIT"
}

# A new start: the preview file written anew, the window shown; sets win to its id. (Not to be
# called in $(...): the program must be this shell's child.)
fresh_start() {
    rm -f "$preview"
    start_app
    win=$(wait_window "$title")
    wait_for "the preview file" exists "$preview"
}

# The FIFO: nobody writes to it, and the start does not wait for anyone.
mkfifo "$store"
fresh_start
wait_value 466 "the designed start page" file_size "$preview"
close_window "$win" "FIFO"
[[ -p "$store" ]] || fail "the FIFO was replaced although nothing was to be remembered"
rm "$store"
note "FIFO at the path: the window shows"

# Qt would read this as a 50,000 x 50,000 PNG; here it is text that means nothing.
cat >"$store" <<'INI'
[General]
Remember=true
ModernCSS=true
Width=thin
Thumb=@Variant(\0\0\0\x46\0\0\0\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\xc3P\0\0\xc3P\b\x6\0\0\0)
HoverColor=@Variant(\0\0\0\x43\x1\xff\xff\xff\0\0\0\0\0\0)
INI
fresh_start
has_in_preview "scrollbar-width: thin;" || fail "the crafted file's plain values were not used"
has_in_preview ":hover" && fail "a hover colour came from the crafted value"
close_window "$win" "crafted value"
rm "$store"
note "crafted @Variant value: the window shows"

# A system-wide file, and the one named after the program alone: neither is read.
mkdir -p "$WORK/xdg/lumivane"
printf '[General]\nRemember=true\nModernCSS=true\nWidth=thin\n' >"$WORK/xdg/lumivane/choices.ini"
cp "$WORK/xdg/lumivane/choices.ini" "$XDG_CONFIG_HOME/lumivane.ini"
export XDG_CONFIG_DIRS="$WORK/xdg"
fresh_start
wait_value 466 "the designed start page, whatever the fallback files say" file_size "$preview"
close_window "$win" "fallback files"
note "fallback files: ignored"

# The link's target stands for a file the user can write but must never lose.
target="$WORK/passwd"
printf 'root:x:0:0:root:/root:/bin/bash\nuser:x:1000:1000::/home/user:/bin/sh\n' >"$target"
cp "$target" "$WORK/passwd.orig"
ln -s "$target" "$store"
fresh_start
click_at "$win" $((8 + 248 + 8)) $((8 + 76 + 8))
wait_for "the modern rules in the preview" has_in_preview "scrollbar-color:"
click_at "$win" $((8 + 248 + 37)) $((8 + 120 + 11))
wait_window "Modern CSS Options" >/dev/null
xdotool key alt+m
wait_for "the link replaced by the choices file" regular_file "$store"
grep -qx "Remember=true" "$store" || fail "the new file lacks the choice: $(cat "$store")"
cmp -s "$target" "$WORK/passwd.orig" || fail "the link's target was changed"
[[ -L "$target" || -f "$target" ]] || fail "the link's target is gone"
note "symbolic link: replaced, its target unchanged"

# A change, and the signal at once, while the write may still be waiting for its moment.
xdotool key alt+w Down
wait_for "scrollbar-width: thin in the preview" has_in_preview "scrollbar-width: thin;"
kill -TERM "$APP_PID"
wait_exit
[[ $APP_EXIT == $((128 + 15)) ]] || fail "exit code $APP_EXIT after SIGTERM"
grep -qx "Width=thin" "$store" || fail "the change before SIGTERM was not kept: $(cat "$store")"
note "SIGTERM: the choice kept"

# The other two, from the type list: Tab reaches it from the pane, Down takes the next type. (A
# background job of a script starts with SIGINT ignored, and keeps it so: env gives it back.)
preview_sum() { md5sum <"$preview" | cut -c1-12; }
for signal in HUP INT; do
    rm -f "$preview"
    env --default-signal="$signal" "$LUMIVANE" >"$WORK/app.out" 2>&1 &
    APP_PID=$!
    win=$(wait_window "$title")
    wait_for "the preview file" exists "$preview"
    before=$(preview_sum)
    type=$(grep '^Type=' "$store")
    xdotool windowfocus --sync "$win"
    xdotool key Tab Down
    wait_for "the preview file rewritten for the next type" eval '[[ $(preview_sum) != "$before" ]]'
    kill -"$signal" "$APP_PID"
    wait_exit
    number=$(kill -l "$signal")
    [[ $APP_EXIT == $((128 + number)) ]] || fail "exit code $APP_EXIT after SIG$signal"
    [[ $(grep '^Type=' "$store") != "$type" ]] || fail "the change before SIG$signal was not kept"
    note "SIG$signal: the choice kept ($(grep '^Type=' "$store"))"
done

# Started with SIGHUP ignored, as nohup starts it: the signal changes nothing. (Shadow, the last
# type, is chosen by now: Up takes the one before.)
rm -f "$preview"
(
    trap '' HUP
    exec "$LUMIVANE" >"$WORK/app.out" 2>&1
) &
APP_PID=$!
win=$(wait_window "$title")
wait_for "the preview file" exists "$preview"
kill -HUP "$APP_PID"
before=$(preview_sum)
xdotool windowfocus --sync "$win"
xdotool key Tab Up
wait_for "the preview file rewritten after SIGHUP" eval '[[ $(preview_sum) != "$before" ]]'
kill -0 "$APP_PID" 2>/dev/null || fail "an ignored SIGHUP ended the program"
close_window "$win" "ignored SIGHUP"
note "ignored SIGHUP: still running"
note "choices file: ok"
