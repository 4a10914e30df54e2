# Shared by the end-to-end scripts that read a run's trace: source it after
# setting $work (the run's scratch folder, holding trace.txt).

fail() { echo "$1"; [ -f "$work/trace.txt" ] && cat "$work/trace.txt"; exit 1; }
field() {  # field FRAME NAME
  sed -n "s/^frame=$1 .*\b$2=\(-\?[0-9]*\).*/\1/p" "$work/trace.txt"
}
expect() {  # expect WHAT GOT WANT
  [ "$2" = "$3" ] || fail "$1: got '$2', want '$3'"
}
