#!/usr/bin/env bash
# Builds the benchmarks, makes a 100,000-row dictionary and measures the look-up on it, with
# mdb-export and a plain byte scan as yardsticks in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench
bin=build/bench/bin
file=build/bench/dictionary-100k.lxd
[ -f "$file" ] || "$bin/quillon-dict" generate --rows 100000 -o "$file" --seed 1
echo "file: $(du -h "$file" | cut -f1)"
echo "resident memory of a look-up right after opening (quillon-dict lookup): $(
  cd "$(dirname "$file")" && /usr/bin/time -f '%M KB' "bin/quillon-dict" lookup --db "$(basename "$file")" CPU 2>&1 >/dev/null)"
# Whole processes, alternated so that both see the same load: opening the dictionary plus one
# look-up, against mdb-export reading the same table.
for _ in $(seq 1 11); do
  a=$(date +%s%N); "$bin/quillon-dict" lookup --db "$file" ZZZZ >/dev/null
  b=$(date +%s%N); mdb-export "$file" slcb >/dev/null
  c=$(date +%s%N); echo "$(( (b - a) / 1000000 )) $(( (c - b) / 1000000 ))"
done > "$file.pairs"
echo "median of 11 runs: quillon-dict lookup $(cut -d' ' -f1 "$file.pairs" | sort -n | sed -n 6p) ms," \
     "mdb-export $(cut -d' ' -f2 "$file.pairs" | sort -n | sed -n 6p) ms"
"$bin/lookup_bench" "$file" "$@"
