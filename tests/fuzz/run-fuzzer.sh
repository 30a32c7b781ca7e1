#!/bin/sh
# Runs one libFuzzer target for a short time over its corpus, as a test:
#   run-fuzzer.sh FUZZER SECONDS ARTIFACT_DIR CORPUS_DIR...
# New inputs go to a temporary folder, so the corpus in the tree stays as it
# is; an input that crashes (or leaks, or runs over its time) is written to
# ARTIFACT_DIR and fails the test.
set -eu
fuzzer=$1
seconds=$2
artifacts=$3
shift 3
if [ ! -x "$fuzzer" ]; then
  echo "run-fuzzer: no fuzz target at $fuzzer" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
# LeakSanitizer stops the process under a sandbox that forbids ptrace (some
# CI runners): then the run goes on without leak checks rather than failing
# for a reason that has nothing to do with the code.
if ! "$fuzzer" -runs=0 "$work" >"$work.probe" 2>&1 && grep -q 'LeakSanitizer has encountered a fatal error' "$work.probe"; then
  echo "run-fuzzer: LeakSanitizer cannot run here; leak checks are off" >&2
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export ASAN_OPTIONS
fi
rm -f "$work.probe"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work" "$@"
