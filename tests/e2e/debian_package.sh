#!/usr/bin/env bash
# The Debian package: made from the build, lintian finds no error in it, and unpacked into a
# scratch root it works as installed: the dictionary tool looks a word up in the bundled
# dictionary, and the menu entry's command, started in the entry's folder, opens the window
# without a warning, looks a word up, and reads words under the pointer both ways (through the
# accessibility bus in GTK, off the screen in xterm).
# usage: debian_package.sh BIN_FOLDER SOURCE_FOLDER BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
SOURCE="$2"
BUILD="$3"

command -v lintian >/dev/null || fail "lintian is needed (scripts/install-deps.sh)"
package="$(QUILLON_BUILD="$BUILD" "$SOURCE/scripts/make-deb.sh" "$WORK/deb")"
[[ "$(basename "$package")" =~ ^quillon_[0-9.]+_[a-z0-9]+\.deb$ ]] || fail "package named $package"
dpkg-deb -f "$package" Depends | grep -q 'libqt6widgets6' || fail "no Qt in Depends: $(dpkg-deb -f "$package" Depends)"
lintian --fail-on error "$package" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"
grep '^E:' "$WORK/lintian.log" && fail "lintian reports errors"

installed="$WORK/root"
dpkg-deb -x "$package" "$installed"
for file in usr/bin/quillon usr/bin/quillon-dict usr/share/quillon/vuv.lxd \
    usr/share/applications/quillon.desktop usr/share/icons/hicolor/48x48/apps/quillon.png \
    usr/share/quillon/help/index.html usr/share/doc/quillon/copyright; do
    [ -e "$installed/$file" ] || fail "the package has no /$file"
done

"$installed/usr/bin/quillon-dict" lookup --db "$installed/usr/share/quillon/vuv.lxd" NATO \
    >"$WORK/lookup.txt" || fail "quillon-dict lookup: $(cat "$WORK/lookup.txt")"
grep -q '北大西洋公约组织' "$WORK/lookup.txt" || fail "NATO looked up: $(cat "$WORK/lookup.txt")"

# The menu entry, with the scratch root in place of /.
entry="$installed/usr/share/applications/quillon.desktop"
command="$(sed -n 's/^Exec=//p' "$entry")"
folder="$(sed -n 's/^Path=//p' "$entry")"
[ -x "$installed$command" ] && [ -f "$installed$folder/vuv.lxd" ] ||
    fail "the menu entry runs '$command' in '$folder'"

start_desktop
start_tray
(cd "$installed$folder" && exec "$installed$command") >>"$WORK/quillon.log" 2>&1 &
QUILLON_PID=$!
STARTED+=("$QUILLON_PID")
wait_for_main_window
sleep 1
# No warning box: the installed program found its reader and its capture library.
expect_equal "$(visible_windows)" "$WINDOW" "windows of the installed program"

xdotool type --delay 20 "CPU"
xdotool key Return
wait_until 5 bash -c "[ \"\$(xdotool getwindowname $WINDOW)\" = 'Quillon——查找完毕' ]" ||
    fail "caption after CPU: $(window_name "$WINDOW")"

xdotool windowmove --sync "$WINDOW" 700 600
click_at "$WINDOW" 230 17
wait_accessible 10 '^check box\|鼠标取词\|.*checked' || fail "the capture check box did not check"
for script in gtk_text_window.py xterm_text_window.py; do
    start_text_window "Burn the CD now" "label" "$script"
    read -r x y <<<"$(char_position view 9)"
    move_pointer "$x" "$y"
    wait_accessible 5 '【 CD 】\\n ① compact disc' ||
        fail "$script: $(accessible | grep -F '【' || echo 'no floating window')"
    kill "$TEXT_WINDOW_PID"
    wait_until 5 bash -c "! xdotool search --onlyvisible --name '^capture test$' >/dev/null" ||
        fail "$script: its window did not go"
done
echo "debian package: ok"
