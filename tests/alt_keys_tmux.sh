#!/usr/bin/env bash
# ALT with a key in a real terminal at 80 x 25 (tmux, TERM=xterm-256color):
# the terminal sends ESC and the key at once, and mirva's question for a
# default file ("mirva NEU.CFG") takes neither as an answer: ALT+J and
# ALT+RETURN are passed over, the question waits on, and "n"
# then answers it; nothing is written and the run ends with 0. (pexo's ALT
# keys are in pexo_tmux.sh, those of the debug mode in debug_tmux.sh.)
set -u
source "$(dirname "$0")/tmux_support.bash"

cat >pane.sh <<SCRIPT
cd "$work"
TERM=xterm-256color "$build_dir/mirva" NEU.CFG
echo "rc=\$?" >rc.txt
sleep 60
SCRIPT
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash $work/pane.sh"
screen() { tmux -L "$socket" capture-pane -p; }

wait_until 'screen | grep -q "\[J/N\] *$"' || fail "no question for a default file: $(screen)"
tmux -L "$socket" send-keys M-j
tmux -L "$socket" send-keys M-Enter
sleep 0.3
screen | grep -q "\[J/N\] *$" || fail "ALT+J or ALT+RETURN answered the question: $(screen)"
[ ! -e rc.txt ] || fail "the run ended: $(cat rc.txt)"
tmux -L "$socket" send-keys n
wait_for rc.txt rc= || fail "the run did not end after n"
[ "$(cat rc.txt)" = rc=0 ] || fail "exit code: $(cat rc.txt)"
screen | grep -q "\[J/N\] Nein!$" || fail "n did not answer no: $(screen)"
[ ! -e NEU.CFG ] || fail "a configuration file was written"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
