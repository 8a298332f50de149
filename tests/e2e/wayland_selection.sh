#!/usr/bin/env bash
# A Wayland session (sway, headless, with XWayland, and waybar as its status bar): the program
# runs as an X11 client of it, its tray icon shows in waybar and answers waybar's calls, typed
# look-ups work, and with capture on, a word newly selected in a native Wayland GTK 3 or Qt 5
# application brings up its meanings in the floating window; the selection standing when
# capture goes on, and selections made while it is off, do not.
# usage: wayland_selection.sh BIN_FOLDER PICTURES_FOLDER
# sway refuses to run as root: run as root, the test copies what it needs to a folder of the
# user nobody and runs there as that user.
set -euo pipefail
if [ "$(id -u)" = 0 ]; then
    here="$(cd "$(dirname "$0")" && pwd)"
    copy="$(mktemp -d)"
    trap 'rm -rf "$copy"' EXIT
    mkdir -p "$copy/bin" "$copy/e2e" "$copy/pictures"
    for file in quillon quillon-dict quillon-jet-reader nhw32-ocr libnhw32.so libMHook_GetPos.so; do
        cp "$1/$file" "$copy/bin/"
    done
    cp "$here"/*.sh "$here"/*.py "$here/fixture.tsv" "$copy/e2e/"
    cp "$2"/*.png "$copy/pictures/"
    chown -R nobody:nogroup "$copy"
    chmod 755 "$copy"
    status=0
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR HOME="$copy" TMPDIR="$copy" \
        dbus-run-session -- bash "$copy/e2e/wayland_selection.sh" "$copy/bin" "$copy/pictures" ||
        status=$?
    exit "$status"
fi
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
source "$(dirname "$0")/tray_lib.sh"
for tool in sway wtype wl-paste Xwayland waybar grim; do
    command -v "$tool" >/dev/null || fail "$tool is needed (scripts/install-deps.sh)"
done

mkdir -m 700 "$WORK/runtime" "$WORK/config" "$WORK/cache"
export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
cat >"$WORK/sway.conf" <<CONFIG
xwayland enable
output HEADLESS-1 resolution 1280x800
exec env >"$WORK/sway.env.part" && mv "$WORK/sway.env.part" "$WORK/sway.env"
CONFIG
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
STARTED+=($!)
wait_until 15 test -s "$WORK/sway.env" || fail "sway did not start: $(tail -5 "$WORK/sway.log")"
export $(grep -E '^(WAYLAND_DISPLAY|SWAYSOCK|DISPLAY)=' "$WORK/sway.env" | xargs)
[ -n "${DISPLAY:-}" ] || fail "sway started no X server"
dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME

# waybar along the top with its tray, which shows StatusNotifierItems at 16 pixels.
mkdir -p "$XDG_CONFIG_HOME/waybar"
echo '{"position": "top", "height": 24, "modules-right": ["tray"], "tray": {"icon-size": 16}}' \
    >"$XDG_CONFIG_HOME/waybar/config"
waybar >"$WORK/waybar.log" 2>&1 &
STARTED+=($!)
wait_until 15 sni_watcher_running || fail "waybar's tray did not start: $(tail -3 "$WORK/waybar.log")"

# The program comes up as an X11 window, floating among sway's tiles.
start_quillon "$(make_dictionary_folder run)"
wait_for_main_window 15
swaymsg -t get_tree | grep -q '"shell": "xwayland"' || fail "the program is not an X11 client of sway"

# The tray icon in waybar, showing the window's state. The headless compositor has no pointer
# to click it with, so the calls waybar makes on a click are made as it makes them.
wait_until 10 sni_has_quillon || fail "the icon did not register with waybar: $(sni_items)"
waybar_shows() {
    grim -g "0,0 1280x24" "$WORK/bar.png" 2>/dev/null &&
        compare -metric AE -subimage-search "$WORK/bar.png" "$PICTURES/tray-$1.png" null: 2>&1 |
        grep -q '^0 @'
}
wait_until 10 waybar_shows 1 || fail "waybar does not show picture 1"
sni_call() { # method x y
    local item
    item="$(sni_items | grep "StatusNotifierItem-$QUILLON_PID-" | head -1)"
    dbus-send --session --print-reply --dest="${item%%/*}" "/${item#*/}" \
        "org.kde.StatusNotifierItem.$1" "int32:$2" "int32:$3" >/dev/null
}
sni_call Activate 1262 12
wait_until 5 bash -c "! xwininfo -id $WINDOW | grep -q IsViewable" || fail "Activate did not hide the window"
wait_until 5 waybar_shows 3 || fail "waybar does not show picture 3"
sleep 0.6 # a click apart from the last
sni_call Activate 1262 12
wait_until 5 is_mapped "$WINDOW" || fail "Activate did not show the window"
wait_until 5 waybar_shows 1 || fail "waybar does not show picture 1 again"
sni_call ContextMenu 1100 24
wait_until 5 find_menu || fail "ContextMenu opened no menu"
xdotool key Escape
wait_until 5 menu_gone || fail "Escape did not close the menu"
# Typed look-ups work as anywhere.
click_at "$WINDOW" 60 17
xdotool type --delay 20 cpu
xdotool key Return
wait_until 5 bash -c "[ \"\$(xdotool getwindowname $WINDOW)\" = 'Quillon——查找完毕' ]" ||
    fail "caption after a typed cpu: $(window_name "$WINDOW")"

click_at "$WINDOW" 230 17
wait_accessible 10 '^check box\|鼠标取词\|.*checked' || fail "the capture check box did not check"

# A native Wayland window; each key pressed in it selects its next word.
start_selecting_window() { # app_id script word...
    local app=$1
    "${@:2}" >"$WORK/select.log" 2>&1 &
    SELECTING_PID=$!
    STARTED+=("$SELECTING_PID")
    wait_until 15 grep -q '^ready' "$WORK/select.log" || fail "$2 did not come up"
    wait_until 5 bash -c "swaymsg -t get_tree | grep -q '\"app_id\": \"$app\"'" ||
        fail "$2 is not a native Wayland window"
    sleep 0.5
}
GDK_BACKEND=wayland start_selecting_window select_window.py \
    /usr/bin/python3 "$HERE/select_window.py" NATO CD ACD

# A modifier key: it changes nothing in the entry.
select_next() { wtype -s 200 -k Shift_L; }
select_next
wait_until 5 grep -q '^selected NATO' "$WORK/select.log" || fail "nothing was selected: $(cat "$WORK/select.log")"
wait_accessible 5 '【 NATO 】\\n ① North Atlantic Treaty Organization' ||
    fail "selecting NATO: $(accessible | grep -F '【' || echo 'no floating window')"
select_next
wait_accessible 5 '【 CD 】\\n ① compact disc' ||
    fail "selecting CD: $(accessible | grep -F "【" || echo "no floating window"); $(cat "$WORK/select.log")"

# The same in Qt 5.
kill "$SELECTING_PID"
QT_QPA_PLATFORM=wayland start_selecting_window python3 \
    /usr/bin/python3 "$HERE/qt5_select_window.py" USA ACD
select_next
wait_accessible 5 '【 USA 】' || fail "selecting USA in Qt 5: $(accessible | grep -F '【' || echo 'no floating window')"

# Capture off: the floating window goes, and a selection brings nothing.
click_at "$WINDOW" 230 17
capture_unchecked() { accessible | grep '^check box|鼠标取词|' | grep -qv checked; }
wait_until 10 capture_unchecked || fail "the capture check box did not clear"
wait_until 5 floating_hidden || fail "the floating window stayed with capture off"
select_next
wait_until 5 grep -q '^selected ACD' "$WORK/select.log" || fail "ACD was not selected"
sleep 1
floating_hidden || fail "a selection brought the floating window with capture off"
# On again: the selection already standing is not a new one.
click_at "$WINDOW" 230 17
wait_accessible 10 '^check box\|鼠标取词\|.*checked' || fail "the capture check box did not check"
sleep 1
floating_hidden || fail "the standing selection brought the floating window"
kill -0 "$QUILLON_PID" || fail "the program ended"
echo "wayland selection: ok"
