# Shared by the end-to-end scripts of the high-score screen: a seeded store
# of demo players, one folder per run with its own copy of the store, and
# trace readers. Source it after setting $work.

# The store with the demo players and its settings (25 friends).
seed_store() {
  "$QUELT_GAME_DIR/../tools/quelt_onlineseed" --db "$work/base.sqlite" --ini "$work/base.ini" > /dev/null ||
    { echo "FAIL: seeding the store"; exit 1; }
}

# new_run NAME EXTRA-INI: a run folder whose settings add EXTRA-INI (printf
# escapes) to the seeded ones and name the run's own copy of the store. A
# small window keeps the software-rendered frames cheap (below 1280 pixels
# wide the frame is drawn at its standard size).
new_run() {
  local folder="$work/$1/home/Halvern Studios/Tarvenix®Quelt"
  mkdir -p "$folder"
  printf '[displaysettings]\nwidth=320\nheight=180\nfullscreen=0\naamode=0\n' > "$folder/config.ini"
  cp "$work/base.sqlite" "$work/$1/store.sqlite"
  { cat "$work/base.ini"; printf '[service]\ndatabase = %s\n%b' "$work/$1/store.sqlite" "$2"; } > "$work/$1/online.ini"
}

# play NAME FRAMES: runs the game on the run's input script (input.txt);
# the exit status goes to the run's status file.
play() {
  (cd "$QUELT_GAME_DIR" && XDG_DATA_HOME="$work/$1/home" QUELT_ONLINE="$work/$1/online.ini" \
    QUELT_INPUT="$work/$1/input.txt" QUELT_TRACE="$work/$1/trace.txt" QUELT_FRAMES="$2" \
    "$QUELT_GAME" > "$work/$1/out.txt" 2>&1)
  echo $? > "$work/$1/status"
}

# press FRAME KEY: one frame down, released on the next.
press() { printf '%d key:%s 1\n%d key:%s 0\n' "$1" "$2" "$(($1 + 1))" "$2"; }

# The opening of every run: the title, the main menu, HIGH SCORES (frame 40).
open_high_scores() { press 26 RETURN; press 34 D; press 40 RETURN; }

run_fail() { echo "FAIL: $1"; [ -f "$2" ] && tail -5 "$2"; failed=1; }
tfield() {  # tfield TRACE FRAME NAME
  sed -n "s/^frame=$2 .*\b$3=\(-\?[0-9]*\).*/\1/p" "$1"
}
texpect() {  # texpect TRACE WHAT FRAME NAME WANT
  local got
  got="$(tfield "$1" "$3" "$4")"
  [ "$got" = "$5" ] || run_fail "$2: frame $3 $4 is '$got', want '$5'" "$1"
}
# The first frame on which a field has a value (empty when none).
first_frame() {  # first_frame TRACE NAME VALUE
  sed -n "s/^frame=\([0-9]*\) .*\b$2=$3\b.*/\1/p" "$1" | head -1
}
# How many times a field turns to a value.
count_rises() {  # count_rises TRACE NAME VALUE
  sed -n "s/^frame=[0-9]* .*\b$2=\(-\?[0-9]*\).*/\1/p" "$1" |
    awk -v v="$3" '{ if ($1 == v && prev != v) n++; prev = $1 } END { print n + 0 }'
}
