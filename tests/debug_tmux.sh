#!/usr/bin/env bash
# A debug run of the demo in a real terminal (tmux, 80 x 50,
# TERM=xterm-256color): the first status is not saved ("n"), the screen
# splits into the trace area (rows 1 to 15, the terminal's scroll region),
# the separator and the status area; SPACE steps one instruction at a time
# and the status area shows each new instruction as code at once; BACKSPACE
# runs on with display until the breakpoint stops it; ESC runs silently to
# the end of the analysis; the second status is not saved either. ALT+A
# steps once as any other key, ALT+J is no answer to the offers. A terminal
# shrunk below 80 x 50 in the single step shows one line until it grows, then
# the screen as it was. The run
# ends with 0, the shell goes on below the status area, and the terminal is
# left as it was found (line mode, visible cursor, the whole screen scrolling,
# its own colours).
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/tmux_support.bash"

cp "$source_dir/demo/DEMO.BIN" .
sed -e 's/^InputFile .*/InputFile    = DEMO.BIN/' -e 's/^OutputFile .*/OutputFile   = DEMO.OUT/' \
  -e 's/^Debug .*/Debug        = on/' -e 's/^Breakpoint .*/Breakpoint   = $0420/' \
  "$source_dir/demo/DEMO.CFG" >debug.cfg
grep -q '^Debug *= on' debug.cfg && grep -q '^Breakpoint *= \$0420' debug.cfg ||
  fail "the demo configuration has no Debug or Breakpoint line to change"

cat >pane.sh <<SCRIPT
cd "$work"
stty -g >stty.before
TERM=xterm-256color "$build_dir/mirva" debug.cfg
echo "rc=\$?" >rc.txt
stty -g >stty.after
echo after-the-run
sleep 60
SCRIPT
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 50 "bash $work/pane.sh"

screen() { tmux -L "$socket" capture-pane -p; }
row() { screen | sed -n "${1}p"; }  # row $1 (from 1)
# The address of the last instruction line in the trace area.
last_instruction() { screen | sed -n '1,15p' | grep -E '^[0-9a-f]{4} : ' | tail -1 | cut -c1-4; }
# The CODE row of the status area: whether its list covers the address $1.
code_covers() {
  local list item first last address=$((16#$1))
  list=$(screen | sed -n '17,50p' | grep '^CODE     : ' | cut -c12-)
  IFS=, read -ra items <<<"$list"
  for item in "${items[@]}"; do
    item=${item//\$/}
    first=$((16#${item%-*}))
    last=$((16#${item#*-}))
    [ "$address" -ge "$first" ] && [ "$address" -le "$last" ] && return 0
  done
  return 1
}

wait_until 'screen | grep -q "\[J/N\] *$"' || fail "no first offer"
tmux -L "$socket" send-keys M-j  # ALT+J (ESC j) is no answer: the question waits on
sleep 0.3
screen | grep -q "\[J/N\] *$" || fail "ALT+J answered the first offer: $(screen | grep 'J/N')"
tmux -L "$socket" send-keys n
wait_until '[ "$(last_instruction)" = 0150 ]' || fail "the first instruction is not shown"
[ "$(row 16)" = "$(printf '─%.0s' $(seq 80))" ] || fail "row 16 is not the separator: $(row 16)"
[ "$(row 17)" = "STACK    : \$05fa \$0420 \$041e \$041a \$0419 \$0414 \$0100 \$07f4 \$07f1 \$07f0 \$07f8" ] ||
  fail "row 17: $(row 17)"
code_covers 0150 || fail "the status area does not show \$0150 as code"
region=$(tmux -L "$socket" display -p '#{scroll_region_upper} #{scroll_region_lower}')
[ "$region" = "0 14" ] || fail "the scroll region is not rows 1 to 15: $region"

previous=0150
for step in 1 2 3; do
  # ALT+A (ESC a) is one step as any other key, not ESC and then an a.
  if [ "$step" = 2 ]; then tmux -L "$socket" send-keys M-a; else tmux -L "$socket" send-keys Space; fi
  wait_until '[ "$(last_instruction)" != "$previous" ]' || fail "SPACE $step: no next instruction"
  current=$(last_instruction)
  code_covers "$current" || fail "SPACE $step: \$$current not shown as code in the status area"
  previous=$current
done
[ "$previous" = 05fc ] || fail "after three steps the instruction is $previous, not 05fc"

# The terminal made smaller than 80 x 50: one line in its middle until it is
# large enough again, keys passed over meanwhile; then the screen as it was.
before_resize=$(screen)
tmux -L "$socket" resize-window -x 80 -y 25
too_small="$(printf '%17s' '')Das Terminal ist kleiner als 80 x 50 Zeichen."
wait_until '[ "$(screen | sed -n 13p | sed "s/ *$//")" = "$too_small" ]' ||
  fail "80 x 25: no line in the middle: $(screen)"
[ "$(screen | grep -c .)" = 1 ] || fail "80 x 25: more than the line: $(screen)"
tmux -L "$socket" send-keys Space
tmux -L "$socket" resize-window -x 70 -y 50
wait_until '[ "$(screen | sed -n 25p | sed "s/ *$//")" = "$(printf "%12s" "")Das Terminal ist kleiner als 80 x 50 Zeichen." ]' ||
  fail "70 x 50: no line in the middle: $(screen)"
tmux -L "$socket" resize-window -x 80 -y 50
wait_until '[ "$(screen)" = "$before_resize" ]' || {
  fail "80 x 50 again: the screen is not as it was"
  diff <(echo "$before_resize") <(screen) | head -20
}

tmux -L "$socket" send-keys BSpace
wait_until '[ "$(last_instruction)" = 0420 ]' || fail "BACKSPACE did not run on to the breakpoint \$0420"
sleep 0.3
[ "$(last_instruction)" = 0420 ] || fail "the run did not stop at the breakpoint: $(last_instruction)"
code_covers 0420 || fail "the status area does not show the breakpoint \$0420 as code"

tmux -L "$socket" send-keys Escape
wait_until 'screen | grep -q "^Ende der Programmanalyse.$"' || fail "ESC did not run to the end"
wait_until 'screen | grep -q "\[J/N\] *$"' || fail "no second offer"
screen | sed -n '1,15p' | grep -qE '^07f8 : ' && fail "instructions shown after ESC"
tmux -L "$socket" send-keys M-Enter
sleep 0.3
screen | grep -q "\[J/N\] *$" || fail "ALT+RETURN answered the second offer"
tmux -L "$socket" send-keys n
wait_for rc.txt rc= || fail "the run did not end"
wait_until 'screen | grep -q "^after-the-run$"' || fail "the shell did not go on"
sleep 0.2
screen >plain.txt
tmux -L "$socket" capture-pane -p -e >escaped.txt
state=$(tmux -L "$socket" display -p '#{cursor_flag} #{alternate_on} #{scroll_region_upper} #{scroll_region_lower}')

[ "$(cat rc.txt)" = rc=0 ] || fail "exit code: $(cat rc.txt)"
cmp -s stty.before stty.after || fail "terminal modes changed"
[ "$state" = "1 0 0 49" ] || fail "cursor/alternate screen/scroll region: $state, expected 1 0 0 49"
# The steps 3 to 5 scrolled in the trace area; the separator and the status
# area stand above the shell's output.
grep -q '^Schritt 5: Ausgabelisting generieren$' plain.txt || fail "no step 5 in the trace area"
separator=$(grep -n '^─\{80\}$' plain.txt | cut -d: -f1)
last_status=$(grep -n '^JSRPROC  : ' plain.txt | cut -d: -f1)
shell=$(grep -n '^after-the-run$' plain.txt | cut -d: -f1)
[ -n "$separator" ] && [ -n "$last_status" ] && [ -n "$shell" ] &&
  [ "$separator" -lt "$last_status" ] && [ "$last_status" -lt "$shell" ] ||
  fail "separator, status and shell output not in this order: ${separator:-none} ${last_status:-none} ${shell:-none}"
after=$(sed -n "${shell:-1}p" escaped.txt)
[[ "$after" != *$'\e['[0-9]* || "$after" == $'\e[39m\e[49m'* || "$after" == $'\e[0m'* ]] ||
  fail "shell output not in the terminal's colours: $(cat -v <<<"$after")"

if [ "$failures" -ne 0 ]; then
  echo "--- screen ---"
  cat plain.txt 2>/dev/null || screen
  exit 1
fi
echo "ok"
