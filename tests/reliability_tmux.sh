#!/usr/bin/env bash
# The rows of the README's table of bad input that need a real terminal
# (tmux, TERM=xterm-256color): the debug mode of mirva and pexo on terminals
# one row or one column too small end with their message and exit code, and
# pexo on 32 KB of random bytes pages through them, takes keys that mean
# nothing with its message, and quits with 0, with nothing on standard error.
set -u
source "$(dirname "$0")/tmux_support.bash"

printf '\x9d\x9d\x81' >IMAGE.BIN
printf 'MaxAddr = $ff\r\nInputFile = IMAGE.BIN\r\nDebug = on\r\nJmpAddr = 0\r\n' >DEBUG.CFG
python3 -c '
import random, sys
generator = random.Random(15)
sys.stdout.buffer.write(bytes(generator.randrange(256) for _ in range(32768)))' >RANDOM.BIN

# start NAME COLUMNS ROWS COMMAND: COMMAND in a terminal of that size, in a
# directory of its own; its exit code goes to NAME/rc.txt.
start() {
  mkdir -p "$1"
  cp IMAGE.BIN DEBUG.CFG RANDOM.BIN "$1/"
  printf 'cd %q && TERM=xterm-256color %s 2>stderr.txt; echo "rc=$?" >rc.txt; sleep 60\n' \
    "$work/$1" "$4" >"$1/pane.sh"
  tmux -L "$socket" -f /dev/null new-session -d -s "$1" -x "$2" -y "$3" "bash $work/$1/pane.sh"
}
capture() { tmux -L "$socket" capture-pane -p -t "$1"; }
# shows SESSION TEXT: TEXT appears on the screen within five seconds.
shows() {
  for _ in $(seq 1 50); do
    capture "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
keys() { local session=$1; shift; tmux -L "$socket" send-keys -t "$session" "$@"; }

# ended NAME CODE LINE: the run ended with CODE, LINE stands on the screen,
# and standard error stayed empty.
ended() {
  wait_for "$1/rc.txt" rc= || { fail "$1: the run did not end"; return; }
  grep -qx "rc=$2" "$1/rc.txt" || fail "$1: $(cat "$1/rc.txt"), expected $2"
  capture "$1" | grep -qF -- "$3" || fail "$1: not on the screen: $3"$'\n'"$(capture "$1")"
  [ ! -s "$1/stderr.txt" ] || fail "$1: standard error: $(head -5 "$1/stderr.txt")"
}

mirva_small='Der Debuggingmodus benoetigt den 80 x 50 Zeichenmodus! Bitte starten Sie'
start debug_rows 80 49 "$build_dir/mirva DEBUG.CFG"
start debug_columns 79 50 "$build_dir/mirva DEBUG.CFG"
pexo_small='PEXO braucht ein Terminal (Ein- und Ausgabe) mit mindestens 80 x 25 Zeichen.'
start pexo_rows 80 24 "$build_dir/pexo IMAGE.BIN"
start pexo_columns 79 25 "$build_dir/pexo IMAGE.BIN"
ended debug_rows 9 "$mirva_small"
ended debug_columns 9 "$mirva_small"
ended pexo_rows 1 "$pexo_small"
ended pexo_columns 1 "$pexo_small"

# Random bytes from $0000 to $7fff: page both windows on past the end of the
# space, then keys and a command that mean nothing.
start pexo_random 80 25 "$build_dir/pexo RANDOM.BIN 0 0"
shows pexo_random 'Speicher von $0 bis $7FFF geladen' ||
  fail "pexo_random: no loaded range: $(capture pexo_random)"
for key in NPage S-NPage Up Down S-Up PPage; do keys pexo_random "$key"; done
keys pexo_random -l 'u 7ff8'
keys pexo_random Enter
shows pexo_random 'mit b kann nach $' || fail "pexo_random: u 7ff8: $(capture pexo_random)"
capture pexo_random | sed -n 2p | grep -q '^7ff8 : ' || fail "pexo_random: u 7ff8: $(capture pexo_random)"
keys pexo_random -l 'd 7ff8'
keys pexo_random Enter
keys pexo_random Enter NPage S-NPage F9
shows pexo_random 'unbelegte Tastenkombination' ||
  fail "pexo_random: F9 gives no message: $(capture pexo_random)"
keys pexo_random -l 'zz'
keys pexo_random Enter
shows pexo_random 'unbekannter Befehl: zz' ||
  fail "pexo_random: an unknown command gives no message: $(capture pexo_random)"
keys pexo_random q Enter
ended pexo_random 0 'Auf Wiedersehen!'

[ "$failures" -eq 0 ] || exit 1
echo "reliability_tmux: terminals too small and random bytes in pexo"
