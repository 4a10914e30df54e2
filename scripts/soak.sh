#!/usr/bin/env bash
# scripts/soak.sh [frames] [seeds]: the long soak of the real program under
# AddressSanitizer + UBSan with leak detection: pseudo-random input for
# FRAMES frames (default 20000) over SEEDS seeds side by side (default 6),
# plus the failing-online and damaged-files runs of half the length. CI runs
# the same soak short (tests/e2e/monkey.sh, 3000 frames, 3 seeds).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
frames="${1:-20000}"
seeds="${2:-6}"
scripts/setup.sh
scripts/build.sh asan
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
env XDG_DATA_HOME="$home" ALSOFT_DRIVERS=null LP_NUM_THREADS=2 QUELT_HEADLESS=1 \
  QUELT_GAME="$root/build-asan/game/quelt" QUELT_GAME_DIR="$root/build-asan/game" QUELT_E2E_DIR="$root/tests/e2e" \
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0" \
  QUELT_MONKEY_FRAMES="$frames" QUELT_MONKEY_SEEDS="$seeds" \
  bash tests/e2e/monkey.sh
