#!/usr/bin/env bash
# Makes the Debian package quillon_VERSION_ARCH.deb from a build (the `default` preset unless
# told otherwise): the programs, the reader, both outside libraries, the bundled dictionary, the
# help, the icon and the desktop entry under /usr, with the run-time dependencies that
# dpkg-shlibdeps computes from the programs and libraries.
#
# usage: scripts/make-deb.sh [OUTPUT_FOLDER]     (default: build/deb)
#   QUILLON_BUILD   the build folder to package (default build/default, built first)
# Prints the path of the package made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build/deb}" && cd "${1:-$root/build/deb}" && pwd)"
build="${QUILLON_BUILD:-$root/build/default}"
if [ -z "${QUILLON_BUILD:-}" ]; then
  cmake --preset default -S "$root" >/dev/null
  cmake --build --preset default >/dev/null
fi

version=$(sed -n 's/^project(Quillon VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
arch=$(dpkg --print-architecture)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/quillon"

DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
gzip -9n "$stage"/usr/share/man/man1/*.1

doc="$stage/usr/share/doc/quillon"
mkdir -p "$doc"
cat >"$doc/copyright" <<'TEXT'
Quillon: looks up English abbreviations, with a Chinese user interface.

Copyright 2026 the Quillon developers. All rights reserved.

The bundled dictionary (/usr/share/quillon/vuv.lxd) was written for Quillon by the same
developers; the full forms name their owners' own terms.
TEXT
{
  echo "quillon ($version) unstable; urgency=medium"
  echo
  echo "  * Quillon $version."
  echo
  echo " -- Quillon developers <quillon@example.org>  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}")"
} | gzip -9n >"$doc/changelog.gz"

# The dependencies of every program and library in the package. The outside libraries are
# the package's own, found beside the program.
mkdir -p "$work/debian"
printf 'Source: quillon\n\nPackage: quillon\nArchitecture: any\n' >"$work/debian/control"
mapfile -t elves < <(find "$stage" -type f -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; -print)
shlibs=$(cd "$work" && dpkg-shlibdeps -O -l"$stage/usr/lib/quillon" "${elves[@]}" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')

mkdir -p "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: quillon
Version: $version
Architecture: $arch
Maintainer: Quillon developers <quillon@example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $shlibs, fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei
Recommends: libtesseract5, tesseract-ocr-eng, tesseract-ocr-chi-sim, at-spi2-core, xdg-utils, qt6-translations-l10n, wl-clipboard
Suggests: xchm
Section: text
Priority: optional
Homepage: https://quillon.example.org/
Description: look up English abbreviations, with a Chinese user interface
 Quillon is a small look-up tool for English abbreviations. Type an
 abbreviation into its one-line bar, or rest the mouse pointer on a word in
 another application, and it shows for each of up to nine meanings the English
 full form, the Chinese explanation and the field. It lives in the
 notification area.
 .
 The bundled dictionary holds more than 10,000 abbreviations. Words under the
 pointer are read through the desktop's accessibility interface, or off the
 screen with Tesseract where the application exposes no text.
CONTROL
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"

package="$out/quillon_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
