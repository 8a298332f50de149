#!/usr/bin/env bash
# Sets up a fresh machine, builds Quillon with its bundled dictionary and runs it there.
# Without arguments it starts the program's window; any arguments go to the dictionary tool
# instead, e.g. `scripts/run.sh lookup CPU`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
# The program finds its dictionary, vuv.lxd, in the folder it starts in.
cd build/default/bin
if [ $# -eq 0 ]; then
  exec ./quillon
fi
exec ./quillon-dict "$@"
