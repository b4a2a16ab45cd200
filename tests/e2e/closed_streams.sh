#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started with standard streams closed, the program still opens its window within seconds and
# ends normally: a closed descriptor is not left for the X connection or Qt's own files to take.
# Qt's note about the missing runtime directory is what once went into the X connection.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh" "$@"

check() {
    local name=$1 win
    shift
    case "$name" in
        "stderr closed") env -u XDG_RUNTIME_DIR "$LUMIVANE" 2>&- & ;;
        "all three closed") env -u XDG_RUNTIME_DIR "$LUMIVANE" <&- >&- 2>&- & ;;
    esac
    APP_PID=$!
    win=$(wait_window "Orvalle Free Lumivane")
    click_close "$win"
    wait_exit
    [[ "$APP_EXIT" == 0 ]] || fail "$name: exit code $APP_EXIT"
    note "$name: window $win, exit code 0"
}
check "stderr closed"
check "all three closed"
note "closed streams: ok"
