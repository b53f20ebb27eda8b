#!/usr/bin/env bash
# The README's table of bad input, row by row where a script can check it
# without a terminal: each kind of bad input given to the real programs, the
# start of the message the user sees, the exit code, and nothing on standard
# error (so a sanitizer build that reports anything fails here). The rows
# other runners check already (bad records and a full disk for mirva, help,
# version and no terminal) are not repeated; tests/reliability_tmux.sh has
# the rows that need a terminal of a given size.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
source "$source_dir/tests/assembler_support.bash"
mirva="$build_dir/mirva"
mnemonics="$build_dir/MIRVA.MNE"
chmod 755 "$work"  # the rows run as another user must reach it

# as_other_user COMMAND...: runs COMMAND where a file of mode 000 cannot be
# read: as nobody when the runner is root, who reads every file.
as_other_user() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}
can_lock_out=1
if [ "$(id -u)" = 0 ] && ! command -v setpriv >/dev/null; then can_lock_out=0; fi

# run DIR INPUT COMMAND...: runs COMMAND in DIR with standard input from
# INPUT (a file, or /dev/null); leaves console.txt, stderr.txt and rc there.
run() {
  local dir=$1 input=$2
  shift 2
  (cd "$dir" && "$@" <"$input" >console.txt 2>stderr.txt; echo $? >rc)
}

# expect DIR CODE START...: the run in DIR ended with CODE, each START begins
# a line of its console text, and standard error stayed empty.
expect() {
  local dir=$1 code=$2
  shift 2
  [ "$(cat "$dir/rc")" = "$code" ] || fail "$dir: exit code $(cat "$dir/rc"), expected $code"
  local start
  for start in "$@"; do
    awk -v s="$start" 'index($0, s) == 1 { found = 1 } END { exit !found }' "$dir/console.txt" ||
      fail "$dir: no line starts with: $start"
  done
  [ ! -s "$dir/stderr.txt" ] || fail "$dir: standard error: $(head -5 "$dir/stderr.txt")"
}

# project DIR LINE...: a directory DIR with the configuration RUN.CFG made of
# the lines (CR LF), beside a small image IMAGE.BIN of 16 bytes.
project() {
  local dir=$1
  shift
  mkdir -p "$dir"
  printf '\x9d\x9d\x81\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$dir/IMAGE.BIN"
  printf '%s\r\n' "$@" >"$dir/RUN.CFG"
}

# locked_out DIR FILE: mirva on the project DIR, whose FILE cannot be read.
locked_out() {
  project "$1" 'InputFile = IMAGE.BIN'
  chmod 000 "$1/$2"
  run "$1" /dev/null as_other_user "$mirva" RUN.CFG
}

# --- mirva: the configuration file ---
mkdir missing
printf 'n' >missing/keys
run missing keys "$mirva" NEU.CFG
expect missing 0 'Die Konfigurationsdatei "NEU.CFG" ist nicht vorhanden!' \
  'Soll eine Default-Konfigurationsdatei angelegt werden? [J/N] Nein!'
[ ! -e missing/NEU.CFG ] || fail "missing: a configuration was written after n"

# A directory of the name is no file to offer.
mkdir -p config_directory/NEU.CFG
printf 'j' >config_directory/keys
run config_directory keys "$mirva" NEU.CFG
expect config_directory 9 'Die Konfigurationsdatei "NEU.CFG" ist ein Verzeichnis!'
grep -q 'Soll' config_directory/console.txt && fail "config_directory: a default file was offered"

if [ "$can_lock_out" = 1 ]; then
  mkdir -p unwritable/LOCKED
  printf 'j' >unwritable/keys
  chmod 755 unwritable unwritable/LOCKED
  run unwritable keys as_other_user "$mirva" LOCKED/NEU.CFG
  expect unwritable 9 'Fehler beim Schreiben der Konfigurationsdatei "LOCKED/NEU.CFG":' \
    'Bitte J eingeben für einen neuen Versuch oder mit ESC abbrechen: **BREAK**'
  [ -z "$(ls -A unwritable/LOCKED)" ] || fail "unwritable: files left behind"
fi

if [ "$can_lock_out" = 1 ]; then
  locked_out unreadable RUN.CFG
  expect unreadable 9 'Ich konnte die Konfigurationsdatei "RUN.CFG" nicht öffnen!' \
    'Bitte J eingeben für einen neuen Versuch oder mit ESC abbrechen: **BREAK**'
fi

# --- mirva: the image and the mnemonic file ---
project image_missing 'InputFile = NOPE.BIN'
run image_missing /dev/null "$mirva" RUN.CFG
expect image_missing 255 'Ich konnte die Datei NOPE.BIN nicht finden!'

project image_directory 'InputFile = IMAGES'
mkdir image_directory/IMAGES
run image_directory /dev/null "$mirva" RUN.CFG
expect image_directory 255 'Ich konnte die Datei IMAGES nicht finden!'

if [ "$can_lock_out" = 1 ]; then
  locked_out image_unreadable IMAGE.BIN
  expect image_unreadable 255 'Error 70 ("Permission denied") at program counter' \
    'Fehler 70 ("Erlaubnis verwehrt") an Programmadresse'
fi

project image_too_large 'MaxAddr = $ff' 'InputFile = BIG.BIN'
head -c 257 /dev/zero >image_too_large/BIG.BIN
run image_too_large /dev/null "$mirva" RUN.CFG
expect image_too_large 255 'Es wurde versucht den Inhalt der Datei BIG.BIN in den Speicher ab'

project mnemonics_missing 'InputFile = IMAGE.BIN' 'MnemonicFile = NOPE.MNE'
run mnemonics_missing /dev/null "$mirva" RUN.CFG
expect mnemonics_missing 255 'Ich konnte die Datei NOPE.MNE mit dem Mnemonic-Code nicht finden!'

# The mnemonic file with one instruction line less, one more, and a comment
# in column 27 of the line of opcode $05.
python3 - "$mnemonics" <<'PY' || fail "mnemonic files not written"
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
instructions = [i for i, line in enumerate(lines) if line and not line.startswith(b";")]
short = lines[:]
del short[instructions[-1]]
open("SHORT.MNE", "wb").write(b"\r\n".join(short))
open("LONG.MNE", "wb").write(b"\r\n".join(lines[:instructions[-1] + 1] + [b"ff"] + lines[instructions[-1] + 1:]))
column = lines[:]
line = column[instructions[5]]
column[instructions[5]] = line[:26] + b";" + line[26:]
open("COLUMN.MNE", "wb").write(b"\r\n".join(column))
PY
for kind in SHORT LONG COLUMN; do
  project "mnemonics_$kind" 'InputFile = IMAGE.BIN' "MnemonicFile = $kind.MNE"
  cp "$kind.MNE" "mnemonics_$kind/"
  run "mnemonics_$kind" /dev/null "$mirva" RUN.CFG
done
expect mnemonics_SHORT 255 'Die Mnemonic-Datei enthaelt weniger als 256 Befehle!'
expect mnemonics_LONG 255 'Die Mnemonic-Datei enthaelt mehr als 256 Befehle!'
expect mnemonics_COLUMN 9 'Fehler in dieser Zeile der Mnemonic-Datei:' \
  'Der Kommentar muss in Spalte 28 beginnen!'

# --- mirva: errors in the configuration ---
project line_error 'Org = 12x'
run line_error /dev/null "$mirva" RUN.CFG
expect line_error 9 'Fehler in Zeile 1 der Konfigurationsdatei "RUN.CFG":' \
  'Beim Switch "org" wird als Parameter eine Integerzahl erwartet!'

project max_addr 'MaxAddr = $8000'
run max_addr /dev/null "$mirva" RUN.CFG
expect max_addr 9 'Fehler in Zeile 1 der Konfigurationsdatei "RUN.CFG":' \
  'Beim Switch "maxaddr" wird als Parameter eine Integerzahl von $ff bis $7fff erwa' 'rtet!'

project no_input 'Org = 0'
run no_input /dev/null "$mirva" RUN.CFG
expect no_input 1 'Fehler in Zeile 1 der Konfigurationsdatei RUN.CFG:' \
  'Die Option InputFile muss vorhanden sein!'

project defined_twice 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'Bytes = $10-$1f' 'Bytes = $10-$1f'
run defined_twice /dev/null "$mirva" RUN.CFG
expect defined_twice 2 'Fehler in Zeile 4 der Konfigurationsdatei RUN.CFG:' \
  'Bytes: Die Adresse $0010 ist schon markiert!' \
  'Soll der aktuelle Status in einem Debuglisting gespeichert werden? [J/N] Nein'

project before_input 'JsrAddr = $100' 'InputFile = IMAGE.BIN'
run before_input /dev/null "$mirva" RUN.CFG
expect before_input 8 'Fehler in Zeile 1 der Konfigurationsdatei RUN.CFG:' \
  'JsrAddr: Die Option InputFile muss vor JsrAddr stehen!'

# The stacks grow as far as a run needs: 400 start addresses and 1002 jumps
# into an excluded area from the configuration, 400 branch targets waiting
# on the address stack at once and 1100 illegal opcodes in the analysis.
# Each run ends as usual and lists all of them.
# count_lines DIR TEXT N: the listing RUN.OUT in DIR has N lines holding TEXT.
count_lines() {
  local n
  n=$(grep -cF "$2" "$1/RUN.OUT" 2>/dev/null)
  [ "${n:-0}" = "$3" ] || fail "$1: ${n:-0} listing lines with \"$2\", expected $3"
  grep -qF 'DIESES LISTING WURDE TROTZ' "$1/RUN.OUT" && fail "$1: the listing has the error banner"
}

project config_addresses 'MaxAddr = $7ff' 'InputFile = RTS.BIN' 'OutputFile = RUN.OUT'
python3 -c 'import sys; sys.stdout.buffer.write(bytes([0x81]) * 2048)' >config_addresses/RTS.BIN
for address in $(seq 256 2 1054); do printf 'JsrAddr = %d\r\n' "$address"; done >>config_addresses/RUN.CFG
run config_addresses /dev/null "$mirva" RUN.CFG
expect config_addresses 0 'Das Ausgabelisting wurde in die Datei RUN.OUT gespeichert.'
count_lines config_addresses ';      Subroutine $' 400

project config_warnings 'MaxAddr = $7ff' 'InputFile = IMAGE.BIN' 'Exclude = $0-$7ff' \
  'OutputFile = RUN.OUT'
for address in $(seq 0 1001); do printf 'JmpAddr = %d\r\n' "$address"; done >>config_warnings/RUN.CFG
run config_warnings /dev/null "$mirva" RUN.CFG
expect config_warnings 0 'Das Ausgabelisting wurde in die Datei RUN.OUT gespeichert.'
count_lines config_warnings ' des Exclude-Bereichs von Adresse ' 1002

# --- mirva: the analysis and the files it writes ---
# 400 times bne +1 and a nop: each branch target waits on the address stack.
python3 -c 'import sys; sys.stdout.buffer.write(bytes([0x26, 0x01, 0x9d]) * 400 + bytes([0x81]))' >PUSH.BIN
# 1100 illegal opcodes, one warning each.
python3 -c 'import sys; sys.stdout.buffer.write(bytes([0x31]) * 1100 + bytes([0x81]))' >WARN.BIN
for kind in PUSH WARN; do
  project "stack_$kind" "InputFile = $PWD/$kind.BIN" 'OutputFile = RUN.OUT' 'JmpAddr = 0'
  run "stack_$kind" /dev/null "$mirva" RUN.CFG
  expect "stack_$kind" 0 'Das Ausgabelisting wurde in die Datei RUN.OUT gespeichert.'
done
count_lines stack_PUSH ' : 2601 ' 400  # every bne a target, each line labelled
count_lines stack_WARN '; Illegaler Opcode $31 an Adresse $' 1100

# 8 KB of random bytes, traced from 0 and $1000, as a listing and as asm
# source, with the analysis cut short at the first access outside the
# address space and without. Either way the run ends with 0 or with 10 and
# a complete listing, and the asm listing assembles to the image.
python3 -c '
import random, sys
generator = random.Random(2)
sys.stdout.buffer.write(bytes(generator.randrange(256) for _ in range(8192)))' >RANDOM.BIN
for range_abort in on off; do
  for listing in normal asm; do
    dir="random_${range_abort}_$listing"
    project "$dir" "InputFile = $PWD/RANDOM.BIN" 'OutputFile = RUN.OUT' "Listing = $listing" \
      "RangeAbort = $range_abort" 'JmpAddr = 0' 'JsrAddr = $1000'
    run "$dir" /dev/null "$mirva" RUN.CFG
    case "$(cat "$dir/rc")" in
      0 | 10) expect "$dir" "$(cat "$dir/rc")" 'Das Ausgabelisting wurde in die Datei RUN.OUT gespeichert.' ;;
      *) fail "$dir: exit code $(cat "$dir/rc"): $(tail -5 "$dir/console.txt")" ;;
    esac
    tail -3 "$dir/RUN.OUT" | grep -qF ';      End of address room' || fail "$dir: the listing is not complete"
    if [ "$listing" = asm ] && command -v sdas6808 >/dev/null; then
      (cd "$dir" && assemble_listing RUN.OUT && assembled_is_image ../RANDOM.BIN 0) ||
        fail "$dir: the asm listing does not assemble to the image"
    fi
  done
done

# An output that cannot be written, or that names an input, is a line error
# of step 1 at its line: nothing is analysed or written. The 80th column
# breaks the message.
project no_directory 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'OutputFile = NODIR/RUN.OUT' 'JmpAddr = 0'
run no_directory /dev/null "$mirva" RUN.CFG
expect no_directory 9 'Fehler in Zeile 3 der Konfigurationsdatei "RUN.CFG":' \
  'Das Verzeichnis der Datei NODIR/RUN.OUT ist nicht vorhanden oder nicht beschreib' 'bar.'
grep -q 'Schritt 2' no_directory/console.txt && fail "no_directory: step 2 ran"

if [ "$can_lock_out" = 1 ]; then
  # The listing may be written, its directory may not: it is not written in place.
  project locked_directory 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'OutputFile = RUN.OUT' 'JmpAddr = 0'
  printf 'old\r\n' >locked_directory/RUN.OUT
  chmod 666 locked_directory/RUN.OUT
  chmod 755 locked_directory
  run locked_directory /dev/null as_other_user "$mirva" RUN.CFG
  expect locked_directory 9 'Fehler in Zeile 3 der Konfigurationsdatei "RUN.CFG":' \
    'Das Verzeichnis der Datei RUN.OUT ist nicht vorhanden oder nicht beschreibbar.'
  [ "$(cat locked_directory/RUN.OUT)" = $'old\r' ] || fail "locked_directory: the listing was written"
fi

mkdir -p names_input/SUB
ln -s ../IMAGE.BIN names_input/SUB/LINK.OUT
cp "$mnemonics" names_input/OWN.MNE
ln names_input/OWN.MNE names_input/HARD.OUT
for output in IMAGE.BIN SUB/LINK.OUT RUN.CFG HARD.OUT; do
  dir="names_input_${output//\//_}"
  cp -a names_input "$dir"
  project "$dir" 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'MnemonicFile = OWN.MNE' "OutputFile = $output" 'JmpAddr = 0'
  cp -a "$dir" "$dir.before"
  run "$dir" /dev/null "$mirva" RUN.CFG
  diff -r "$dir.before" "$dir" -x console.txt -x stderr.txt -x rc >/dev/null || fail "$dir: a file was written"
done
expect names_input_IMAGE.BIN 9 'Fehler in Zeile 4 der Konfigurationsdatei "RUN.CFG":' \
  'Die Ausgabedatei IMAGE.BIN ist dieselbe Datei wie die Eingabedatei IMAGE.BIN!'
expect names_input_SUB_LINK.OUT 9 'Fehler in Zeile 4 der Konfigurationsdatei "RUN.CFG":' \
  'Die Ausgabedatei SUB/LINK.OUT ist dieselbe Datei wie die Eingabedatei IMAGE.BIN!'
expect names_input_RUN.CFG 9 'Fehler in Zeile 4 der Konfigurationsdatei "RUN.CFG":' \
  'Die Ausgabedatei RUN.CFG ist dieselbe Datei wie die Eingabedatei RUN.CFG!'
expect names_input_HARD.OUT 9 'Fehler in Zeile 4 der Konfigurationsdatei "RUN.CFG":' \
  'Die Ausgabedatei HARD.OUT ist dieselbe Datei wie die Eingabedatei OWN.MNE!'

project empty_output 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'OutputFile = ""' 'JmpAddr = 0'
run empty_output /dev/null "$mirva" RUN.CFG
expect empty_output 9 'Fehler in Zeile 3 der Konfigurationsdatei "RUN.CFG":' \
  'Beim Switch "outputfile" wird als Parameter ein Dateiname erwartet!'

# A name longer than the host takes is a bad file name, not an internal error.
project long_name 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' "OutputFile = $(printf 'N%.0s' $(seq 300)).OUT" 'JmpAddr = 0'
run long_name /dev/null "$mirva" RUN.CFG
expect long_name 255 'Error 64 ("Bad file name") at program counter' \
  'Fehler 64 ("Unzulässiger Dateiname") an Programmadresse'

# A line of a megabyte shows 200 of its characters.
project long_line 'MaxAddr = $ff'
head -c 1000000 /dev/zero | tr '\0' 'x' >>long_line/RUN.CFG
run long_line /dev/null "$mirva" RUN.CFG
expect long_line 9 'Fehler in Zeile 2 der Konfigurationsdatei "RUN.CFG":' "Unbekannter Switch \"$(printf 'x%.0s' $(seq 60))"
[ "$(wc -c <long_line/console.txt)" -lt 1500 ] || fail "long_line: $(wc -c <long_line/console.txt) bytes of console text"
grep -qxF 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...".' long_line/console.txt || fail "long_line: the echo does not end in ..."

# The status saved after a contradiction, where MIRVA.STA is a directory.
project status_directory 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'JmpAddr = $100'
mkdir status_directory/MIRVA.STA
printf 'j' >status_directory/keys
run status_directory keys "$mirva" RUN.CFG
expect status_directory 255 'Ich lege das Debuglisting MIRVA.STA an..' \
  'Error 75 ("Path/file access error") at program counter'

if [ "$can_lock_out" = 1 ]; then
  # MIRVA.STA may be written, the current directory may not: it is not
  # written in place, and the last status stays.
  project status_locked 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'JmpAddr = $100'
  printf 'old\r\n' >status_locked/MIRVA.STA
  chmod 666 status_locked/MIRVA.STA
  chmod 755 status_locked
  printf 'j' >status_locked/keys
  run status_locked keys as_other_user "$mirva" RUN.CFG
  expect status_locked 255 'Ich lege das Debuglisting MIRVA.STA an..' \
    'Error 70 ("Permission denied") at program counter'
  [ "$(cat status_locked/MIRVA.STA)" = $'old\r' ] || fail "status_locked: MIRVA.STA was written"
fi

project debug_no_terminal 'MaxAddr = $ff' 'InputFile = IMAGE.BIN' 'Debug = on' 'JmpAddr = 0'
run debug_no_terminal /dev/null "$mirva" RUN.CFG
expect debug_no_terminal 9 'Der Debuggingmodus benoetigt den 80 x 50 Zeichenmodus! Bitte starten Sie'

# --- pexo: the files it loads (before it looks for a terminal) ---
mkdir pexo_too_large
head -c 32512 /dev/zero >pexo_too_large/BIG.BIN
run pexo_too_large /dev/null "$build_dir/pexo" BIG.BIN
expect pexo_too_large 255 'Es wurde versucht den Inhalt der Datei BIG.BIN in den Speicher ab'

mkdir pexo_record
printf 'S1130000000102030405060708090A0B0C0D0E0F74\r\nS1130010000102030405060708090A0B0C0D0E0F00\r\n' >pexo_record/BAD.S19
run pexo_record /dev/null "$build_dir/pexo" BAD.S19
expect pexo_record 255 'Fehler in Zeile 2 der Datei BAD.S19: Die Pruefsumme des Datensatzes stimmt' 'nicht.'

if [ "$can_lock_out" = 1 ]; then
  mkdir pexo_unreadable
  printf '\x81' >pexo_unreadable/ONE.BIN
  chmod 000 pexo_unreadable/ONE.BIN
  run pexo_unreadable /dev/null as_other_user "$build_dir/pexo" ONE.BIN
  expect pexo_unreadable 255 'Error 70'
fi

# PEXO.MNE is taken from beside the program: a copy of it in a directory
# without the file, with the short one and with the misplaced comment.
for kind in missing SHORT COLUMN; do
  mkdir "pexo_mnemonics_$kind"
  cp "$build_dir/pexo" "pexo_mnemonics_$kind/"
  [ "$kind" = missing ] || cp "$kind.MNE" "pexo_mnemonics_$kind/PEXO.MNE"
  printf '\x81' >"pexo_mnemonics_$kind/ONE.BIN"
  run "pexo_mnemonics_$kind" /dev/null ./pexo ONE.BIN
done
expect pexo_mnemonics_missing 255 'Ich konnte die Datei '
grep -qF 'PEXO.MNE mit dem Mnemonic-Code nicht finden!' pexo_mnemonics_missing/console.txt ||
  fail "pexo_mnemonics_missing: $(cat pexo_mnemonics_missing/console.txt)"
expect pexo_mnemonics_SHORT 255 'Die Mnemonic-Datei enthaelt weniger als 256 Befehle!'
expect pexo_mnemonics_COLUMN 9 'Fehler in dieser Zeile der Mnemonic-Datei:'

[ "$failures" -eq 0 ] || exit 1
echo "reliability: every bad input gives its message and exit code"
