#!/usr/bin/env bash
# The options a Linux user tries first: --help and -h show the help text as
# "?" does, --version prints the name and the version alone; "-?" and "-H"
# stay configuration paths. pexo: -h shows the usage text as "?" does,
# --help the usage text and the further options, commands and keys,
# --version its name and version, "-H" is the name of a binary, and
# without a terminal for its keys and screen it says so and ends with 1.
set -u
source "$(dirname "$0")/runner_support.bash"

"$build_dir/mirva" '?' >question.txt </dev/null
rc=$?
[ "$rc" -eq 0 ] || fail "'?': exit code $rc"
grep -qxF 'Aufruf: MIRVA [KONFIGURATIONSDATEI]' question.txt || fail "'?' shows no help text"
for option in --help -h; do
  "$build_dir/mirva" "$option" >help.txt </dev/null
  rc=$?
  [ "$rc" -eq 0 ] || fail "$option: exit code $rc"
  cmp -s help.txt question.txt || fail "$option does not show what '?' shows"
done

version=$("$build_dir/mirva" --version </dev/null)
rc=$?
[ "$rc" -eq 0 ] || fail "--version: exit code $rc"
[ "$version" = "MIRVA 0.1999.1111.2253" ] || fail "--version printed '$version'"

for path in '-?' -H; do
  "$build_dir/mirva" "$path" >path.txt </dev/null
  grep -qxF "Die Konfigurationsdatei \"$path\" ist nicht vorhanden!" path.txt ||
    fail "$path is not taken as a configuration path"
done

"$build_dir/pexo" '?' >question.txt </dev/null
rc=$?
[ "$rc" -eq 0 ] || fail "pexo '?': exit code $rc"
grep -qxF 'Aufruf: PEXO BINAERDATEI [[ORG-ADRESSE] [START-ADRESSE]]' question.txt ||
  fail "pexo '?' shows no usage text"
for option in -h /? -? ""; do
  "$build_dir/pexo" $option >help.txt </dev/null
  rc=$?
  [ "$rc" -eq 0 ] || fail "pexo $option: exit code $rc"
  cmp -s help.txt question.txt || fail "pexo $option does not show what '?' shows"
done
# --help: the usage text, then the options, commands and keys beyond it.
"$build_dir/pexo" --help >help.txt </dev/null
rc=$?
[ "$rc" -eq 0 ] || fail "pexo --help: exit code $rc"
cmp -s <(head -n "$(wc -l <question.txt)" help.txt) question.txt || fail "pexo --help does not begin with the usage text"
for text in 'PEXO --symbols DATEI BINAERDATEI [[ORG-ADRESSE] [START-ADRESSE]] liest eine' \
  'F8                  dem Operanden der ersten Zeile folgen, b kehrt zurueck'; do
  grep -qxF "$text" help.txt || fail "pexo --help does not say: $text"
done

version=$("$build_dir/pexo" --version </dev/null)
rc=$?
[ "$rc" -eq 0 ] || fail "pexo --version: exit code $rc"
[ "$version" = "PEXO 1.0" ] || fail "pexo --version printed '$version'"

"$build_dir/pexo" -H >path.txt </dev/null
[ "$?" -eq 255 ] || fail "pexo -H: exit code"
grep -qxF 'Ich konnte die Datei -H nicht finden! ' path.txt || fail "pexo -H is not taken as a binary"

printf 'x' >ONE.BIN
"$build_dir/pexo" ONE.BIN >screen.txt </dev/null
rc=$?
[ "$rc" -eq 1 ] || fail "pexo without a terminal: exit code $rc"
[ "$(cat screen.txt)" = "$(printf '\nPEXO braucht ein Terminal (Ein- und Ausgabe) mit mindestens 80 x 25 Zeichen.')" ] ||
  fail "pexo without a terminal: $(cat screen.txt)"

[ "$failures" -eq 0 ] || exit 1
echo "command_options: ok"
