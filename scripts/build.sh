#!/usr/bin/env bash
# scripts/build.sh [release|asan|tsan]: configures and builds into build/,
# build-asan/ (AddressSanitizer + UBSan) or build-tsan/ (ThreadSanitizer,
# the tests of the threaded code only).
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
jobs="${QUELT_JOBS:-$(nproc)}"
case "$kind" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan)    dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELT_SANITIZE=ON) ;;
  tsan)    dir=build-tsan; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELT_TSAN=ON) ;;
  *) echo "usage: scripts/build.sh [release|asan|tsan]" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
