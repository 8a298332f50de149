# Shared by the end-to-end tests: a private X server with a window manager, temporary
# folders, the program under test and a clean-up that ends everything started here, also when
# a test fails. Source it with the folder of the built programs as $1.

set -euo pipefail

BIN="$(cd "$1" && pwd)"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d)"
STARTED=()

cleanup() {
    local status=$?
    for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    # A grandchild still writing into it (a browser's helpers) may leave a file behind.
    rm -rf "$WORK" 2>/dev/null || true
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to $1 seconds until the command succeeds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

start_desktop() {
    # An X11 session, also when the tests run inside a Wayland one.
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    mkfifo "$WORK/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    STARTED+=($!)
    local number
    read -r number <"$WORK/display"
    export DISPLAY=":$number"
    mkdir -m 700 "$WORK/runtime" "$WORK/config" "$WORK/cache"
    export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
    # What the session bus starts on demand (the accessibility bus) takes this display and these
    # folders, not those the bus was started with: tests side by side must not share one
    # accessibility bus in the home folder.
    if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME
    fi
    openbox >"$WORK/openbox.log" 2>&1 &
    STARTED+=($!)
    wait_until 10 openbox_running || fail "openbox did not start"
}

# Openbox names its theme on the root window once it has started up; a window mapped before
# then (a tray host started at once) may stay unmanaged.
openbox_running() { xprop -root _OB_THEME 2>/dev/null | grep -q '='; }

# A folder holding a dictionary vuv.lxd made from the test's source text.
make_dictionary_folder() {
    local folder="$WORK/$1"
    shift
    mkdir -p "$folder"
    "$BIN/quillon-dict" build "$HERE/fixture.tsv" -o "$folder/vuv.lxd" "$@" >/dev/null
    echo "$folder"
}

# Starts quillon in a folder; its pid in QUILLON_PID.
start_quillon() {
    local folder=$1
    (cd "$folder" && exec "$BIN/quillon") >>"$WORK/quillon.log" 2>&1 &
    QUILLON_PID=$!
    STARTED+=("$QUILLON_PID")
}

# The program's visible top-level windows, one id a line.
visible_windows() { xdotool search --onlyvisible --class quillon 2>/dev/null || true; }

# Waits for the program's main window (the one 524 wide) and sets WINDOW to it.
wait_for_main_window() {
    wait_until "${1:-10}" find_main_window || fail "no main window appeared"
}

find_main_window() {
    local w
    for w in $(visible_windows); do
        if [[ "$(window_size "$w")" == 524x* ]]; then
            WINDOW=$w
            return 0
        fi
    done
    return 1
}

window_size() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "${WIDTH}x${HEIGHT}"
}

window_position() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y"
}

window_name() { xdotool getwindowname "$1"; }

is_mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }

net_wm_state() { xprop -id "$1" _NET_WM_STATE; }

# Clicks at a point of a window, in its own coordinates.
click_at() {
    local x y
    read -r x y <<<"$(window_position "$1")"
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
}

expect_equal() {
    [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}
