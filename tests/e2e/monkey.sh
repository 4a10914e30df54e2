#!/usr/bin/env bash
# Soak: the real program driven by long pseudo-random input (monkey_input.py)
# from a fresh data home. Every run must end with status 0 within its time,
# write one trace line per frame in known states, leave a valid save file and
# no sanitizer report. A run that picks QUIT is the intended end: the next run
# goes on with the rest of the same input, over the data the last one left.
# Seeds run side by side; then runs steered into zone play (QUELT_ZONE), the
# flight computer's desktop and its pages, and a minigame (QUELT_MINIGAME),
# a run over an online stand-in that refuses, fails or never answers, and
# one over damaged save and settings files. Besides the known states, the
# zone's, the online layer's and the high-score screen's trace fields must
# stay in their ranges.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$QUELT_GAME_DIR"
frames="${QUELT_MONKEY_FRAMES:-3000}"
seeds="${QUELT_MONKEY_SEEDS:-3}"
# Each run may take its whole input, also on a loaded machine; long soaks
# get more time a run.
run_limit=$((frames / 12 > 270 ? frames / 12 : 270))
known_states=" 0 1 2 7 8 12 14 17 21 37 39 42 43 44 45 46 47 49 52 "
# name:lowest:highest of the trace fields that have a range: the game's,
# zone play's (the enemy bullets within their budget of 30, at most 20
# laser fields, 650 object records), the online layer's and the high-score
# screen's.
field_ranges="musicvolume:0:32768 zone:0:70 lives:0:20 energy:0:100 teleport:0:4 paused:0:1
 travel:0:3 complete:0:60 weapon:0:15 objects:0:650 enemies:0:650 bullets:0:30 liveshots:0:650 livebombs:0:650
 pickups:0:650 fields:0:20 switches:0:650 progress:0:65535 exit:0:23 spawnfails:0:1000000 survivors:0:100000
 online:0:6 uploads:0:2 hsopen:0:1 hsboard:-1:50 hstab:0:1 hscolumn:0:2 hstop:0:3 hsrange:0:5 hsplayer:0:1"

folder() { echo "$1/Halvern Studios/Tarvenix®Quelt"; }
# A small window keeps the software-rendered frames cheap.
small_config() {
  mkdir -p "$(folder "$1")"
  printf '[displaysettings]\nwidth=320\nheight=180\nfullscreen=0\naamode=0\n' > "$(folder "$1")/config.ini"
}

# check_run NAME TRACE STDERR LENGTH: prints the frames the run covered, or
# fails naming what was wrong.
check_run() {
  local name="$1" trace="$2" err="$3" length="$4"
  if grep -q -E 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:' "$err"; then
    echo "$name: sanitizer report" >&2; cat "$err" >&2; return 1
  fi
  local lines
  lines="$(wc -l < "$trace")"
  if ! awk -v n="$lines" -v states="$known_states" -v ranges="$field_ranges" '
      BEGIN { k = split(ranges, r, " "); for (i = 1; i <= k; i++) { split(r[i], f, ":"); lo[f[1]] = f[2]; hi[f[1]] = f[3] } }
      { if ($1 != "frame=" NR) { print "line " NR " is " $1; bad = 1; exit }
        split($2, s, "=")
        if (s[1] != "state" || index(states, " " s[2] " ") == 0) { print "frame " NR ": " $2; bad = 1; exit }
        for (i = 3; i <= NF; i++) {
          eq = index($i, "="); name = substr($i, 1, eq - 1)
          if (!(name in lo)) continue
          v = substr($i, eq + 1) + 0
          if (v < lo[name] || v > hi[name]) { print "frame " NR ": " $i " outside " lo[name] ".." hi[name]; bad = 1; exit } } }
      END { exit bad }' "$trace" >&2; then
    echo "$name: bad trace" >&2; return 1
  fi
  if [ "$lines" -lt $((length - 1)) ] && ! tail -n 1 "$trace" | grep -q 'pressed=73\b'; then
    echo "$name: ended on frame $lines of $length without QUIT" >&2; tail -n 3 "$trace" >&2; return 1
  fi
  echo "$lines"
}

# check_save NAME HOME: the save file, once written, reads back whole.
check_save() {
  local saves user got
  saves="$(folder "$2")/savedata"
  [ -d "$saves" ] || return 0
  for user in $(ls "$saves"); do
    [ -f "$saves/$user/data_0.bin" ] || continue
    got="$(python3 "$QUELT_E2E_DIR/savereader.py" "$saves/$user/data_0.bin" "$user")"
    case "$got" in
      "length=5132 crc=ok "*) ;;
      *) echo "$1: save file: $got" >&2; return 1 ;;
    esac
  done
}

# soak NAME SEED FRAMES HOME START [env...]: the whole input of SEED over as
# many runs as QUIT takes, each steered first to START (monkey_input.py).
soak() {
  local name="$1" seed="$2" total="$3" home="$4" start="$5" from=1 run=0 covered status
  shift 5
  : > "$work/$name.states"
  : > "$work/$name.pages"
  while [ "$from" -lt "$total" ]; do
    run=$((run + 1))
    python3 "$QUELT_E2E_DIR/monkey_input.py" "$seed" "$total" --from "$from" --start "$start" > "$work/$name.in"
    status=0
    env "$@" XDG_DATA_HOME="$home" QUELT_INPUT="$work/$name.in" QUELT_TRACE="$work/$name.trace" \
      timeout "$run_limit" "$QUELT_GAME" 2> "$work/$name.err" > /dev/null || status=$?
    if [ "$status" -ne 0 ]; then
      echo "$name run $run (input from frame $from): exit status $status" >&2
      tail -n 20 "$work/$name.err" >&2; tail -n 3 "$work/$name.trace" >&2 || true
      return 1
    fi
    covered="$(check_run "$name run $run" "$work/$name.trace" "$work/$name.err" $((total - from + 1)))"
    check_save "$name run $run" "$home"
    sed -n 's/^frame=[0-9]* state=\([0-9]*\).*/\1/p' "$work/$name.trace" >> "$work/$name.states"
    sed -n 's/^frame=[0-9]* state=39 .*\bphase=\([0-9]*\).*/\1/p' "$work/$name.trace" >> "$work/$name.pages"
    from=$((from + covered + 1))
  done
  echo "$name: $total frames in $run runs, states $(sort -n -u "$work/$name.states" | tr '\n' ' ')," \
    "desktop pages $(sort -n -u "$work/$name.pages" | tr '\n' ' ')"
}

# reached NAME STATE: the soak NAME spent frames in STATE.
reached() {
  grep -q -x "$2" "$work/$1.states" || { echo "$1: never in state $2" >&2; return 1; }
}

pids=()
for seed in $(seq 1 "$seeds"); do
  small_config "$work/home$seed"
  soak "seed$seed" "$seed" "$frames" "$work/home$seed" title & pids+=($!)
done

# Into the new screens, half the length each, one of each kind for every
# three seeds: zone play (zones 1, 2 and 0 in turn), the desktop, and a
# minigame (space coconuts, invaders from the desktop, snake in turn).
zones=(1 2 0)
games=(43 47d 42)
for i in $(seq 1 $(( seeds / 3 > 0 ? seeds / 3 : 1 ))); do
  n=$((seeds + 10 * i))
  small_config "$work/homezone$i"
  soak "zone$i" "$n" $((frames / 2)) "$work/homezone$i" menu QUELT_ZONE="${zones[$(( (i - 1) % 3 ))]}" & pids+=($!)
  small_config "$work/homedesktop$i"
  soak "desktop$i" $((n + 1)) $((frames / 2)) "$work/homedesktop$i" desktop & pids+=($!)
  small_config "$work/homegame$i"
  soak "minigame$i" $((n + 2)) $((frames / 2)) "$work/homegame$i" menu QUELT_MINIGAME="${games[$(( (i - 1) % 3 ))]}" & pids+=($!)
done

# The online stand-in refusing, failing and never answering.
cat > "$work/online.ini" <<INI
[service]
latency = 3
database = $work/online.sqlite
[failures]
find = refuse
upload = io
download = silent
read_entry = refuse
store = io
achievement = silent
INI
small_config "$work/homeonline"
soak online $((seeds + 1)) $((frames / 2)) "$work/homeonline" title QUELT_ONLINE="$work/online.ini" & pids+=($!)

# A damaged save file and settings files of garbage, huge and negative values.
home="$work/homedamaged"
small_config "$home"
python3 - "$(folder "$home")" <<'PY'
import os, random, sys
folder = sys.argv[1]
rng = random.Random(5)
os.makedirs(os.path.join(folder, "savedata", "70000000000000001"), exist_ok=True)
with open(os.path.join(folder, "savedata", "70000000000000001", "data_0.bin"), "wb") as f:
    f.write(bytes(rng.randrange(256) for _ in range(5132)))
with open(os.path.join(folder, "config.ini"), "wb") as f:
    f.write(b"[displaysettings]\nwidth=-640\nheight=99999999999999999999\n"
            b"fullscreen=7\naamode=-2147483648\n\x00\xff\xfe[[[\n=\n" + bytes(rng.randrange(256) for _ in range(300)))
with open(os.path.join(folder, "config_game.ini"), "wb") as f:
    f.write(b"[keyboard]\nfire=99999999\nboost=-5\nl_up=148\nl_down=2147483648\nback=-2147483649\n"
            b"[mouse]\nfire=77\nbomb=-1000\n[input]\nxpadder=123456789012\n"
            b"[displaysettings]\nwidescreen=-3\n" + bytes(rng.randrange(256) for _ in range(300)))
PY
soak damaged $((seeds + 3)) $((frames / 2)) "$home" title & pids+=($!)

failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
# The steered soaks got where they were sent: zone play (1), the desktop
# and a page of it (39 with a phase other than 0), the minigame's state.
for i in $(seq 1 $(( seeds / 3 > 0 ? seeds / 3 : 1 ))); do
  game="${games[$(( (i - 1) % 3 ))]}"
  reached "zone$i" 1 && reached "desktop$i" 39 && reached "minigame$i" "${game%d}" || failed=1
  grep -q -v -x 0 "$work/desktop$i.pages" || { echo "desktop$i: no page of the desktop opened" >&2; failed=1; }
done
[ "$failed" -eq 0 ] || exit 1
echo ok
