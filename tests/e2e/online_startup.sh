#!/usr/bin/env bash
# The game starts with a configured online user and language, and its
# start-up fails with exit status 1 when the online service's start or the
# stats request is set to fail, or when QUELT_ONLINE names no readable file.
set -u
work="$(mktemp -d /tmp/quelt_e2e_online_XXXXXX)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home"
failed=0

run_with() {  # expected-status label ini-text
  local want="$1" label="$2"
  printf '%b' "$3" > "$work/online.ini"
  QUELT_ONLINE="$work/online.ini" QUELT_FRAMES=3 "$QUELT_GAME" > "$work/out.txt" 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $label: exit status $got, expected $want"; cat "$work/out.txt"; failed=1
  fi
}

base="[user]\nid = 5550001\npersona = Tester\nlanguage = French\n[service]\ndatabase = $work/store.sqlite\n"
run_with 0 "configured user" "$base"
run_with 1 "service start fails" "$base[failures]\nstart = refuse\n"
run_with 1 "stats request refused" "$base[failures]\nstats = refuse\n"
run_with 1 "malformed settings" "$base[user]\nunknown_key = 1\n"

QUELT_ONLINE="$work/does-not-exist.ini" QUELT_FRAMES=1 "$QUELT_GAME" > /dev/null 2>&1
[ $? -eq 1 ] || { echo "FAIL: a missing QUELT_ONLINE file must fail start-up"; failed=1; }

[ -s "$work/store.sqlite" ] || { echo "FAIL: the configured store was not made"; failed=1; }
exit $failed
