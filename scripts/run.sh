#!/usr/bin/env bash
# Sets up a fresh machine, builds Quillon with its bundled dictionary and runs it there.
# Any arguments go to the dictionary tool, e.g. `scripts/run.sh lookup CPU`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
cd build/default/bin
if [ $# -eq 0 ]; then
  set -- dump vuv.lxd
fi
exec ./quillon-dict "$@"
