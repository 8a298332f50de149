#!/usr/bin/env bash
# The notification-area icon in a real tray (trayer): it joins a tray that starts after the
# program and one that comes back, shows the window's state, toggles the window on a press
# (once for a double click), opens the program menu at the pointer, and goes away with the
# program, whichever way it ends.
# usage: tray_icon.sh BIN_FOLDER PICTURES_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/tray_lib.sh"

start_desktop
folder="$(make_dictionary_folder run)"

# No tray yet: the program starts all the same, and its icon joins the tray once one starts.
start_quillon "$folder"
wait_for_main_window
# Clear of the tray, whose icon the tests look at and click.
xdotool windowmove "$WINDOW" 200 300
wait_until 5 find_icon || fail "no icon window"
is_mapped "$ICON" && fail "the icon shows without a tray"
start_tray_host
wait_until 10 icon_in_tray || fail "the icon did not join the tray that started later"
wait_for_icon_picture 1 # shown, capture off
expect_equal "$(xprop -id "$ICON" _NET_WM_PID | awk '{print $3}')" "$QUILLON_PID" "owner of the icon"

# Resting the pointer on the icon shows its tip (a small window above all others) near it.
tip_shown() {
    local w
    for w in $(visible_windows); do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' &&
            [ "$(window_height "$w")" -lt 40 ] && return 0
    done
    return 1
}
read -r ix iy <<<"$(window_origin "$ICON")"
xdotool mousemove $((ix + 8)) $((iy + 8))
sleep 0.1
xdotool mousemove $((ix + 9)) $((iy + 9))
wait_until 5 tip_shown || fail "no tip on resting on the icon"
xdotool mousemove 640 700
tip_gone() { ! tip_shown; }
wait_until 5 tip_gone || fail "the tip stayed after the pointer left"

# A left press hides the shown window and shows the hidden one; the picture follows.
click_icon 1
wait_until 5 bash -c "! xwininfo -id $WINDOW | grep -q IsViewable" || fail "a click did not hide the window"
wait_for_icon_picture 3 # hidden, capture off
click_icon 1
wait_until 5 is_mapped "$WINDOW" || fail "a click did not show the window"
wait_for_icon_picture 1
net_wm_state "$WINDOW" | grep -q _NET_WM_STATE_ABOVE || fail "not topmost after showing again"

# A double click toggles once: its second press is a double click, which does nothing.
click_icon 1 2
wait_until 5 bash -c "! xwininfo -id $WINDOW | grep -q IsViewable" || fail "a double click did not hide the window"
sleep 0.5
is_mapped "$WINDOW" && fail "a double click toggled twice"
wait_for_icon_picture 3

# A right press opens the program menu with its top-left corner at the pointer; its first
# entry offers to show the hidden window (picture 0) ...
click_icon 3
wait_until 5 find_menu || fail "a right click opened no menu"
expect_equal "$(window_origin "$MENU")" "$ICON_POINTER_X $ICON_POINTER_Y" "menu position"
wait_until 3 first_entry_shows 0 || fail "the first entry is not \"显示窗口 (&S)\" with picture 0"
is_mapped "$WINDOW" && fail "a right click toggled the window"
# ... and choosing it shows the window.
choose_entry 0
wait_until 5 is_mapped "$WINDOW" || fail "\"显示窗口 (&S)\" did not show the window"
wait_until 5 menu_gone || fail "the menu stayed open"
wait_for_icon_picture 1
# With the window shown, the first entry offers to hide it (picture 1).
click_icon 3
wait_until 5 find_menu || fail "a right click opened no menu"
wait_until 3 first_entry_shows 1 || fail "the first entry is not \"隐藏窗口 (&H)\" with picture 1"
xdotool key Escape
wait_until 5 menu_gone || fail "Escape did not close the menu"
is_mapped "$WINDOW" || fail "closing the menu hid the window"

# The program menu from the menu button, as the screenshot shows it.
xdotool windowmove "$WINDOW" 24 48
wait_until 5 bash -c "[ \"\$(xdotool getwindowgeometry --shell $WINDOW | grep -E '^(X|Y)=' | tr '\n' ' ')\" = 'X=24 Y=48 ' ]" ||
    fail "the window did not move"
click_at "$WINDOW" 393 16
wait_until 5 find_menu || fail "the menu button opened no menu"
expect_equal "$(window_origin "$MENU")" "$((24 + 400)) $((48 + 28))" "position of the menu under the button"
first_entry_shows 1 || fail "the menu button's menu has another first entry"
read -r mx my <<<"$(window_origin "$MENU")"
xdotool mousemove $((mx + 60)) $((my + $(entry_middle 2)))
sleep 0.3
screenshot screenshot-menu.png 600x210+0+0 desktop
xdotool key Escape
wait_until 5 menu_gone || fail "Escape did not close the menu"

# A tray that goes away leaves no stray icon on the desktop; the next tray gets the icon.
kill "$TRAYER_PID"
wait "$TRAYER_PID" 2>/dev/null || true
wait_until 5 bash -c "! xwininfo -id $ICON | grep -q IsViewable" || fail "the icon stayed on the screen without a tray"
start_tray_host
wait_until 10 icon_in_tray || fail "the icon did not join the new tray"
wait_for_icon_picture 1

# "退出程序 (&E)" closes the main window, which ends the program; the icon goes with it.
click_icon 3
wait_until 5 find_menu || fail "a right click opened no menu"
choose_entry 4
wait_until 5 bash -c "! kill -0 $QUILLON_PID 2>/dev/null" || fail "\"退出程序 (&E)\" did not end the program"
status=0
wait "$QUILLON_PID" || status=$?
expect_equal "$status" "0" "exit status after the exit entry"
icon_gone "$ICON" || fail "the icon outlived the program"

# So does the exit button.
start_quillon "$folder"
wait_for_main_window
wait_until 10 icon_in_tray || fail "the icon did not join the tray"
click_at "$WINDOW" 497 16
wait_until 5 bash -c "! kill -0 $QUILLON_PID 2>/dev/null" || fail "the exit button did not end the program"
status=0
wait "$QUILLON_PID" || status=$?
expect_equal "$status" "0" "exit status after the exit button"
icon_gone "$ICON" || fail "the icon outlived the program after the exit button"
echo "tray icon: ok"
