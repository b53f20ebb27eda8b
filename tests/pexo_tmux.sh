#!/usr/bin/env bash
# "pexo demo/DEMO.BIN" in a real terminal (tmux, TERM=xterm-256color), 80 x 25
# and 80 x 50: every command and every key of the command loop, SHIFT and CTRL
# forms included, ALT keys, the line editor's keys, the help box and both ways
# to quit. After each step the whole screen is compared with the screen worked
# out by hand; at the end the terminal must be as it was (line mode, cursor,
# scroll region, no alternate screen) with "Auf Wiedersehen!" above the
# prompt. The demo as S-records loaded at $101 shows the raw image's screen.
# Numbers behind $ and 0x, F8 and b, the search, the second help page, a
# symbol file on the demo, and the terminal shrunk below 80 x 25 and grown
# again. CTRL+C, SIGTERM and SIGHUP leave a cleared screen with an empty row
# above the prompt; a pexo ended by SIGSEGV leaves the terminal cooked again.
set -u
export LC_ALL=C.UTF-8  # ${#text} and ${text:i:n} count characters
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/tmux_support.bash"

mkdir -p "$work/demo"
cp "$source_dir/demo/DEMO.BIN" "$work/demo/DEMO.BIN"
python3 "$source_dir/tests/image_to_records.py" srec "$work/demo/DEMO.BIN" "$work/demo/DEMO.S19" --origin 0x101

# --- The parts of a screen -------------------------------------------------

repeat() { local text="" i; for ((i = 0; i < $2; i++)); do text+=$1; done; printf '%s' "$text"; }
pad() { local text=$1; while [ "${#text}" -lt "$2" ]; do text+=" "; done; printf '%s' "$text"; }

title="$(repeat ' ' 18)Disassembler für MC6805 V1.0 - DEMO/DEMO.BIN"
status="$(repeat ' ' 29)F1 fuer Hilfe druecken"
separator=$(repeat '─' 80)
loaded='Speicher von $101 bis $900 geladen'

# Zero bytes disassemble as "brset 0,$00" to the next instruction, 3 bytes on.
brset() {  # first address, rows
  local i
  for ((i = 0; i < $2; i++)); do
    printf '%04x : 000000 brset 0,$00,$%04x   ; Verzweige, wenn Bit 0 gesetzt\n' \
      $(($1 + 3 * i)) $(($1 + 3 * i + 3))
  done
}

zeros() {  # first address, rows
  local i
  for ((i = 0; i < $2; i++)); do
    printf '%04x :  00 00 00 00 00 00 00 00  --  00 00 00 00 00 00 00 00   ................\n' \
      $((($1 + 16 * i) & 0x7fff))
  done
}

screen() {  # unassemble rows, input text, message, dump rows
  printf '%s\n' "$title" "$1" "$separator" ">$2" "$3" "$separator" "$4" "$status"
}

# The demo's code, loaded at $101: $0215 is the demo's $0114.
declare -A code=(
  [0215]='0215 : b780   sta $80             ; Akku speichern'
  [0216]='0216 : 80     rti                 ; Rueckkehr aus dem Interrupt'
  [0217]='0217 : cd013b jsr $013b           ; Unterprogramm aufrufen'
  [021a]='021a : b600   lda $00             ; Akku laden'
  [021c]='021c : b701   sta $01             ; Akku speichern'
  [021e]='021e : cd0600 jsr $0600           ; Unterprogramm aufrufen'
  [0221]='0221 : 20ea   bra $020d           ; Verzweige immer'
  [0223]='0223 : c60200 lda $0200           ; Akku laden'
  [0226]='0226 : b783   sta $83             ; Akku speichern'
  [0228]='0228 : 068203 brset 3,$82,$022e   ; Verzweige, wenn Bit 3 gesetzt'
  [022b]='022b : d60210 lda $0210,x         ; Akku laden'
  [022e]='022e : 81     rts                 ; Rueckkehr aus dem Unterprogramm'
)
code_rows() {  # addresses of the rows, "-" for a blank row
  local address
  for address in "$@"; do
    if [ "$address" = - ]; then echo; else echo "${code[$address]}"; fi
  done
}
page_0215=$(code_rows 0215 0217 021a 021c 021e 0221 - 0223 0226 0228 022b)
page_0217=$(code_rows 0217 021a 021c 021e 0221 - 0223 0226 0228 022b 022e)
page_0216=$(code_rows 0216 - 0217 021a 021c 021e 0221 - 0223 0226 0228)
# The greeting texts (the demo's $0300) and the end of the image.
dump_0401="0401 :  4d 49 52 56 41 20 44 65  --  6d 6f 0d 0a 6f 6b 00 00   MIRVA Demo..ok..
0411 :  53 61 79 20 22 68 69 22  --  e1 00 00 00 00 00 00 00   Say \"hi\"ß.......
$(zeros 0x421 6)"
dump_08f1="08f1 :  80 1f 82 80 cd 06 80 80  --  a6 55 b7 84 9d 9d 9d 9d   Ç.éÇ═.ÇÇªU╖ä¥¥¥¥
$(zeros 0x901 7)"

help_box() {
  local line texts=(
    "SHORT HELP" "-" "u [address]         unassemble" "b                   back to last address"
    "d [address]         memory dump" "q or ESC            quit" ""
    "↑↓                  scroll disassemble window" "SHIFT+↑↓            scroll memory dump window"
    "CTRL+↑↓             change sizes of windows" "RETURN              last command" ""
    "F2,F3 or F4         load address buffer with disassemble address"
    "F5,F6 or F7         load disassemble address with address buffer" ""
    "SHIFT+F2,F3 or F4   load address buffer with memory dump address"
    "SHIFT+F5,F6 or F7   load memory dump address with address buffer" ""
    "SHIFT+F1            both addresses to start values")
  echo "┌$(repeat '─' 71)┐"
  for line in "${texts[@]}"; do
    if [ "$line" = "-" ]; then echo "├$(repeat '─' 71)┤"; else echo "│   $(pad "$line" 68)│"; fi
  done
  echo "└$(repeat '─' 71)┘"
}

help_page_2() {
  local line texts=(
    "SHORT HELP, PAGE 2" "-" "s a6 1f             search bytes behind the memory dump address"
    's "text"            search text as typed' "s                   search again" ""
    "F8                  follow the operand of the first row" "b                   back from there" ""
    "pexo --symbols FILE IMAGE [ORG [START]]"
    "                    names of the symbol file in the disassembly"
    "u NAME, d NAME      a name in place of an address" ""
    'u $1a29, u 0x1a29   hex addresses behind $ or 0x too' "" "" "" "" "")
  echo "┌$(repeat '─' 71)┐"
  for line in "${texts[@]}"; do
    if [ "$line" = "-" ]; then echo "├$(repeat '─' 71)┤"; else echo "│   $(pad "$line" 68)│"; fi
  done
  echo "└$(repeat '─' 71)┘"
}

# The box (help_box, or the one named third) over rows top..top+20 of a
# screen, columns 5 to 77.
with_help_box() {  # screen, top row [, box]
  local -a rows box
  local i
  mapfile -t rows <<<"$1"
  mapfile -t box < <("${3:-help_box}")
  for i in "${!box[@]}"; do
    local under
    under=$(pad "${rows[$(($2 - 1 + i))]}" 80)
    rows[$(($2 - 1 + i))]="${under:0:4}${box[$i]}${under:77}"
  done
  printf '%s\n' "${rows[@]}"
}

# --- Driving the terminal --------------------------------------------------

start() {  # session, rows, image [and the words after it]
  mkdir -p "$work/$1"
  cat >"$work/$1/pane.sh" <<SCRIPT
cd "$work"
ulimit -c 0
export ASAN_OPTIONS=handle_segv=0  # a sanitizer build: the signal's own default action
stty -g >"$1/stty.before"
trap 'true' INT  # this shell goes on after CTRL+C; pexo gets the default handler
# The shell's own report of a run ended by a signal ("Terminated") stays off
# the screen; pexo's output and errors reach it.
{ TERM=xterm-256color bash -c 'echo \$\$ >"$1/pid.txt"; exec "\$0" "\$@"' "$build_dir/pexo" ${3:-demo/DEMO.BIN} 2>&3; } 3>&2 2>/dev/null
echo "rc=\$?" >"$1/rc.txt"
stty -g >"$1/stty.after"
echo after-the-run
sleep 60
SCRIPT
  tmux -L "$socket" -f /dev/null new-session -d -s "$1" -x 80 -y "$2" "bash $work/$1/pane.sh"
}

keys() { tmux -L "$socket" send-keys -t "$session" "$@"; }
type_text() { tmux -L "$socket" send-keys -t "$session" -l "$1"; }
capture() { tmux -L "$socket" capture-pane -p -t "$session" "$@"; }

expect_screen() {  # step, expected screen
  local expected got
  expected=$(sed 's/ *$//' <<<"$2")
  for _ in $(seq 1 100); do
    got=$(capture | sed 's/ *$//')
    [ "$got" = "$expected" ] && return 0
    sleep 0.05
  done
  fail "$session, $1: the screen differs"
  diff <(echo "$expected") <(echo "$got") | head -20
}

expect_row() {  # step, row, the text the row begins with
  local got
  for _ in $(seq 1 100); do
    got=$(capture | sed -n "${2}p")
    [[ "$got" == "$3"* ]] && return 0
    sleep 0.05
  done
  fail "$session, $1: row $2 is \"$got\""
}

expect_rows() {  # step, first row, rows
  local expected got
  expected=$(sed 's/ *$//' <<<"$3")
  for _ in $(seq 1 100); do
    got=$(capture | sed -n "${2},$(($2 + $(wc -l <<<"$3") - 1))p" | sed 's/ *$//')
    [ "$got" = "$expected" ] && return 0
    sleep 0.05
  done
  fail "$session, $1: the rows differ"
  diff <(echo "$expected") <(echo "$got") | head -20
}

expect_cursor() {  # step, row, column (1-based), visible
  local state
  state=$(tmux -L "$socket" display -p -t "$session" '#{cursor_y} #{cursor_x} #{cursor_flag}')
  [ "$state" = "$(($2 - 1)) $(($3 - 1)) $4" ] || fail "$session, $1: cursor $state"
}

expect_clean_end() {  # step [, exit code]
  for _ in $(seq 1 100); do
    [ -s "$work/$session/rc.txt" ] && capture | grep -q after-the-run && break
    sleep 0.05
  done
  [ "$(cat "$work/$session/rc.txt" 2>/dev/null)" = "rc=${2:-0}" ] ||
    fail "$session, $1: exit code $(cat "$work/$session/rc.txt" 2>/dev/null)"
  cmp -s "$work/$session/stty.before" "$work/$session/stty.after" ||
    fail "$session, $1: terminal modes changed"
  local rows state
  rows=$(tmux -L "$socket" display -p -t "$session" '#{pane_height}')
  state=$(tmux -L "$socket" display -p -t "$session" \
    '#{cursor_flag} #{alternate_on} #{scroll_region_upper} #{scroll_region_lower}')
  [ "$state" = "1 0 0 $((rows - 1))" ] || fail "$session, $1: cursor/alternate screen/scroll region: $state"
}

expect_goodbye() {  # step
  expect_clean_end "$1"
  expect_screen "$1" "$(printf '\n%s\n%s' 'Auf Wiedersehen!' 'after-the-run')"
}

# --- 80 x 25 ---------------------------------------------------------------

session=s25
start s25 25
first25=$(screen "$(brset 0x101 11)" "" "$loaded - F1 fuer Hilfe druecken!" "$(zeros 0x101 8)")
expect_screen "first screen" "$first25"
expect_cursor "first screen" 14 2 1
escaped=$(capture -e)
mapfile -t colour_rows <<<"$escaped"
[[ "${colour_rows[0]}" == *$'\e[44m'* && "${colour_rows[0]}" == *$'\e[37m'* ]] ||
  fail "title bar not grey on blue: $(cat -v <<<"${colour_rows[0]}")"
[[ "${colour_rows[24]}" == *$'\e[44m'* ]] || fail "status bar not on blue: $(cat -v <<<"${colour_rows[24]}")"
[[ "${colour_rows[1]}" != *$'\e[44m'* ]] || fail "window row on blue: $(cat -v <<<"${colour_rows[1]}")"

keys Enter  # the last command is u: the next page
expect_screen "RETURN" "$(screen "$(brset 0x11f 11)" "" "" "$(zeros 0x101 8)")"
type_text "U 215"
keys Tab
expect_screen "typed U 215, TAB" "$(screen "$(brset 0x11f 11)" "u 215" "" "$(zeros 0x101 8)")"
expect_cursor "typed U 215" 14 7 1
keys Enter
expect_screen "u 215" "$(screen "$page_0215" "" 'mit b kann nach $011f zurueckgekehrt werden' "$(zeros 0x101 8)")"
keys Down
expect_screen "down" "$(screen "$page_0217" "" "" "$(zeros 0x101 8)")"
keys Up
expect_screen "up" "$(screen "$page_0216" "" "" "$(zeros 0x101 8)")"
type_text b
keys Enter
expect_screen "b" "$(screen "$(brset 0x11f 11)" "" 'mit b kann nach $0216 zurueckgekehrt werden' "$(zeros 0x101 8)")"
keys PPage
expect_screen "page up" "$(screen "$(brset 0x115 11)" "" "" "$(zeros 0x101 8)")"
keys NPage
expect_screen "page down" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x101 8)")"
keys S-Down
expect_screen "SHIFT+down" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x111 8)")"
keys S-NPage
expect_screen "SHIFT+page down" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x181 8)")"
keys S-PPage
expect_screen "SHIFT+page up" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x111 8)")"
keys S-Up
expect_screen "SHIFT+up" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x101 8)")"
type_text "d 7ff8"
keys Enter
expect_screen "d 7ff8" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x7ff8 8)")"
keys S-Up
expect_screen "SHIFT+up wraps" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x7fe8 8)")"
keys F2
expect_screen "F2" "$(screen "$(brset 0x133 11)" "" \
  "die aktuelle Disassemblierungsadresse kann mit F5 zurueckgeholt werden" "$(zeros 0x7fe8 8)")"
keys S-F5
expect_screen "SHIFT+F5" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x133 8)")"
type_text "u 0"
keys Enter
expect_screen "u 0" "$(screen "$(brset 0 11)" "" 'mit b kann nach $0133 zurueckgekehrt werden' "$(zeros 0x133 8)")"
keys F3
expect_screen "F3" "$(screen "$(brset 0 11)" "" \
  "die aktuelle Disassemblierungsadresse kann mit F6 zurueckgeholt werden" "$(zeros 0x133 8)")"
keys F5
expect_screen "F5" "$(screen "$(brset 0x133 11)" "" "" "$(zeros 0x133 8)")"
keys F6
expect_screen "F6" "$(screen "$(brset 0 11)" "" "" "$(zeros 0x133 8)")"
keys S-F2
expect_screen "SHIFT+F2" "$(screen "$(brset 0 11)" "" \
  "die aktuelle Memorydumpadresse kann mit SHIFT+F5 zurueckgeholt werden" "$(zeros 0x133 8)")"
type_text "d 401"
keys Enter
expect_screen "d 401" "$(screen "$(brset 0 11)" "" "" "$dump_0401")"
keys S-F3
expect_screen "SHIFT+F3" "$(screen "$(brset 0 11)" "" \
  "die aktuelle Memorydumpadresse kann mit SHIFT+F6 zurueckgeholt werden" "$dump_0401")"
keys S-F1
expect_screen "SHIFT+F1" "$(screen "$(brset 0x101 11)" "" "" "$(zeros 0x101 8)")"
keys S-F6
expect_screen "SHIFT+F6" "$(screen "$(brset 0x101 11)" "" "" "$dump_0401")"
keys F4
expect_screen "F4" "$(screen "$(brset 0x101 11)" "" \
  "die aktuelle Disassemblierungsadresse kann mit F7 zurueckgeholt werden" "$dump_0401")"
keys Up
expect_screen "up by one byte" "$(screen "$(brset 0x100 11)" "" "" "$dump_0401")"
keys F7
expect_screen "F7" "$(screen "$(brset 0x101 11)" "" "" "$dump_0401")"
type_text "d 8f1"
keys Enter
expect_screen "d 8f1" "$(screen "$(brset 0x101 11)" "" "" "$dump_08f1")"
keys S-F4
expect_screen "SHIFT+F4" "$(screen "$(brset 0x101 11)" "" \
  "die aktuelle Memorydumpadresse kann mit SHIFT+F7 zurueckgeholt werden" "$dump_08f1")"
keys S-F1
expect_screen "SHIFT+F1 again" "$(screen "$(brset 0x101 11)" "" "" "$(zeros 0x101 8)")"
keys S-F7
expect_screen "SHIFT+F7" "$(screen "$(brset 0x101 11)" "" "" "$dump_08f1")"

# The line editor: "D 1FF8" becomes "d 100".
type_text "D 1FF8"
keys Left Left BSpace
expect_screen "editing" "$(screen "$(brset 0x101 11)" "d 1f8" "" "$dump_08f1")"
expect_cursor "editing" 14 5 1
keys DC Home
expect_cursor "HOME" 14 2 1
keys End IC Left
type_text "00"
expect_screen "overwrite" "$(screen "$(brset 0x101 11)" "d 100" "" "$dump_08f1")"
keys Enter
expect_screen "d 100" "$(screen "$(brset 0x101 11)" "" "" "$(zeros 0x100 8)")"
type_text "abc"
tmux -L "$socket" send-keys -t "$session" -H 08  # CTRL+BACKSPACE as terminals send it
expect_screen "CTRL+BACKSPACE" "$(screen "$(brset 0x101 11)" "" "" "$(zeros 0x100 8)")"
type_text "abc"
keys C-a
expect_screen "CTRL+A" "$(screen "$(brset 0x101 11)" "" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
type_text "xyz"
keys F9
expect_screen "F9" "$(screen "$(brset 0x101 11)" "xyz" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
keys Tab
expect_screen "TAB" "$(screen "$(brset 0x101 11)" "xyz" "" "$(zeros 0x100 8)")"
keys BTab
expect_screen "SHIFT+TAB" "$(screen "$(brset 0x101 11)" "xyz" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
keys Tab C-F5
expect_screen "CTRL+F5" "$(screen "$(brset 0x101 11)" "xyz" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
keys Home C-End  # CTRL+END is no editing key
expect_screen "CTRL+END" "$(screen "$(brset 0x101 11)" "xyz" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
# ALT with a key arrives as ESC and the key: one key that means nothing.
type_text 1
keys M-u
expect_screen "ALT+U" "$(screen "$(brset 0x101 11)" "1xyz" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
type_text 2
keys M-Enter
expect_screen "ALT+RETURN" "$(screen "$(brset 0x101 11)" "12xyz" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
type_text 3
keys M-1
expect_screen "ALT+1" "$(screen "$(brset 0x101 11)" "123xyz" "unbelegte Tastenkombination" "$(zeros 0x100 8)")"
keys End
tmux -L "$socket" send-keys -t "$session" -H 08
type_text "x1"
keys Enter
expect_screen "x1" "$(screen "$(brset 0x101 11)" "" "unbekannter Befehl: x1" "$(zeros 0x100 8)")"
keys Tab Enter
expect_screen "x1 again" "$(screen "$(brset 0x101 11)" "" "unbekannter Befehl: x1" "$(zeros 0x100 8)")"

# Window sizes: H from 10 to 16 = R - 9, and down to 2.
keys C-Down C-Down C-Down C-Down C-Down C-Down
expect_screen "CTRL+down to 16" "$(screen "$(brset 0x101 17)" "" "$loaded" "$(zeros 0x100 2)")"
keys C-Down
expect_screen "CTRL+down at 16" "$(screen "$(brset 0x101 17)" "" "MAXIMUM ERREICHT" "$(zeros 0x100 2)")"
for _ in $(seq 1 14); do keys C-Up; done
expect_screen "CTRL+up to 2" "$(screen "$(brset 0x101 3)" "" "$loaded" "$(zeros 0x100 16)")"
keys C-Up
expect_screen "CTRL+up at 2" "$(screen "$(brset 0x101 3)" "" "MAXIMUM ERREICHT" "$(zeros 0x100 16)")"
for _ in $(seq 1 8); do keys C-Down; done
normal=$(screen "$(brset 0x101 11)" "" "$loaded" "$(zeros 0x100 8)")
expect_screen "CTRL+down to 10" "$normal"

keys F1
expect_screen "help box" "$(with_help_box "$normal" 3)"
[[ "$(capture -e | sed -n 3p)" == *$'\e[30m'*$'\e[47m'* ]] || fail "help box not black on grey"
keys Space
expect_screen "after the help box" "$normal"
keys F1
expect_screen "help box again" "$(with_help_box "$normal" 3)"
keys F1
expect_screen "F1 in the help box: page 2" "$(with_help_box "$normal" 3 help_page_2)"
keys F1
expect_screen "F1 closes page 2" "$normal"
# Hexadecimal digits behind "$" or "0x".
type_text 'u $215'
keys Enter
expect_screen 'u $215' "$(screen "$page_0215" "" 'mit b kann nach $0101 zurueckgekehrt werden' "$(zeros 0x100 8)")"
type_text 'd 0x401'
keys Enter
expect_screen "d 0x401" "$(screen "$page_0215" "" "" "$dump_0401")"
type_text 'u 0x0217'
keys Enter
expect_screen "u 0x0217" "$(screen "$page_0217" "" 'mit b kann nach $0215 zurueckgekehrt werden' "$dump_0401")"
# F8 follows the operand of the first row, b comes back.
keys F8
expect_screen "F8 on jsr \$013b" "$(screen "$(brset 0x13b 11)" "" 'mit b kann nach $0217 zurueckgekehrt werden' "$dump_0401")"
type_text b
keys Enter
expect_screen "b after F8" "$(screen "$page_0217" "" 'mit b kann nach $013b zurueckgekehrt werden' "$dump_0401")"
# s: from the dump address + 1 on, round the end; both windows go to the match.
type_text 's "MIRVA"'  # letters in the quotes keep their case
keys Tab
expect_row 's "MIRVA" typed' 14 '>s "MIRVA"'
keys Enter
expect_row 's "MIRVA"' 15 'gefunden bei $0401'  # the only one, found again round the end
expect_row 's "MIRVA": dump' 17 '0401 :  4d 49 52 56 41 20 44 65  --  6d 6f 0d 0a 6f 6b 00 00   MIRVA Demo..ok..'
expect_row 's "MIRVA": unassemble' 2 '0401 : 4d'
type_text 's "Mirva"'
keys Enter
expect_row 's "Mirva"' 15 'nicht gefunden: "Mirva"'
type_text 's a6 55'
keys Enter
expect_row "s a6 55" 15 'gefunden bei $08f9'
expect_row "s a6 55: dump" 17 '08f9 :  a6 55 b7 84 9d 9d 9d 9d  --  00 00 00 00 00 00 00 00'
expect_row "s a6 55: unassemble" 2 '08f9 : a655 '
type_text 's 81'
keys Enter
expect_row "s 81" 15 'gefunden bei $0207'
type_text s
keys Enter
expect_row "s again" 15 'gefunden bei $0211'
keys Enter
expect_row "RETURN repeats s" 15 'gefunden bei $022e'
type_text q
keys Enter
expect_goodbye "q"

# --- 80 x 50 ---------------------------------------------------------------

session=s50
start s50 50
first=$(screen "$(brset 0x101 28)" "" "$loaded - F1 fuer Hilfe druecken!" "$(zeros 0x101 16)")
expect_screen "first screen" "$first"
expect_cursor "first screen" 31 2 1
type_text h
keys Enter
expect_screen "help box" "$(with_help_box "$(screen "$(brset 0x101 28)" "h" \
  "$loaded - F1 fuer Hilfe druecken!" "$(zeros 0x101 16)")" 15)"
keys F1
expect_screen "page 2" "$(with_help_box "$(screen "$(brset 0x101 28)" "h" \
  "$loaded - F1 fuer Hilfe druecken!" "$(zeros 0x101 16)")" 15 help_page_2)"
keys Escape  # the box takes any key, ESC too
expect_screen "after the help box" "$(screen "$(brset 0x101 28)" "" "$loaded" "$(zeros 0x101 16)")"
keys M-d
expect_screen "ALT+D" "$(screen "$(brset 0x101 28)" "" "unbelegte Tastenkombination" "$(zeros 0x101 16)")"
keys F8  # brset 0,$00,$0104: the branch target
expect_screen "F8" "$(screen "$(brset 0x104 28)" "" 'mit b kann nach $0101 zurueckgekehrt werden' "$(zeros 0x101 16)")"
type_text b
keys Enter
expect_screen "b after F8" "$(screen "$(brset 0x101 28)" "" 'mit b kann nach $0104 zurueckgekehrt werden' "$(zeros 0x101 16)")"
type_text 's "ok" 00'
keys Enter
expect_row 's "ok" 00' 32 'gefunden bei $040d'
expect_row 's "ok" 00: dump' 34 '040d :  6f 6b 00 00 53 61 79 20  --  22 68 69 22 e1 00 00 00   ok..Say "hi"ß...'
type_text 's "ok" 01'
keys Enter
expect_row 's "ok" 01' 32 'nicht gefunden: "ok" 01'
type_text 's 4g'
keys Enter
expect_row "s 4g" 32 'ungueltiger Suchbegriff: 4g'
type_text 'u 101'
keys Enter
type_text 'd 101'
keys Enter
expect_screen "u 101, d 101" "$(screen "$(brset 0x101 28)" "" "" "$(zeros 0x101 16)")"
for _ in $(seq 1 14); do keys C-Down; done
expect_screen "CTRL+down to 41" "$(screen "$(brset 0x101 42)" "" "$loaded" "$(zeros 0x101 2)")"
keys C-Down
expect_screen "CTRL+down at 41" "$(screen "$(brset 0x101 42)" "" "MAXIMUM ERREICHT" "$(zeros 0x101 2)")"
keys Escape
expect_goodbye "ESC"

# --- "0x" on the command line -------------------------------------------------
# The demo loaded at $901: from $101 on nothing is loaded.

session=hex
start hex 50 "demo/DEMO.BIN 0x901 0x101"
expect_screen "first screen" "$(screen "$(brset 0x101 28)" "" \
  'Speicher von $901 bis $1100 geladen - F1 fuer Hilfe druecken!' "$(zeros 0x101 16)")"
type_text 'd $901'
keys Enter
expect_screen 'd $901' "$(screen "$(brset 0x101 28)" "" "" "$(zeros 0x901 16)")"
keys Escape
expect_goodbye "ESC"

# --- Shrinking and growing the terminal -------------------------------------
# Below 80 x 25 one line in the middle until the terminal is large enough
# again; then the layout of the new size, H within R - 9.

too_small() {  # rows, the column the line starts in
  local i
  for ((i = 1; i <= $1; i++)); do
    if [ "$i" -eq $((($1 + 1) / 2)) ]; then echo "$(repeat ' ' $(($2 - 1)))Das Terminal ist kleiner als 80 x 25 Zeichen."; else echo; fi
  done
}
resize() { tmux -L "$socket" resize-window -t "$session" -x "$1" -y "$2"; }

session=resize
start resize 50
expect_screen "first screen" "$first"
resize 80 25  # H = 27 is more than 16
expect_screen "80 x 25" "$(screen "$(brset 0x101 17)" "" "$loaded" "$(zeros 0x101 2)")"
resize 80 24
expect_screen "80 x 24" "$(too_small 24 18)"
keys x Down  # passed over
resize 60 30
expect_screen "60 x 30" "$(too_small 30 8)"
resize 80 50  # H = 16 stays
grown=$(screen "$(brset 0x101 17)" "" "$loaded" "$(zeros 0x101 15)")
expect_rows "80 x 50" 1 "$(head -n 37 <<<"$grown")"
expect_row "80 x 50: the status bar" 50 "$status"
type_text "u 215"
keys Enter
expect_row "u 215 after growing" 2 '0215 : b780   sta $80             ; Akku speichern'
resize 80 30
# The routine after $022e as the README's listing of the demo shows it at $012e.
expect_screen "80 x 30" "$(screen "$page_0215$(printf '\n%s' "$(code_rows 022e)" '' \
  '022f : ae00   ldx #$00            ; X laden' '0231 : d60300 lda $0300,x         ; Akku laden' \
  '0234 : e7a0   sta $a0,x           ; Akku speichern' '0236 : 5c     incx                ; X um 1 erhoehen')" \
  "" "$loaded" "$(zeros 0x101 7)")"
resize 80 20
expect_screen "80 x 20" "$(too_small 20 18)"
keys Escape
expect_goodbye "ESC while too small"

# --- A symbol file ----------------------------------------------------------
# The demo loaded at 0 with the symbols mirva writes for it (its names and
# the automatic labels); rows of its code worked out from the image,
# PEXO.MNE and the README's listing of the demo.

# The demo's symbols as mirva writes them with SymbolOutput.
sed -e 's|^InputFile .*|InputFile    = demo/DEMO.BIN|' -e 's|^OutputFile .*|OutputFile   = DEMO.OUT|' \
  "$source_dir/demo/DEMO.CFG" >"$work/DEMO.CFG"
printf 'Symbols = on\r\nSymbolOutput = DEMO.SYM\r\n' >>"$work/DEMO.CFG"
(cd "$work" && "$build_dir/mirva" DEMO.CFG >/dev/null) || fail "mirva wrote no symbols of the demo"
grep -q '^Dispatch = \$013b' "$work/DEMO.SYM" || fail "DEMO.SYM has no Dispatch = \$013b"


session=sym25
start sym25 25 "--symbols DEMO.SYM demo/DEMO.BIN 0 0x100"
expect_row "first screen" 15 'Speicher von $0 bis $7FF geladen - F1 fuer Hilfe druecken!'
type_text "u 114"
keys Enter
expect_rows "u 114" 2 "$(printf '%s\n' \
  '0114 : b780   sta COUNT           ; Akku speichern' \
  '0116 : cd013b jsr Dispatch        ; Unterprogramm aufrufen' \
  '0119 : b600   lda l0000           ; Akku laden' \
  '011b : b701   sta l0001           ; Akku speichern' \
  '011d : cd0600 jsr Bootbereich     ; Unterprogramm aufrufen' \
  '0120 : 20ea   bra l010c           ; Verzweige immer' \
  '' \
  '0122 : c60200 lda Bitmasken       Init:' \
  '0125 : b783   sta l0083           ; Akku speichern' \
  '0127 : 068203 brset 3,STATUS,l012d ; Verzweige, wenn Bit 3 gesetzt' \
  '012a : d60210 lda l0210,x         ; Akku laden')"
type_text "u init"
keys Enter
expect_row "u init" 2 '0122 : c60200 lda Bitmasken       Init:'
expect_row "u init: message" 15 'mit b kann nach $0114 zurueckgekehrt werden'
keys F8
expect_row "F8 on lda Bitmasken" 2 '0200 : '
[[ "$(capture | sed -n 2p | sed 's/ *$//')" == *" Bitmasken:" ]] || fail "sym25: no label Bitmasken: $(capture | sed -n 2p)"
expect_row "F8: message" 15 'mit b kann nach $0122 zurueckgekehrt werden'
type_text b
keys Enter
expect_row "b after F8" 2 '0122 : c60200 lda Bitmasken       Init:'
expect_row "b: message" 15 'mit b kann nach $0200 zurueckgekehrt werden'
type_text "u nix"
keys Enter
expect_row "u nix" 15 'unbekanntes Symbol: nix'
expect_row "u nix: the window stays" 2 '0122 : c60200 lda Bitmasken       Init:'
type_text "d count"
keys Enter
expect_row "d count" 17 '0080 :  '
keys Escape
expect_goodbye "ESC"

session=sym50
start sym50 50 "--symbols DEMO.SYM demo/DEMO.BIN 0 0x12e"
expect_rows "first screen" 2 "$(printf '%s\n' \
  '012e : ae00   ldx #$00            l012e:' \
  '0130 : d60300 lda Begruessung,x   l0130:' \
  '0133 : e7a0   sta $a0,x           ; Akku speichern' \
  '0135 : 5c     incx                ; X um 1 erhoehen' \
  '0136 : a310   cpx #$10            ; X mit Operand vergleichen' \
  '0138 : 26f6   bne l0130           ; Verzweige, wenn ungleich (Z=0)' \
  '013a : 81     rts                 ; Rueckkehr aus dem Unterprogramm' \
  '')"
expect_row "Dispatch labelled" 10 '013b : '
[[ "$(capture | sed -n 10p | sed 's/ *$//')" == *" Dispatch:" ]] || fail "sym50: no label Dispatch: $(capture | sed -n 10p)"
keys F8
expect_row "F8 on ldx #\$00" 32 'keine Adresse im Operanden'
keys Down
keys F8
expect_row "F8 on lda Begruessung,x" 2 '0300 : '
[[ "$(capture | sed -n 2p | sed 's/ *$//')" == *" Begruessung:" ]] || fail "sym50: no label Begruessung: $(capture | sed -n 2p)"
expect_row "F8: message" 32 'mit b kann nach $0130 zurueckgekehrt werden'
type_text b
keys Enter
expect_row "b after F8" 2 '0130 : d60300 lda Begruessung,x   l0130:'
keys Escape
expect_goodbye "ESC"

# --- The S-records ----------------------------------------------------------

session=s19
start s19 25 demo/DEMO.S19
expect_screen "first screen" "${first25//DEMO.BIN/DEMO.S19}"
keys Escape
expect_goodbye "ESC"

# --- CTRL+C, SIGTERM and SIGHUP ---------------------------------------------
# They end as quitting does, without the goodbye: the screen cleared, an
# empty row, then the shell; the exit code is that of the signal.

signal_case() {  # session, rows, its first screen, signal (INT: CTRL+C typed), exit code
  session=$1
  start "$1" "$2"
  expect_screen "first screen" "$3"
  keys IC  # overwrite mode: the block cursor
  if [ "$4" = INT ]; then keys C-c; else kill -"$4" "$(cat "$work/$1/pid.txt")"; fi
  expect_clean_end "SIG$4" "$5"
  expect_screen "SIG$4" "$(printf '\n%s' 'after-the-run')"
}
signal_case intr 25 "$first25" INT 130
signal_case term 50 "$first" TERM 143
signal_case hup 25 "$first25" HUP 129

# --- A crash signal --------------------------------------------------------

session=segv
start segv 25
expect_screen "first screen" "$first25"
keys IC  # overwrite mode: the block cursor
kill -SEGV "$(cat "$work/segv/pid.txt")"
expect_clean_end "SIGSEGV" 139
capture | grep -q after-the-run || fail "segv: the shell does not go on"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
