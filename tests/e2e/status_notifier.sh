#!/usr/bin/env bash
# The notification-area icon under a panel that shows StatusNotifierItems (XFCE's panel and its
# status tray): started while only an XEmbed tray (trayer) is there, the icon sits in trayer;
# once the panel comes it moves to the panel, shows the window's state and the tip "Quillonex",
# toggles the window on a click (once for a double click) and opens the program menu at the
# pointer on a middle click (XFCE's panel keeps the right button for its own menu where an item
# has no menu of the panel's kind; it asks for the item's menu on the middle button); when the
# panel goes it comes back to trayer, and it goes away with the program.
# usage: status_notifier.sh BIN_FOLDER PICTURES_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/tray_lib.sh"

command -v xfce4-panel >/dev/null || fail "xfce4-panel is needed (scripts/install-deps.sh)"

start_desktop
# trayer along the bottom, out of the way of the panel at the top.
trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
    --SetPartialStrut false >>"$WORK/trayer.log" 2>&1 &
TRAYER_PID=$!
STARTED+=("$TRAYER_PID")
wait_until 10 tray_host_running || fail "trayer did not start"

start_quillon "$(make_dictionary_folder run)"
wait_for_main_window
xdotool windowmove "$WINDOW" 200 300
wait_until 10 icon_in_tray || fail "the icon did not join trayer"
xembed_icon=$ICON

# The panel comes: the icon moves there.
start_sni_host
wait_until 10 sni_has_quillon || fail "the icon did not register with the panel: $(sni_items)"
wait_until 5 icon_gone "$xembed_icon" || fail "the XEmbed icon stayed beside the panel's"
wait_for_sni_picture 1 # shown, capture off
sni_property ToolTip | grep -q '"Quillonex"' || fail "the tip is not Quillonex: $(sni_property ToolTip)"

# A click hides the shown window and shows the hidden one; the picture follows.
click_sni_icon 1
wait_until 5 bash -c "! xwininfo -id $WINDOW | grep -q IsViewable" || fail "a click did not hide the window"
wait_for_sni_picture 3 # hidden, capture off
click_sni_icon 1
wait_until 5 is_mapped "$WINDOW" || fail "a click did not show the window"
wait_for_sni_picture 1

# A double click toggles once.
click_sni_icon 1 2
wait_until 5 bash -c "! xwininfo -id $WINDOW | grep -q IsViewable" || fail "a double click did not hide the window"
sleep 0.5
is_mapped "$WINDOW" && fail "a double click toggled twice"
wait_for_sni_picture 3

# A middle click opens the program menu at the pointer, offering to show the hidden window;
# choosing that shows it.
click_sni_icon 2
wait_until 5 find_menu || fail "a middle click opened no menu"
# At the pointer, but below the panel, where the desktop's work area starts.
work_top=$(xprop -root _NET_WORKAREA | awk -F'[=,]' '{print $3 + 0}')
expect_equal "$(window_origin "$MENU")" "$ICON_POINTER_X $((ICON_POINTER_Y > work_top ? ICON_POINTER_Y : work_top))" "menu position"
wait_until 3 first_entry_shows 0 || fail "the first entry is not \"显示窗口 (&S)\" with picture 0"
choose_entry 0
wait_until 5 is_mapped "$WINDOW" || fail "\"显示窗口 (&S)\" did not show the window"
wait_until 5 menu_gone || fail "the menu stayed open"
wait_for_sni_picture 1

# Panels that ask for the item's menu with ContextMenu (on the right button) get it at the
# point they give.
item="$(sni_items | grep "StatusNotifierItem-$QUILLON_PID-" | head -1)"
dbus-send --session --print-reply --dest="${item%%/*}" "/${item#*/}" \
    org.kde.StatusNotifierItem.ContextMenu int32:300 int32:200 >/dev/null
wait_until 5 find_menu || fail "ContextMenu opened no menu"
expect_equal "$(window_origin "$MENU")" "300 200" "menu position for ContextMenu"
xdotool key Escape
wait_until 5 menu_gone || fail "Escape did not close the menu"

# The panel goes: the icon is an XEmbed one again, and joins the next tray that comes (the
# panel took the tray selection from trayer, which does not take it back).
kill "$PANEL_PID" "$TRAYER_PID"
wait "$PANEL_PID" "$TRAYER_PID" 2>/dev/null || true
wait_until 10 find_icon || fail "no XEmbed icon after the panel went"
start_tray_host
wait_until 10 icon_in_tray || fail "the icon did not join trayer after the panel went"
wait_for_icon_picture 1

# With the panel back (and the tray selection with it), the exit entry of its menu ends the program, and the item goes.
start_sni_host
wait_until 10 sni_has_quillon || fail "the icon did not register with the new panel: $(sni_items)"
wait_for_sni_picture 1
click_sni_icon 2
wait_until 5 find_menu || fail "a middle click opened no menu"
choose_entry 4
wait_until 5 bash -c "! kill -0 $QUILLON_PID 2>/dev/null" || fail "\"退出程序 (&E)\" did not end the program"
status=0
wait "$QUILLON_PID" || status=$?
expect_equal "$status" "0" "exit status after the exit entry"
sni_gone() { ! sni_has_quillon; }
wait_until 5 sni_gone || fail "the item outlived the program: $(sni_items)"
echo "status notifier icon: ok"
