#!/usr/bin/env bash
# A dictionary that cannot be opened: an error box names the reason, no main window appears,
# and the program ends with a failure status once the box is closed.
# usage: dictionary_errors.sh BIN_FOLDER
source "$(dirname "$0")/lib.sh"

start_desktop

expect_error_box() { # folder, what
    start_quillon "$1"
    local box=""
    find_box() {
        box="$(visible_windows | head -1)"
        [ -n "$box" ]
    }
    wait_until 15 find_box || fail "$2: no error box"
    expect_equal "$(window_name "$box")" "Quillon" "$2: caption of the error box"
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
        fail "$2: not a message box: $(xprop -id "$box" _NET_WM_WINDOW_TYPE)"
    [[ "$(window_size "$box")" != 524x* ]] || fail "$2: a main window appeared"
    kill -0 "$QUILLON_PID" || fail "$2: the program ended before the box was answered"
    xdotool windowactivate --sync "$box" key Return
    wait_until 5 bash -c "! kill -0 $QUILLON_PID 2>/dev/null" || fail "$2: the program did not end"
    local status=0
    wait "$QUILLON_PID" || status=$?
    [ "$status" -ne 0 ] || fail "$2: the program ended with status 0"
    [ -z "$(visible_windows)" ] || fail "$2: a window stayed"
}

mkdir "$WORK/missing"
expect_error_box "$WORK/missing" "missing vuv.lxd"

expect_error_box "$(make_dictionary_folder wrong --password wrongpass1234)" "wrong password"

mkdir "$WORK/damaged"
head -c 8192 /dev/urandom >"$WORK/damaged/vuv.lxd"
expect_error_box "$WORK/damaged" "not a Jet file"

# A good dictionary in the same place starts the program.
start_quillon "$(make_dictionary_folder good)"
wait_for_main_window
echo "dictionary errors: ok"
