# Shared by the end-to-end tests of the notification-area icon and the menus, sourced after
# lib.sh: a tray host, the icon's window and its picture, the open menu, screenshots. The
# folder of the pictures drawn at build time comes as $2.

PICTURES="$(cd "$2" && pwd)"

# trayer, a GTK system tray, along the top edge at the left. It reserves no room of the
# screen, so that a menu opened at the pointer over it is not pushed below it.
start_tray_host() {
    trayer --edge top --align left --widthtype request --height 24 --SetDockType true \
        --SetPartialStrut false >>"$WORK/trayer.log" 2>&1 &
    TRAYER_PID=$!
    STARTED+=("$TRAYER_PID")
    wait_until 10 tray_host_running || fail "the tray host did not start"
}

tray_host_running() { xprop -root _NET_SYSTEM_TRAY_S0 >/dev/null 2>&1 &&
    [ -n "$(xdotool search --class trayer 2>/dev/null)" ]; }

# The icon's window (named like its tip), in ICON.
find_icon() {
    ICON="$(xdotool search --name '^Quillonex$' 2>/dev/null | head -1)"
    [ -n "$ICON" ]
}

# The icon is embedded in the tray and shown.
icon_in_tray() {
    find_icon && is_mapped "$ICON" && ! xwininfo -tree -id "$ICON" | grep -q '^ *Parent window id: .*(the root window)'
}

icon_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

window_width() { xwininfo -id "$1" | awk '/Width:/ {print $2}'; }
window_height() { xwininfo -id "$1" | awk '/Height:/ {print $2}'; }
window_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'; }

# Whether the 16 x 16 picture in the middle of the icon's window is tray picture $1, pixel
# for pixel.
icon_shows() {
    local w h
    w=$(window_width "$ICON")
    h=$(window_height "$ICON")
    import -window "$ICON" "$WORK/icon.png" 2>/dev/null || return 1
    convert "$WORK/icon.png" -crop "16x16+$(((w - 16) / 2))+$(((h - 16) / 2))" +repage \
        "$WORK/icon-picture.png" || return 1
    [ "$(compare -metric AE "$WORK/icon-picture.png" "$PICTURES/tray-$1.png" null: 2>&1)" = 0 ]
}

wait_for_icon_picture() {
    wait_until 5 icon_shows "$1" || fail "the icon does not show picture $1"
}

# Clicks the icon with a button (1 left, 3 right), $2 times. It waits out the double-click
# time first, so that a click never joins the one before it.
click_icon() {
    sleep 0.5
    local x y
    read -r x y <<<"$(window_origin "$ICON")"
    ICON_POINTER_X=$((x + $(window_width "$ICON") / 2))
    ICON_POINTER_Y=$((y + $(window_height "$ICON") / 2))
    xdotool mousemove "$ICON_POINTER_X" "$ICON_POINTER_Y"
    sleep 0.1
    xdotool click --repeat "${2:-1}" --delay 80 "$1"
}

# The open program menu, in MENU: a window of its own above all others (override-redirect),
# 117 pixels high: five 21-pixel entries and two 5-pixel separators inside a 1-pixel border.
find_menu() {
    local w
    MENU=
    for w in $(xdotool search --onlyvisible --class quillon 2>/dev/null); do
        if xwininfo -id "$w" | grep -q 'Override Redirect State: yes' &&
            [ "$(window_height "$w")" = 117 ]; then
            MENU=$w
            return 0
        fi
    done
    return 1
}

menu_gone() { ! find_menu; }

# The middle of entry $1 (0 the first) from the menu's top.
entry_middle() {
    local tops=(1 22 48 69 95)
    echo $((tops[$1] + 10))
}

# Picks entry $1 of the open menu (0 show/hide, 1 capture, 2 help, 3 About, 4 exit).
choose_entry() {
    local x y
    read -r x y <<<"$(window_origin "$MENU")"
    xdotool mousemove $((x + 60)) $((y + $(entry_middle "$1")))
    sleep 0.15
    xdotool click 1
}

# Whether the first entry of the open menu shows menu picture $1 on the picture bar.
first_entry_shows() {
    import -window "$MENU" "$WORK/menu.png" 2>/dev/null || return 1
    convert "$WORK/menu.png" -crop 16x16+6+4 +repage "$WORK/entry-picture.png" || return 1
    convert -size 16x16 'xc:#D7D8D7' "$PICTURES/menu-$1.png" -composite "$WORK/expected-entry.png"
    local differing
    differing="$(compare -metric AE -fuzz 4% "$WORK/entry-picture.png" "$WORK/expected-entry.png" null: 2>&1)"
    [ "$differing" = 0 ]
}

# Saves a part of the screen as NAME in the folder QUILLON_SCREENSHOTS names, if it names one.
# With a third argument, the bare (black) desktop around the windows, reached from the part's
# bottom-right corner, is painted a plain desktop colour.
screenshot() { # name geometry [desktop]
    [ -n "${QUILLON_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$QUILLON_SCREENSHOTS"
    local size=${2%%+*}
    local corner="$((${size%x*} - 1)),$((${size#*x} - 1))"
    local paint=()
    [ -z "${3:-}" ] || paint=(-fill '#3A6EA5' -draw "color $corner floodfill")
    import -window root -crop "$2" +repage "$WORK/screenshot.png"
    convert "$WORK/screenshot.png" "${paint[@]}" "$QUILLON_SCREENSHOTS/$1"
}

# XFCE's panel along the top edge with only its status tray, which shows StatusNotifierItems
# (it is the session's org.kde.StatusNotifierWatcher) and draws their pictures unscaled at 16
# pixels. Its pid in PANEL_PID.
start_sni_host() {
    local channel="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$channel"
    cat >"$channel/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="24"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="icon-size" type="int" value="16"/>
    </property>
  </property>
</channel>
XML
    xfce4-panel --disable-wm-check >>"$WORK/panel.log" 2>&1 &
    PANEL_PID=$!
    STARTED+=("$PANEL_PID")
    wait_until 15 sni_watcher_running || fail "the panel's status tray did not start"
}

sni_watcher_running() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null |
        grep -q 'boolean true'
}

# The items the watcher holds, one a line.
sni_items() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p'
}

sni_has_quillon() { sni_items | grep -q "StatusNotifierItem-$QUILLON_PID-"; }

# A property of the program's item, as the panel reads it.
sni_property() {
    local item
    item="$(sni_items | grep "StatusNotifierItem-$QUILLON_PID-" | head -1)"
    dbus-send --session --print-reply --dest="${item%%/*}" "/${item#*/}" \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem "string:$1"
}

# Where the panel shows tray picture $1, pixel for pixel: "X Y" of its top-left corner on the
# screen, in SNI_X and SNI_Y.
sni_icon_shows() {
    import -window root -crop 1280x24+0+0 +repage "$WORK/panel.png" 2>/dev/null || return 1
    local found
    found="$(compare -metric AE -subimage-search "$WORK/panel.png" "$PICTURES/tray-$1.png" null: 2>&1 |
        sed -n 's/^0 @ \([0-9]*\),\([0-9]*\)$/\1 \2/p')"
    [ -n "$found" ] || return 1
    read -r SNI_X SNI_Y <<<"$found"
}

wait_for_sni_picture() {
    wait_until 10 sni_icon_shows "$1" || fail "the panel does not show picture $1"
}

# Clicks the item's picture in the panel with a button, $2 times, after the double-click time.
click_sni_icon() {
    sleep 0.5
    ICON_POINTER_X=$((SNI_X + 8))
    ICON_POINTER_Y=$((SNI_Y + 8))
    xdotool mousemove "$ICON_POINTER_X" "$ICON_POINTER_Y"
    sleep 0.1
    xdotool click --repeat "${2:-1}" --delay 80 "$1"
}
