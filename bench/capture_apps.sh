#!/usr/bin/env bash
# Word capture in real applications: for each application Debian packages that is installed,
# opens a page of prose with abbreviations, switches capture on (the application already
# running, as a user's would be), rests the pointer on each abbreviation and prints a table:
# words located (a floating window came up), words right (it showed that word), the median time
# from the pointer's rest to the floating window, and the program's CPU (with its reading
# process) while the pointer rests on a word and while it wanders over a terminal's text.
# Runs on a private X server with openbox and a real accessibility bus. With QUILLON_OCR=0 the
# program reads only what the applications tell the accessibility bus, nothing off the screen.
# With QUILLON_CAPTURE_FIRST=1 capture is switched on before each application starts instead.
# usage: bench/capture_apps.sh [APPLICATION...]   (default: all of the list below)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${CAPTURE_APPS_SESSION:-}" ]; then
    CAPTURE_APPS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
source "$ROOT/tests/e2e/lib.sh" "$ROOT/build/bench/bin"
source "$ROOT/tests/e2e/capture_lib.sh"
# Applications find out for themselves whether to show their text: only the desktop's switch,
# which the program turns on with capture, tells them.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
LOCATE="$ROOT/build/bench/bin/locate_words"

WORDS=(CPU GPU RAM DRAM PCB FAQ NATO UN USA ASAP EU HTML TCP/IP URL NASA IBM)
cat >"$WORK/capture-page.txt" <<'PAGE'
The CPU, the GPU and the RAM (DRAM) sit on one PCB; see the FAQ.
NATO met the UN in the USA: ASAP, said the EU!
Send HTML over TCP/IP to the URL "NASA".
中文说明见IBM。
PAGE
{
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>capture-page.txt</title>'
    echo '<style>body{font:16px sans-serif;margin:20px}</style></head><body>'
    sed 's/$/<br>/' "$WORK/capture-page.txt"
    echo '</body></html>'
} >"$WORK/capture-page.html"
PAGE_TXT="$WORK/capture-page.txt"

# name|package|command (PAGE_TXT and WORK expanded when run)
APPS=(
    'mousepad|mousepad|mousepad "$PAGE_TXT"'
    'gedit|gedit|gedit "$PAGE_TXT"'
    'gnome-text-editor|gnome-text-editor|gsettings set org.gnome.TextEditor spellcheck false; gnome-text-editor "$PAGE_TXT"'
    'featherpad|featherpad|featherpad "$PAGE_TXT"'
    'qterminal|qterminal|qterminal -e less "$PAGE_TXT"'
    'xterm|xterm|xterm -fa "DejaVu Sans Mono" -fs 11 -T capture-page.txt -e less "$PAGE_TXT"'
    'firefox-esr|firefox-esr|firefox-esr --new-instance --profile "$WORK/firefox" "file://$WORK/capture-page.html"'
    'chromium|chromium|chromium --user-data-dir="$WORK/chromium" --no-first-run --no-default-browser-check $( ((EUID)) || echo --no-sandbox) "file://$WORK/capture-page.html"'
    'libreoffice-writer|libreoffice-writer|libreoffice -env:UserInstallation="file://$WORK/libreoffice" --norestore --writer "$PAGE_TXT"'
)

# CPU time (clock ticks) of the program and its reading process so far.
cpu_ticks() {
    local total=0 pid
    for pid in "$QUILLON_PID" $(pgrep -P "$QUILLON_PID" || true); do
        [ -r "/proc/$pid/stat" ] || continue
        total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
    done
    echo "$total"
}
# The program's share of one core over $1 seconds, in percent, while the caller's $2 runs.
cpu_percent_during() {
    local seconds=$1 before after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks)
    "${@:2}"
    after=$(cpu_ticks)
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * t / hz / s}'
}
rest_for() { sleep "$1"; }
wander_over() { # $1 seconds over the rectangle x y w h
    local end=$((SECONDS + $1)) x=$2 y=$3
    while ((SECONDS < end)); do
        x=$((x + 7))
        ((x > $2 + $4)) && x=$2 && y=$((y + 17))
        ((y > $3 + $5)) && y=$3
        xdotool mousemove "$x" "$y"
        sleep 0.02
    done
}

capture_switch() { click_at "$WINDOW" 230 17; }

start_desktop
start_quillon "$(dirname "$(make_dictionary_folder run)")/run" 2>/dev/null
# The bundled dictionary, not the tests' small one.
cp "$ROOT/build/bench/bin/vuv.lxd" "$WORK/run/vuv.lxd"
kill "$QUILLON_PID"
# The program shows its own windows on the bus at once, so that the floating window's lines
# can be read.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_quillon "$WORK/run"
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
wait_for_main_window
xdotool windowmove --sync "$WINDOW" 740 740

printf '| %-20s | %-7s | %-6s | %-14s | %-11s | %s\n' application located right "median to window" "CPU resting" notes
printf '|%s|%s|%s|%s|%s|%s\n' ---------------------- --------- -------- ---------------- ------------- ------
wanted=("$@")
for entry in "${APPS[@]}"; do
    IFS='|' read -r name package command <<<"$entry"
    if ((${#wanted[@]})) && [[ ! " ${wanted[*]} " =~ " $name " ]]; then continue; fi
    if ! dpkg -s "$package" >/dev/null 2>&1; then
        printf '| %-20s | %-7s | %-6s | %-14s | %-11s | %s\n' "$name" - - - - "not installed"
        continue
    fi
    version=$(dpkg-query -W -f '${Version}' "$package")
    mkdir -p "$WORK/firefox"
    [ "${QUILLON_CAPTURE_FIRST:-0}" = 1 ] && capture_switch
    eval "$command" >"$WORK/$name.log" 2>&1 &
    app=$!
    window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name 'capture-page' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        printf '| %-20s | %-7s | %-6s | %-14s | %-11s | %s\n' "$name" - - - - "no window"
        kill "$app" 2>/dev/null || true
        continue
    fi
    xdotool windowactivate --sync "$window" windowsize --sync "$window" 900 520 windowmove --sync "$window" 0 0
    sleep 4 # drawn, and (for the slow starters) settled
    # A first start's tip of the day stands over the text.
    for dialog in $(xdotool search --onlyvisible --name 'Tip of the Day' 2>/dev/null || true); do
        xdotool windowactivate --sync "$dialog" key Escape 2>/dev/null || true
        sleep 1
    done
    # Some applications replace their first window once they have loaded the page.
    window=$(xdotool search --onlyvisible --name 'capture-page' 2>/dev/null | tail -1 || true)
    # Where the window's inside is on the screen (xdotool counts the frame twice).
    read -r wx wy ww wh <<<"$(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}')"
    positions="$("$LOCATE" "$wx" "$wy" "$ww" "$wh" "${WORDS[@]}")"
    [ "${QUILLON_CAPTURE_FIRST:-0}" = 1 ] || capture_switch
    sleep 1
    located=0 right=0 times=()
    for word in "${WORDS[@]}"; do
        read -r _ x y <<<"$(grep -F -- "$word " <<<"$positions" | head -1)"
        if [ "$x" = - ]; then
            echo "   $name: $word not found on the screen to rest on" >&2
            continue
        fi
        move_pointer 1200 60 # away, as a hand moves: the floating window goes
        wait_until 3 floating_hidden || echo "   $name: the floating window stayed" >&2
        start=$(now_ms)
        move_pointer "$x" "$y" 2>/dev/null || xdotool mousemove "$x" "$y"
        if wait_until 3 floating_shown; then
            times+=($(($(now_ms) - start)))
            located=$((located + 1))
            if wait_accessible 2 "【 ${word//\//\\/} 】"; then
                right=$((right + 1))
            else
                echo "   $name: for $word: $(accessible | grep -F '【' | cut -d'|' -f2 | cut -c1-40)" >&2
            fi
        else
            echo "   $name: nothing for $word at $x,$y" >&2
        fi
    done
    resting=$(cpu_percent_during 5 rest_for 5)
    notes="$version"
    if [ "$name" = xterm ]; then
        wandering=$(cpu_percent_during 5 wander_over 5 "$wx" "$wy" 500 60)
        notes="$notes; CPU wandering over its text $wandering %"
    fi
    median=-
    if ((${#times[@]})); then
        median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    fi
    printf '| %-20s | %-7s | %-6s | %-14s | %-11s | %s\n' "$name" "$located/${#WORDS[@]}" \
        "$right/${#WORDS[@]}" "$median ms" "$resting %" "$notes"
    capture_switch
    kill "$app" 2>/dev/null || true
    pkill -P "$app" 2>/dev/null || true
    wait_until 10 bash -c "! xdotool search --onlyvisible --name capture-page >/dev/null 2>&1" || true
done
