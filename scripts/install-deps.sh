#!/usr/bin/env bash
# Installs the Debian packages Quillon needs to build and run, and with --tests also those its
# tests drive (an X server, window managers, trays, a Wayland compositor, applications to read
# words in). Safe to run again.
# usage: scripts/install-deps.sh [--tests]
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev libglib2.0-dev mdbtools mdbtools-dev libsqlite3-dev libjpeg62-turbo-dev
  libx11-dev libxi-dev libatspi2.0-dev libxcb1-dev libxcb-xinput-dev libdbus-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fp-utils-3.2.2
  # run: the fonts, Qt's own words in Chinese, the desktop's opener, a viewer for the help,
  # Tesseract with its English and Chinese data to read words off the screen where no text is
  # exposed, wl-paste to follow the selection in Wayland sessions, and the session and
  # accessibility buses (dbus-run-session is also what the build's tests are set up with)
  fonts-noto-cjk qt6-translations-l10n xdg-utils xchm libtesseract5 tesseract-ocr-eng
  tesseract-ocr-chi-sim wl-clipboard dbus at-spi2-core
)
tests=(
  xvfb xauth openbox trayer xdotool xautomation x11-utils x11-apps
  dbus-x11 python3-gi gir1.2-gtk-3.0 gir1.2-atspi-2.0 imagemagick
  xterm fonts-dejavu-core python3-pyqt5 gir1.2-gtk-4.0 lintian xfce4-panel
  sway xwayland wtype qtwayland5 waybar grim
)
if [ "${1:-}" = --tests ]; then
  packages+=("${tests[@]}")
  # The machine image may bring its own Node.js, which conflicts with Debian's npm package.
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
