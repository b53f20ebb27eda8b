#!/usr/bin/env bash
# "mirva ?" in a real terminal (tmux, 80 x 25, TERM=xterm-256color): the banner
# in grey on blue with the block characters as UTF-8, each banner line one
# whole row, the help text after it, exit code 0, and the terminal left as it
# was found (line mode, colours, cursor, scroll region, no alternate screen).
set -u
source "$(dirname "$0")/tmux_support.bash"

cat >"$work/pane.sh" <<SCRIPT
cd "$work"
stty -g >stty.before
TERM=xterm-256color "$build_dir/mirva" ?
echo "rc=\$?" >rc.txt
stty -g >stty.after
echo after-the-run
sleep 60
SCRIPT
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash $work/pane.sh"
wait_until '[ -s "$work/rc.txt" ] && tmux -L "$socket" capture-pane -p | grep -q after-the-run'
tmux -L "$socket" capture-pane -p >"$work/plain.txt"
tmux -L "$socket" capture-pane -p -e >"$work/escaped.txt"
state=$(tmux -L "$socket" display -p '#{cursor_flag} #{alternate_on} #{scroll_region_upper} #{scroll_region_lower}')

[ "$(cat "$work/rc.txt" 2>/dev/null)" = "rc=0" ] || fail "exit code: $(cat "$work/rc.txt" 2>/dev/null)"
cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal modes changed"
[ "$state" = "1 0 0 24" ] || fail "cursor/alternate screen/scroll region: $state, expected 1 0 0 24"

# Row 1 is the empty first line, rows 2 to 6 the banner, row 7 empty.
mapfile -t rows <"$work/plain.txt"
[ -z "${rows[0]}" ] || fail "row 1 not empty: ${rows[0]}"
texts=("Version 0.1999.1111.2253" "based in parts upon PEXO.EXE" "Version 0.1999.0806.1337"
       "────────────────────────────")
for i in 1 2 3 4 5; do
  row=${rows[$i]}
  [ "${#row}" -eq 80 ] || fail "banner row $i has ${#row} columns"
  [ "${row:0:3}" = "▓▒░" ] || fail "banner row $i starts with '${row:0:3}'"
  [ "${row:77:3}" = "░▒▓" ] || fail "banner row $i ends with '${row:77:3}'"
  letters=${row:3:43}
  [ -z "${letters//[█▀▄ ]/}" ] || fail "banner row $i has other characters than blocks: $letters"
  [[ "$letters" == *█* ]] || fail "banner row $i has no block letters"
  if [ "$i" -le 4 ]; then
    [[ "${row:46:31}" == "${texts[$((i - 1))]}"* ]] || fail "banner row $i text: ${row:46:31}"
  fi
done
[ -z "${rows[6]}" ] || fail "row 7 not empty: ${rows[6]}"
[ "${rows[7]}" = "MIRVA (\"Intelligenter Disassembler fuer eine 6805'er CPU\") dient dazu ein" ] ||
  fail "help text does not follow: ${rows[7]}"
[ "${rows[16]}" = "Wobei KONFIGURATIONSDATEI der Pfad und Name der vom Disassembler zu benutzenden" ] ||
  fail "help row 10: ${rows[16]}"
[ "${rows[21]}" = "after-the-run" ] || fail "the shell does not go on below the help: ${rows[21]}"

# Colours: grey (37) on blue (44) from the first banner row on (capture-pane
# writes only the changes), grey on black (40) for the help, and the
# terminal's own colours again for the shell.
mapfile -t escaped <"$work/escaped.txt"
[[ "${escaped[1]}" == $'\e[37m\e[44m'* ]] || fail "banner not grey on blue: $(cat -v <<<"${escaped[1]}")"
for i in 2 3 4 5; do
  [[ "${escaped[$i]}" != *$'\e['* ]] || fail "colour changes inside the banner row $((i + 1))"
done
[[ "${escaped[7]}" == $'\e[40m'* ]] || fail "help not on black: $(cat -v <<<"${escaped[7]}")"
[[ "${escaped[21]}" == $'\e[39m\e[49m'* || "${escaped[21]}" == $'\e[0m'* ]] ||
  fail "shell output not in the terminal's colours: $(cat -v <<<"${escaped[21]}")"

if [ "$failures" -ne 0 ]; then
  echo "--- screen ---"
  cat "$work/plain.txt"
  echo "--- with colours ---"
  cat -v "$work/escaped.txt" | head -10
  exit 1
fi
echo "ok"
