#!/usr/bin/env bash
# The options a Linux user tries first: --help and -h show the help text as
# "?" does, --version prints the name and the version alone; "-?" and "-H"
# stay configuration paths.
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

[ "$failures" -eq 0 ] || exit 1
echo "command_options: ok"
