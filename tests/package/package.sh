#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: built with CPack, its contents and metadata checked
# (lintian at its most pedantic, the binary's hardening and libraries), built again to the same
# bytes, its dependencies resolved by apt, then unpacked into a read-only tree and run as an
# unprivileged user with a home of its own: the window opens with no error box, the preview goes
# to that user's cache directory and nothing is written inside the tree.
# Arguments: the build's CPackConfig.cmake, the build tree's program, the expected version, the
# source tree.
set -euo pipefail
CPACK_CONFIG=$1
BUILT=$2
VERSION=$3
SOURCE=$4
ID=org.orvalle.Lumivane
# Only the steps that show windows have an X server, of their own (started where they begin).
source "$(cd "$(dirname "$0")" && pwd)/../e2e/xserver.sh"

WORK=$(mktemp -d)
APP_PID=""
cleanup() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    stop_xserver
    chmod -R u+w "$WORK" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
chmod 755 "$WORK"

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# --- The package ---------------------------------------------------------------------------
cpack --config "$CPACK_CONFIG" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 || {
    cat "$WORK/cpack.log" >&2
    fail "cpack failed"
}
arch=$(dpkg --print-architecture)
deb="$WORK/pkg/lumivane_${VERSION}_${arch}.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb"); made: $(ls "$WORK/pkg")"
note "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == lumivane ]] || fail "package name $(field Package)"
[[ $(field Version) == "$VERSION" ]] || fail "version $(field Version)"
depends=$(field Depends)
for needed in fonts-wine qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 liblitehtml0 libc6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[[ $(field Recommends) == "qt6-wayland, qt6-translations-l10n" ]] || fail "Recommends: $(field Recommends)"
[[ $(field Maintainer) =~ ^[^\<\>]+\ \<[^\<\>\ ]+@[^\<\>\ ]+\>$ ]] || fail "Maintainer: $(field Maintainer)"

# Every file the package installs, and nothing else.
{
    echo ./usr/bin/lumivane
    echo ./usr/share/applications/$ID.desktop
    echo ./usr/share/metainfo/$ID.metainfo.xml
    echo ./usr/share/man/man1/lumivane.1.gz
    for size in 16 24 32 48 64 128 256; do
        echo ./usr/share/icons/hicolor/${size}x${size}/apps/$ID.png
    done
    echo ./usr/share/icons/hicolor/scalable/apps/$ID.svg
    echo ./usr/share/doc/lumivane/copyright
    echo ./usr/share/doc/lumivane/changelog.gz
    for language in de es fr; do
        echo ./usr/share/lumivane/translations/lumivane_$language.qm
    done
} | sort >"$WORK/expected-files"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$WORK/files"
diff -u "$WORK/expected-files" "$WORK/files" || fail "the package's file list differs"
dpkg-deb -c "$deb" | awk '$2 != "root/root" {bad=1} END {exit bad}' || fail "files not owned by root"
note "file list and control fields: ok"

# --- Debian's checks --------------------------------------------------------------------------
# Every tag lintian knows, informational and pedantic ones included: none may show.
lintian --pedantic -I --display-experimental "$deb" >"$WORK/lintian.log" 2>"$WORK/lintian.err" || true
grep -E '^[EWIPX]: ' "$WORK/lintian.log" >"$WORK/lintian.tags" || true
[[ -s "$WORK/lintian.tags" ]] && fail "lintian: $(cat "$WORK/lintian.tags")"
lintian_errors=$(grep -v 'running with root privileges' "$WORK/lintian.err" || true)
[[ -z "$lintian_errors" ]] || fail "lintian could not check the package: $lintian_errors"
note "lintian --pedantic -I: no tags"

ROOT="$WORK/root"
dpkg-deb -x "$deb" "$ROOT"
program="$ROOT/usr/bin/lumivane"
# Hardened as dpkg-buildflags asks: a position-independent executable whose relocations are
# read-only and bound at start, a stack protector, fortified libc calls; stripped of .comment.
readelf -hW "$program" | grep -Eq 'Type:[[:space:]]+DYN' || fail "not a position-independent executable"
readelf -lW "$program" | grep -q GNU_RELRO || fail "no RELRO segment"
readelf -dW "$program" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "not linked with -z now"
readelf --dyn-syms -W "$program" >"$WORK/dynsyms"
grep -q ' __stack_chk_fail@' "$WORK/dynsyms" || fail "no stack protector (__stack_chk_fail)"
grep -Eq ' __[a-z0-9_]+_chk@' < <(grep -v __stack_chk_fail "$WORK/dynsyms") \
    || fail "no fortified libc call (__*_chk)"
readelf -SW "$program" | grep -q '\.comment' && fail "the program keeps its .comment section"
# Debian's shared litehtml, not a copy of it.
readelf -dW "$program" | grep -q 'NEEDED.*\[liblitehtml\.so\.0\]' || fail "liblitehtml.so.0 is not needed"
ldd "$program" >"$WORK/ldd" 2>&1 || fail "ldd: $(cat "$WORK/ldd")"
grep -Eq '^[[:space:]]*liblitehtml\.so\.0 => /' "$WORK/ldd" || fail "ldd: $(cat "$WORK/ldd")"
grep -q 'not found' "$WORK/ldd" && fail "ldd: $(grep 'not found' "$WORK/ldd")"
note "hardening (PIE, RELRO, BIND_NOW, stack protector, fortify, no .comment) and liblitehtml.so.0: ok"

# The licence and the history where Debian keeps them; the changelog is this version's.
doc="$ROOT/usr/share/doc/lumivane"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" \
    || fail "the copyright file is not machine-readable"
grep -qx 'License: MIT' "$doc/copyright" || fail "the copyright file does not name MIT"
[[ $(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -SVersion) == "$VERSION" ]] \
    || fail "the changelog's newest entry is not $VERSION"
note "copyright and changelog: ok"

# --- Reproducible --------------------------------------------------------------------------------
# Every file's time is SOURCE_DATE_EPOCH, by default the last commit's; a second build, named
# that time explicitly and made later in another directory, gives the same bytes.
epoch=${SOURCE_DATE_EPOCH:-}
if [[ -z "$epoch" ]]; then
    epoch=$(git -C "$SOURCE" log -1 --format=%ct 2>/dev/null) \
        || epoch=$(dpkg-parsechangelog -l "$SOURCE/CHANGELOG" -STimestamp)
fi
stamp=$(TZ=UTC date -d "@$epoch" '+%F %T')
for part in --fsys-tarfile --ctrl-tarfile; do
    TZ=UTC dpkg-deb "$part" "$deb" | TZ=UTC tar -tv --full-time | awk -v stamp="$stamp" \
        '$4 " " $5 != stamp {print; bad=1} END {exit bad}' >"$WORK/times" \
        || fail "files not dated $stamp: $(head -n 5 "$WORK/times")"
done
sleep 1
(cd "$WORK" && SOURCE_DATE_EPOCH=$epoch cpack --config "$CPACK_CONFIG" -B "$WORK/pkg2" >"$WORK/cpack2.log" 2>&1) || {
    cat "$WORK/cpack2.log" >&2
    fail "the second cpack failed"
}
cmp "$deb" "$WORK/pkg2/$(basename "$deb")" || fail "a second build of the package differs"
note "reproducible: every file dated $stamp, two builds identical"

# --- Its metadata ---------------------------------------------------------------------------
desktop="$ROOT/usr/share/applications/$ID.desktop"
desktop-file-validate "$desktop" >"$WORK/desktop.log" 2>&1 || {
    cat "$WORK/desktop.log" >&2
    fail "desktop-file-validate"
}
grep -qi error "$WORK/desktop.log" && fail "desktop entry: $(cat "$WORK/desktop.log")"
grep -qx "Icon=$ID" "$desktop" || fail "desktop entry names another icon"
grep -qx "Exec=lumivane" "$desktop" || fail "desktop entry starts another program"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/$ID.metainfo.xml" >"$WORK/as.log" 2>&1 || {
    cat "$WORK/as.log" >&2
    fail "appstreamcli validate"
}
grep -q "<release version=\"$VERSION\"" "$ROOT/usr/share/metainfo/$ID.metainfo.xml" \
    || fail "metainfo lacks the release $VERSION"
# At its most pedantic, the validator may object only to the capitals of the application id.
appstreamcli validate --pedantic --no-net "$ROOT/usr/share/metainfo/$ID.metainfo.xml" >"$WORK/as-pedantic.log" 2>&1 || true
grep -E '^[EWIP]: ' "$WORK/as-pedantic.log" | grep -v ' cid-contains-uppercase-letter ' >"$WORK/as-tags" || true
[[ -s "$WORK/as-tags" ]] && fail "appstreamcli validate --pedantic: $(cat "$WORK/as-tags")"
grep -q '<project_license>MIT</project_license>' "$ROOT/usr/share/metainfo/$ID.metainfo.xml" \
    || fail "metainfo names no MIT project licence"
MANWIDTH=80 man --warnings -l "$ROOT/usr/share/man/man1/lumivane.1.gz" >"$WORK/man.txt" 2>"$WORK/man.err" \
    || fail "man -l failed: $(cat "$WORK/man.err")"
[[ -s "$WORK/man.err" ]] && fail "man page warnings: $(cat "$WORK/man.err")"
grep -q "lumivane - write coloured scroll bar styles" "$WORK/man.txt" || fail "man page has no NAME line"
grep -q -- "--print" "$WORK/man.txt" || fail "man page does not describe --print"
for section in ENVIRONMENT FILES "SEE ALSO"; do
    grep -qx "$section" "$WORK/man.txt" || fail "man page has no $section section"
done
for variable in XDG_CACHE_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM LUMIVANE_FULL_RELOAD; do
    grep -q "$variable" "$WORK/man.txt" || fail "man page does not name $variable"
done
note "desktop entry, metainfo and manual page: ok"

# --- Its dependencies --------------------------------------------------------------------------
apt-get install --simulate -q "$deb" >"$WORK/apt.log" 2>&1 || {
    cat "$WORK/apt.log" >&2
    fail "apt-get cannot resolve the package's dependencies"
}
grep -Eq "^Inst lumivane |lumivane is already the newest version" "$WORK/apt.log" \
    || fail "apt would not install lumivane: $(cat "$WORK/apt.log")"
note "apt-get install --simulate: ok"

# --- Installed, run as a user who cannot write the tree -------------------------------------
chmod -R a-w "$ROOT"
find "$ROOT" -printf '%p %s %m %T@\n' | sort >"$WORK/tree-before"

as_user=()
user_home="$WORK/home"
mkdir -m 700 "$user_home"
if [[ $(id -u) -eq 0 ]]; then
    # Root ignores permission bits: the program runs as nobody.
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$user_home"
fi
start_xserver
cp "$XAUTHORITY" "$user_home/.Xauthority"
[[ $(id -u) -eq 0 ]] && chown nobody:nogroup "$user_home/.Xauthority"

# Runs a program as that user, with nothing of this session's environment but the display.
run_as_user() {
    local home=$1
    shift
    "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" XAUTHORITY="$home/.Xauthority" "$@"
}

windows() { xdotool search --onlyvisible --name '^Orvalle Free Lumivane$' 2>/dev/null || true; }

# Starts the program in the background; sets APP_PID.
start_app() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    APP_PID=$!
}

# Waits for the program's window and prints its id; fails on an error box (a window with the
# same title shown first, or beside the main window).
main_window() {
    local log=$1 win=""
    for _ in $(seq 1 100); do
        win=$(windows | head -n 1)
        [[ -n "$win" ]] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(cat "$log")"
        sleep 0.1
    done
    [[ -n "$win" ]] || fail "no window"
    sleep 1
    local all
    all=$(windows)
    [[ $(wc -l <<<"$all") == 1 ]] || fail "more than one window titled like the program: an error box?"
    local size
    size=$(xwininfo -id "$all" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [[ "$size" == 342x292 ]] || fail "the window shown is $size, not the main window: an error box?"
    echo "$all"
}

close_and_wait() {
    local win=$1
    xdotool mousemove --window "$win" $((8 + 248 + 37)) $((8 + 42 + 12)) click 1
    for _ in $(seq 1 100); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    local code=0
    wait "$APP_PID" || code=$?
    APP_PID=""
    [[ $code == 0 ]] || fail "exit code $code"
}

wait_size() {
    for _ in $(seq 1 50); do
        [[ $(stat -c %s "$1" 2>/dev/null) == "$2" ]] && return 0
        sleep 0.1
    done
    fail "$1 has $(stat -c %s "$1" 2>/dev/null || echo no) bytes, expected $2"
}

start_app "$WORK/app.log" run_as_user "$user_home" "$ROOT/usr/bin/lumivane"
win=$(main_window "$WORK/app.log")
cache="$user_home/.cache/lumivane"
preview="$cache/~preview.html"
wait_size "$preview" 466
[[ $(stat -c %a "$cache") == 700 ]] || fail "cache directory mode $(stat -c %a "$cache")"
[[ $(stat -c %U "$preview") == $(run_as_user "$user_home" id -un) ]] || fail "preview owned by $(stat -c %U "$preview")"
grep -q "^WM_CLASS(STRING) = \"lumivane\"" < <(xprop -id "$win" WM_CLASS) \
    || fail "WM_CLASS $(xprop -id "$win" WM_CLASS) does not match the desktop entry's StartupWMClass"
note "started as $(run_as_user "$user_home" id -un): window, no error box, preview in $preview"

# A change rewrites it: the pane has the focus first, Tab reaches the selector, Down picks Flat.
xdotool windowfocus --sync "$win"
sleep 0.2
xdotool key Tab Down
wait_size "$preview" 688
close_and_wait "$win"
note "a change rewrote the preview; Close ended the program with 0"

find "$ROOT" -printf '%p %s %m %T@\n' | sort >"$WORK/tree-after"
diff -u "$WORK/tree-before" "$WORK/tree-after" || fail "something was written inside the installed tree"

# --print from the installed program, without a display: the build tree's text.
arguments=(--print --type shadow --scrollbar '#336699' --arrow '#FFFFFF' --border '#FF0080')
"${as_user[@]}" env -i HOME="$user_home" PATH=/usr/bin:/bin "$ROOT/usr/bin/lumivane" "${arguments[@]}" \
    >"$WORK/printed" || fail "--print of the installed program failed"
env -u DISPLAY "$BUILT" "${arguments[@]}" >"$WORK/expected-print"
cmp "$WORK/printed" "$WORK/expected-print" || fail "the installed program prints another text"
code=0
"${as_user[@]}" env -i HOME="$user_home" "$ROOT/usr/bin/lumivane" --print --type round \
    >"$WORK/bad.out" 2>"$WORK/bad.err" || code=$?
[[ $code == 2 && ! -s "$WORK/bad.out" && $(wc -l <"$WORK/bad.err") == 2 \
    && $(tail -n 1 "$WORK/bad.err") == "Try 'lumivane --help' for more information." ]] \
    || fail "a bad --type: exit $code, $(cat "$WORK/bad.err")"
note "--print of the installed program: ok"

# The installed program finds its translations: --help in German, with no German locale needed.
"${as_user[@]}" env -i HOME="$user_home" LANG=de_DE.UTF-8 "$ROOT/usr/bin/lumivane" --help \
    >"$WORK/help-de" || fail "--help of the installed program in German failed"
[[ $(head -n 1 "$WORK/help-de") == "Aufruf: lumivane [QT-OPTION]..." ]] \
    || fail "--help in German begins: $(head -n 1 "$WORK/help-de")"
note "--help of the installed program in German: ok"

# A read-only file system (as root, in a mount namespace of its own): the same fallback.
if [[ $(id -u) -eq 0 ]] && unshare --mount true 2>/dev/null; then
    root_home="$WORK/root-home"
    mkdir -m 700 "$root_home"
    cp "$XAUTHORITY" "$root_home/.Xauthority"
    chmod -R u+w "$ROOT"
    start_app "$WORK/app-ro.log" unshare --mount sh -c \
        'mount --bind -o ro "$1" "$1" && exec env -i HOME="$2" PATH=/usr/bin:/bin DISPLAY="$3" XAUTHORITY="$2/.Xauthority" "$1/usr/bin/lumivane"' \
        sh "$ROOT" "$root_home" "$DISPLAY"
    win=$(main_window "$WORK/app-ro.log")
    wait_size "$root_home/.cache/lumivane/~preview.html" 466
    close_and_wait "$win"
    [[ -e "$ROOT/usr/bin/~preview.html" ]] && fail "the preview was written into the read-only tree"
    note "read-only file system, as root: preview in the cache directory"
fi

# Root's run of the installed program, whose directory root can write: an installed copy never
# writes beside its executable, so the preview goes to root's cache all the same.
if [[ $(id -u) -eq 0 ]]; then
    root_home="$WORK/root-home-rw"
    mkdir -m 700 "$root_home"
    cp "$XAUTHORITY" "$root_home/.Xauthority"
    chmod -R u+w "$ROOT"
    start_app "$WORK/app-root.log" env -i HOME="$root_home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
        XAUTHORITY="$root_home/.Xauthority" "$ROOT/usr/bin/lumivane"
    win=$(main_window "$WORK/app-root.log")
    wait_size "$root_home/.cache/lumivane/~preview.html" 466
    close_and_wait "$win"
    [[ -e "$ROOT/usr/bin/~preview.html" ]] && fail "root's run wrote beside the installed executable"
    note "as root, installed tree writable: preview in root's cache, nothing beside the executable"
fi
stop_xserver
note "package: ok"
