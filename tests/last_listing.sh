#!/usr/bin/env bash
# A run that does not get to the end of its listing leaves the listing of the
# last run as it was, and no file of its own: ended while it writes the
# listing by any signal whose default action ends a program, by a write that
# fails part way (the file-size limit: reported, then ended by SIGXFSZ), or
# with stdout piped to a reader that has gone; a real full disk and a
# read-only disk where the runner may mount one. A run killed by SIGKILL leaves
# its temporary file, which the next run removes. An OutputFile that is a
# directory ends in the run-time error report.
set -u
set -m  # a run in the background gets SIGINT as one in the foreground does
source "$(dirname "$0")/slow_listing.bash"
source "$(dirname "$0")/runner_support.bash"
mirva="$build_dir/mirva"

expect_last_listing() {  # name
  cmp -s "$work/$1.last" "$work/$1/SLOW.OUT" || fail "$1: the listing of the last run changed"
  only_project_files "$work/$1" || fail "$1: files left behind: $(ls -A "$work/$1" | tr '\n' ' ')"
}

expect_console_line() {  # name, line
  grep -qF -- "$2" "$work/$1.console" || fail "$1: console line missing: $2"
}

ulimit -c 0  # SIGQUIT, SIGXCPU and the fault signals would dump core

# A signal while the listing is written.
# SIGXFSZ sent from outside ends the run as the others do.
for signal in TERM INT HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ ILL TRAP SYS; do
  name="sig$signal"
  project_after_a_run "$work" "$name"
  (cd "$work/$name" && exec "$mirva" SLOW.CFG) >"$work/$name.console" 2>&1 </dev/null &
  pid=$!
  wait_for_listing_start "$work/$name" || fail "$name: the run did not start its listing"
  kill -"$signal" "$pid"
  wait "$pid"
  rc=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$rc" -eq "$expected" ] || fail "$name: exit code $rc, expected $expected"
  expect_last_listing "$name"
done

# No small file system can be mounted without root, so a file-size limit
# stands in for a full disk: the listing's writes fail part way, as they do
# when the disk fills up, and the run reports a full disk. The console goes
# through a pipe, which the limit does not touch.
project_after_a_run "$work" full
(cd "$work/full" && ulimit -f 256 && exec "$mirva" SLOW.CFG) </dev/null 2>&1 |
  cat >"$work/full.console"
rc=${PIPESTATUS[0]}
[ "$rc" -eq $((128 + $(kill -l XFSZ))) ] || fail "full: exit code $rc, expected the one of SIGXFSZ"
expect_console_line full 'Error 61 ("Disk full") at program counter 0'
expect_console_line full 'Fehler 61 ("Diskette oder Festplatte ist voll") an Programmadresse 0'
expect_last_listing full

# Where the runner may mount a small file system (root), a real full disk and
# a read-only disk: the first is reported while the listing is written, the
# second in step 1 at the OutputFile line; the last listing stays either way.
mkdir "$work/small"
trap 'umount "$work/small" 2>/dev/null; rm -rf "$work"' EXIT
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
  make_slow_project "$work/small"
  printf 'old\r\n' >"$work/small/SLOW.OUT"
  (cd "$work/small" && "$mirva" SLOW.CFG) >"$work/disk.console" 2>&1 </dev/null
  rc=$?
  [ "$rc" -eq 255 ] || fail "disk full: exit code $rc, expected 255"
  expect_console_line disk 'Error 61 ("Disk full") at program counter 0'
  [ "$(cat "$work/small/SLOW.OUT")" = $'old\r' ] || fail "disk full: the last listing changed"
  only_project_files "$work/small" || fail "disk full: files left behind: $(ls -A "$work/small" | tr '\n' ' ')"
  mount -o remount,ro "$work/small"
  (cd "$work/small" && "$mirva" SLOW.CFG) >"$work/readonly.console" 2>&1 </dev/null
  rc=$?
  [ "$rc" -eq 9 ] || fail "read-only: exit code $rc, expected 9"
  expect_console_line readonly 'Das Verzeichnis der Datei SLOW.OUT ist nicht vorhanden oder nicht beschreibbar.'
  umount "$work/small"
fi

# SIGKILL leaves the temporary file; the next run removes it with its own.
project_after_a_run "$work" kill
(cd "$work/kill" && exec "$mirva" SLOW.CFG) >/dev/null 2>&1 </dev/null &
pid=$!
wait_for_listing_start "$work/kill" || fail "kill: the run did not start its listing"
kill -KILL "$pid"
wait "$pid"
[ -e "$work/kill/SLOW.OUT.$pid.tmp" ] || fail "kill: no temporary file SLOW.OUT.$pid.tmp left behind"
(cd "$work/kill" && "$mirva" SLOW.CFG) >/dev/null 2>&1 </dev/null || fail "kill: the next run failed"
only_project_files "$work/kill" || fail "kill: files left behind: $(ls -A "$work/kill" | tr '\n' ' ')"

# The reader goes after the first line, while the run is still writing. Its
# listing is then the one of the last run or a new complete one, never a
# part of one.
project_after_a_run "$work" head
(cd "$work/head" && "$mirva" SLOW.CFG </dev/null 2>&1 | head -1 >/dev/null)
if ! cmp -s <(mask_date "$work/head.last") <(mask_date "$work/head/SLOW.OUT"); then
  fail "head: the listing is not the complete one"
fi
only_project_files "$work/head" || fail "head: files left behind: $(ls -A "$work/head" | tr '\n' ' ')"

# An OutputFile that is a directory.
mkdir -p "$work/directory/SLOW.OUT"
make_slow_project "$work/directory"
(cd "$work/directory" && "$mirva" SLOW.CFG) >"$work/directory.console" 2>&1 </dev/null
rc=$?
[ "$rc" -eq 255 ] || fail "directory: exit code $rc, expected 255"
expect_console_line directory 'Error 75 ("Path/file access error") at program counter 0'
expect_console_line directory 'Fehler 75 ("Pfad oder Datei gegen Zugriff gesperrt") an Programmadresse 0'
[ -d "$work/directory/SLOW.OUT" ] || fail "directory: SLOW.OUT is no longer a directory"
only_project_files "$work/directory" || fail "directory: files left behind"

[ "$failures" -eq 0 ] || exit 1
echo "last_listing: ok"
