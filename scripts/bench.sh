#!/usr/bin/env bash
# Builds and runs every benchmark in bench/ (each prints its ratio to the
# peer it is measured against).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
shopt -s nullglob
found=0
for b in "$top"/build/bin/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" "$@"
done
[ "$found" = 1 ] || echo "no benchmarks built yet"
