# Shared by the word-capture end-to-end tests, sourced after lib.sh: a tray host, a GTK window
# with known text on the accessibility bus, the pointer moved as a hand moves it, the floating
# window, and the program's windows as a screen reader reads them.

# The program exposes its windows on the accessibility bus, so that the tests read its texts.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# trayer along the bottom edge: a dock with a strut, the taskbar the floating window avoids. The
# window manager's work area then ends 24 rows above the bottom of the 800-row screen.
start_tray() {
    local attempt
    # Now and then trayer comes up without its room taken (it is not what these tests try):
    # a second trayer is given the chance.
    for attempt in 1 2; do
        trayer --edge bottom --align right --height 24 --SetDockType true \
            --SetPartialStrut true >>"$WORK/trayer.log" 2>&1 &
        STARTED+=($!)
        wait_until 10 bash -c "xprop -root _NET_WORKAREA | grep -q ', 776'" && return 0
        kill "$!" 2>/dev/null || true
        wait "$!" 2>/dev/null || true
    done
    fail "trayer took no room at the bottom: $(xprop -root _NET_WORKAREA); $(tail -3 "$WORK/trayer.log")"
}

# A window whose text view holds $1 and whose label holds $2: by default GTK 3's at (40, 40),
# else the one the script $3 in tests/outside shows (with the arguments after it). Sets
# TEXT_WINDOW and TEXT_WINDOW_PID and keeps the screen centre of each character in
# $WORK/text.positions ("view OFFSET X Y").
start_text_window() {
    local view=$1 line=$2 script=${3:-gtk_text_window.py}
    shift 2
    shift $(($# > 0 ? 1 : 0))
    /usr/bin/python3 "$HERE/../outside/$script" "$@" "$view" "$line" >"$WORK/text.positions" \
        2>"$WORK/text.log" &
    TEXT_WINDOW_PID=$!
    STARTED+=("$TEXT_WINDOW_PID")
    wait_until 15 grep -qs '^ready' "$WORK/text.positions" || fail "$script did not come up"
    TEXT_WINDOW="$(xdotool search --onlyvisible --name '^capture test$' | head -1)"
    [ -n "$TEXT_WINDOW" ] || fail "no window from $script"
}

# The screen centre of character $2 of the text view ("view") or the label ("line").
char_position() { awk -v kind="$1" -v offset="$2" '$1 == kind && $2 == offset {print $3, $4}' "$WORK/text.positions"; }
blank_position() { awk '$1 == "blank" {print $2, $3}' "$WORK/text.positions"; }

pointer_position() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    echo "$X $Y"
}

# Brings the pointer to (x, y) the way a hand does, so that the mouse hook sees it: a warp
# raises no raw motion, so the pointer is put one pixel short and then moved that pixel.
move_pointer() {
    xdotool mousemove "$(($1 - 1))" "$2"
    xte "mousermove 1 0"
    [ "$(pointer_position)" = "$1 $2" ] || fail "the pointer is at $(pointer_position), not at $1 $2"
}

# The floating window: a visible window of the program that is neither the main window nor a
# message box. Sets FLOATING.
find_floating() {
    local w
    for w in $(visible_windows); do
        [ "$w" = "$WINDOW" ] && continue
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && continue
        FLOATING=$w
        return 0
    done
    return 1
}
floating_shown() { find_floating; }
floating_hidden() { ! find_floating; }

# Where window $1 stands in the window manager's stacking order, from the bottom; -1 if absent.
stack_index() {
    local i=0 w
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | cut -d'#' -f2 | tr -d ','); do
        if [ "$((w))" = "$1" ]; then
            echo "$i"
            return
        fi
        i=$((i + 1))
    done
    echo -1
}

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The program's windows as the accessibility bus shows them (accessible_tree.py).
accessible() { /usr/bin/python3 "$HERE/accessible_tree.py" quillon 2>/dev/null || true; }
# Waits until an object's line matches the extended regular expression $2; $1 seconds at most.
wait_accessible() { wait_until "$1" bash -c "/usr/bin/python3 '$HERE/accessible_tree.py' quillon 2>/dev/null | grep -Eq -- \"\$0\"" "$2"; }

# A 16 x 16 piece of the screen, as a picture file.
screen_piece() { import -window root -crop "16x16+$1+$2" +repage "$3"; }
