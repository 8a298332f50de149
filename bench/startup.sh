#!/usr/bin/env bash
# Start-up of quillon: from launch to its shown window, and its resident memory then, with the
# bundled dictionary, on a private X server with a window manager. Prints each run and the
# medians.
#
# usage: bench/startup.sh [RUNS]
#   QUILLON_BIN     folder of the built programs (default build/default/bin)
#   QUILLON_DICT    the dictionary to start with (default vuv.lxd in that folder)
set -euo pipefail
# The program sets up word capture as it starts, which reaches the accessibility bus through the
# session bus: run in a session of our own, as a desktop does.
if [ -z "${QUILLON_BENCH_SESSION:-}" ]; then
    QUILLON_BENCH_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${QUILLON_BIN:-$here/../build/default/bin}" && pwd)"
dictionary="${QUILLON_DICT:-$bin/vuv.lxd}"
runs="${1:-15}"
[ -x "$bin/quillon" ] || { echo "no quillon in $bin: build it first" >&2; exit 1; }
[ -f "$dictionary" ] || { echo "no dictionary $dictionary: build the target dictionary" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/startup_probe" "$here/startup_probe.c" -lX11

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
read -r number <"$work/display"
export DISPLAY=":$number"
mkdir -m 700 "$work/runtime" "$work/config" "$work/cache" "$work/run"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
# The accessibility bus, started on demand, belongs to this display and these folders.
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The program looks for its dictionary in the folder it starts in.
cp "$dictionary" "$work/run/vuv.lxd"
cd "$work/run"
# Warms the file cache, and starts the accessibility bus as a desktop session has it running.
"$work/startup_probe" quillon "$bin/quillon" >/dev/null
: >"$work/results"
for ((i = 1; i <= runs; i++)); do
    result="$("$work/startup_probe" quillon "$bin/quillon")"
    read -r ms kb settled <<<"$result"
    echo "run $i: $ms ms, $kb kB resident when shown, $settled kB a second later"
    echo "$result" >>"$work/results"
done
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
ms="$(cut -d' ' -f1 "$work/results" | median)"
kb="$(cut -d' ' -f2 "$work/results" | median)"
settled="$(cut -d' ' -f3 "$work/results" | median)"
awk -v ms="$ms" -v kb="$kb" -v settled="$settled" 'BEGIN {
    printf "median: %.0f ms to the shown window, %.1f MB resident then, %.1f MB a second later\n",
        ms, kb / 1024, settled / 1024 }'
