#!/usr/bin/env bash
# Runs a test program on an Xvfb display of its own, with its own temporary home folders, and
# removes everything it started, even when the test fails or is interrupted.
#   run_under_xvfb.sh [--dbus-session] PROGRAM [ARGUMENTS...]
# With --dbus-session the program runs in a D-Bus session of its own (dbus-run-session), which
# starts the accessibility bus and its registry on demand, as a desktop session does.
set -euo pipefail

with_session=no
if [ "${1-}" = --dbus-session ]; then
  with_session=yes
  shift
fi

work=$(mktemp -d)
xvfb_pid=

cleanup() {
  local status=$?
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb chooses a free display itself and writes its number once it accepts connections, so
# tests running side by side never race for a display. Without -noreset the server restarts
# whenever its last client leaves, and a test connecting just then finds no server.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^[0-9]' "$work/display" 2>/dev/null; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$(head -n1 "$work/display")"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
unset AT_SPI_BUS_ADDRESS

if [ "$with_session" = yes ]; then
  # The bus daemons and the services they start (the accessibility bus launcher, its registry)
  # write to the session log, and so never hold on to the test's output; the program itself
  # writes to ours (descriptors 3 and 4).
  status=0
  dbus-run-session -- bash -c 'exec "$@" 1>&3 2>&4 3>&- 4>&-' test-program "$@" \
    3>&1 4>&2 >"$work/session.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- D-Bus session log" >&2
    cat "$work/session.log" >&2
  fi
  exit "$status"
else
  # Nothing here may start a session bus of its own that would outlive the test.
  DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
fi
