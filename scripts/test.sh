#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: a Release build
# and an AddressSanitizer + UBSan build (memory manager on the system allocator),
# then gives every file-parser fuzzer a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
for kind in release asan; do
  echo "=== $kind build ==="
  scripts/build.sh "$kind"
  dir=build; [ "$kind" = asan ] && dir=build-asan
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
done
echo "=== fuzz ==="
scripts/fuzz.sh 5
