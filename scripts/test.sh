#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: the normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
if [ -f tests/jet/package-lock.json ]; then
  npm ci --prefix tests/jet --no-audit --no-fund --loglevel=error
fi

for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
