#!/usr/bin/env bash
# "echo j | mirva NEU.CFG" in an empty directory writes the documented default
# configuration file, shows the dialogue and ends with exit code 0. The file
# then runs there as it is, away from the program's directory.
set -u
source "$(dirname "$0")/runner_support.bash"

echo j | "$build_dir/mirva" NEU.CFG >console.txt 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"

for line in \
  'Die Konfigurationsdatei "NEU.CFG" ist nicht vorhanden!' \
  'Soll eine Default-Konfigurationsdatei angelegt werden? [J/N] Ja' \
  'Ich lege die Konfigurationsdatei "NEU.CFG" an..fertig!' \
  'Die Konfigurationsdateien kann jetzt mit Hilfe eines einfachen ASCII-' \
  'Texteditors (z.B. EDIT.COM unter DOS oder NOTEPAD.EXE unter Windows)' \
  'an eigene Beduerfnisse angepasst werden.'; do
  grep -qxF -- "$line" console.txt || fail "console line missing: $line"
done

if [ ! -f NEU.CFG ]; then
  fail "NEU.CFG was not written"
  ls -la
else
  lines=$(wc -l <NEU.CFG)
  [ "$lines" -eq 110 ] || fail "NEU.CFG has $lines lines, expected 110"
  crlf=$(grep -c $'\r$' NEU.CFG)
  [ "$crlf" -eq 110 ] || fail "only $crlf lines end with CR LF"
  # Line N of the file without its CR.
  line() { sed -n "${1}p" NEU.CFG | tr -d '\r'; }
  expect_line() {
    [ "$(line "$1")" = "$2" ] || fail "line $1 is '$(line "$1")', expected '$2'"
  }
  expect_line 1 ''
  expect_line 2 "' Konfigurationsdatei NEU.CFG fuer MIRVA.EXE"
  expect_line 3 "' =========================================="  # 42: the title is 44 characters long
  expect_line 41 'InputFile = "NEU.BIN"       '"'"'die zu diassemblierende Datei'
  expect_line 42 'MnemonicFile = "MIRVA.MNE"  '"'"'die verwendete Mnemonicdatei (default: MIRVA.MNE)'
  expect_line 43 'OutputFile = "NEU.OUT"      '"'"'Ausgabedatei (default: MIRVA.OUT)'
  expect_line 79 "'Symbols on                  'Symbole in Operanden, Tabellen und Labels"
  expect_line 49 "'InterruptTable = \$1ff2-\$1fff, \"Interrupttabelle\""
  expect_line 110 "' *** ENDE VON NEU.CFG ***"
  apostrophe=$(line 41 | awk '{ print index($0, "'"'"'") }')
  [ "$apostrophe" -eq 29 ] || fail "apostrophe of the InputFile line in column $apostrophe"
fi

head -c 8192 /dev/zero >NEU.BIN
"$build_dir/mirva" NEU.CFG >run.txt 2>&1 </dev/null
rc=$?
[ "$rc" -eq 0 ] || fail "the generated configuration: exit code $rc, expected 0: $(tail -3 run.txt)"
grep -qF 'Das Ausgabelisting wurde in die Datei NEU.OUT gespeichert.' run.txt ||
  fail "the generated configuration: no closing message"
[ -f NEU.OUT ] || fail "the generated configuration wrote no NEU.OUT"

if [ "$failures" -ne 0 ]; then
  echo "--- console ---"
  cat console.txt
  exit 1
fi
echo "default_config: ok"
