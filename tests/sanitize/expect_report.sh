#!/usr/bin/env bash
# expect_report.sh PROGRAM PATTERN: the run must fail and its error output
# must hold PATTERN (a sanitizer's report). Proves a check really fires.
program="$1"
pattern="$2"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
if "$program" 2>"$out" >/dev/null; then
  echo "expected $program to fail, it exited 0" >&2
  cat "$out" >&2
  exit 1
fi
if ! grep -q -- "$pattern" "$out"; then
  echo "expected '$pattern' in the report of $program" >&2
  cat "$out" >&2
  exit 1
fi
echo "reported as expected: $pattern"
