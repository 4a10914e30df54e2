#!/usr/bin/env bash
# scripts/fuzz.sh [seconds-per-target]: builds the libFuzzer targets with
# clang into build-fuzz/ (ASan + UBSan, system allocator) and runs each one
# for the given time (default 10) from its seed corpus in tests/fuzz/corpus/.
# New inputs go to build-fuzz/corpus/<target>/, crashes to
# build-fuzz/artifacts/ (replay one with build-fuzz/fuzz/fuzz_<name> FILE).
# Exits non-zero when any target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${1:-10}"
dir=build-fuzz
jobs="${QUELT_JOBS:-$(nproc)}"

CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELT_SANITIZE=ON -DQUELT_SYSTEM_ALLOCATOR=ON -DQUELT_FUZZ=ON -DQUELT_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/artifacts"
# Scratch files of the targets (the save file, the INI file) go to memory
# when we can: the save path syncs every write.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm/quelt-fuzz-$$; else scratch="$root/$dir/tmp"; fi
mkdir -p "$scratch"
export TMPDIR="$scratch"
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "$dir"/fuzz/fuzz_*; do
  name="$(basename "$target")"
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  work="$root/$dir/corpus/${name#fuzz_}"
  mkdir -p "$work"
  dict=()
  [ -f "$root/tests/fuzz/${name#fuzz_}.dict" ] && dict=(-dict="$root/tests/fuzz/${name#fuzz_}.dict")
  echo "=== $name (${seconds}s) ==="
  # The per-input limit only catches inputs that never finish; it is far
  # above what any input takes even on a loaded machine.
  if ! "$root/$target" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$root/$dir/artifacts/$name-" "${dict[@]}" "$work" "$seeds" 2>"$root/$dir/$name.log"; then
    tail -n 60 "$root/$dir/$name.log"
    failed+=("$name")
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$root/$dir/$name.log" | tail -n 2 || true
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets failed: ${failed[*]} (inputs in $dir/artifacts/)" >&2
  exit 1
fi
