#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: a Release build
# and an AddressSanitizer + UBSan build with leak detection (memory manager on
# the system allocator); then the tests of the threaded code in a
# ThreadSanitizer build, and a short run of every file-parser fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="${QUELT_JOBS:-$(nproc)}"

# Several checkouts may share one machine: at most QUELT_TEST_SLOTS runs (default
# 2) build and test at once; the others wait here for a free slot.
slots="${QUELT_TEST_SLOTS:-2}"
waited=0
while :; do
  for i in $(seq 1 "$slots"); do
    exec {slot}>"/tmp/quelt-test-slot.$i"
    if flock -n "$slot"; then break 2; fi
    exec {slot}>&-
  done
  [ "$waited" = 0 ] && echo "=== waiting for a free test slot ===" && waited=1
  sleep 5
done
for kind in release asan tsan; do
  echo "=== $kind build ==="
  scripts/build.sh "$kind"
  dir=build; [ "$kind" = asan ] && dir=build-asan; [ "$kind" = tsan ] && dir=build-tsan
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
done
echo "=== fuzz ==="
scripts/fuzz.sh 5
