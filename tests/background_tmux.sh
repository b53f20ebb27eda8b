#!/usr/bin/env bash
# Started in the background of an interactive shell (job control on), a run
# is never stopped for touching the terminal: with its output in a file and
# with its output on the terminal it runs to its end, writes its listing and
# ends with 0, and the terminal's modes are as before.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/tmux_support.bash"

cp "$source_dir/demo/DEMO.BIN" .
for name in file terminal; do
  sed -e 's/^InputFile .*/InputFile    = DEMO.BIN/' -e "s/^OutputFile .*/OutputFile   = $name.out/" \
    "$source_dir/demo/DEMO.CFG" >"$name.cfg"
done

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "cd '$work' && PS1='$ ' TERM=xterm-256color bash --norc --noprofile -i"
send() { tmux -L "$socket" send-keys "$1" Enter; }
send 'stty -g >stty.before'
send "\"$build_dir/mirva\" file.cfg >file.console & wait \$!; echo rc=\$? >file.rc"
wait_for file.rc rc= || fail "the run with its output in a file did not end"
send "\"$build_dir/mirva\" terminal.cfg & wait \$!; echo rc=\$? >terminal.rc"
wait_for terminal.rc rc= || fail "the run with its output on the terminal did not end"
send 'stty -g >stty.after'
wait_for stty.after . || true

for name in file terminal; do
  grep -qx 'rc=0' "$name.rc" 2>/dev/null || fail "$name: $(cat "$name.rc" 2>/dev/null)"
  [ -s "$(echo "$name.out" | tr a-z A-Z)" ] || fail "$name: no listing"
done
grep -q '^Das Ausgabelisting wurde in die Datei FILE.OUT gespeichert. $' file.console ||
  fail "file: no closing message"
cmp -s stty.before stty.after || fail "terminal modes changed"
if [ "$failures" -ne 0 ]; then
  tmux -L "$socket" capture-pane -p
  exit 1
fi
echo "ok"
