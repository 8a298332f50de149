#!/usr/bin/env bash
# The program without its capture library (libnhw32.so): it still starts, says once why word
# capture is missing (the library's warning, then the program's), and greys the capture switch.
# usage: capture_unavailable.sh BIN_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"

start_desktop
start_tray
folder="$(make_dictionary_folder run)"
# The program's folder, all but the capture library.
program="$WORK/program"
mkdir "$program"
cp "$BIN/quillon" "$BIN/quillon-jet-reader" "$BIN/libMHook_GetPos.so" "$program/"
(cd "$folder" && exec "$program/quillon") >>"$WORK/quillon.log" 2>&1 &
QUILLON_PID=$!
STARTED+=("$QUILLON_PID")

# Answers the one message box on the screen after checking its caption and text.
expect_warning() {
    local text=$1 box=""
    find_box() {
        box="$(visible_windows | head -1)"
        [ -n "$box" ] && [ "$(visible_windows | wc -l)" = 1 ] && [ "$(window_name "$box")" = 警告 ]
    }
    wait_until 15 find_box || fail "no box \"$text\": windows $(visible_windows)"
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
        fail "\"$text\" is not in a message box"
    wait_accessible 10 "^label\|$text\|" || fail "the box does not say \"$text\": $(accessible | grep '^label')"
    xdotool windowactivate --sync "$box" key Return
    wait_until 5 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the box \"$text\" stayed"
}
expect_warning "装载动态链接库失败"
expect_warning "您将无法使用鼠标取词功能!"

# Then the main window, as always collapsed to its bar, and no further box.
wait_for_main_window
expect_equal "$(window_size "$WINDOW")" "524x33" "first size"
sleep 1
expect_equal "$(visible_windows)" "$WINDOW" "windows after the two warnings"

# The capture check box is cleared and greyed; clicking it changes nothing, and neither does
# the fuzzy-search box that shares its handler.
switch_state() { accessible | grep '^check box|鼠标取词|' | cut -d'|' -f3; }
wait_accessible 10 '^check box\|鼠标取词\|' || fail "no capture check box on the accessibility bus"
expect_equal "$(switch_state)" "showing" "the capture check box's state"
click_at "$WINDOW" 230 17
click_at "$WINDOW" 300 17
wait_accessible 5 '^check box\|模糊查找\|.*checked' || fail "the fuzzy-search box did not check"
expect_equal "$(switch_state)" "showing" "the capture check box's state after the clicks"

kill -0 "$QUILLON_PID" || fail "the program ended"
echo "capture unavailable: ok"
