#!/usr/bin/env bash
# Stdout piped to a reader that goes away does not end the run: after
# "| head -1", and with a reader that has closed the pipe before the run
# writes its first byte, the run ends with 0 and leaves its complete listing
# (the one a run with stdout in a file writes), and no other file. So does a
# run started with stdout or all three standard descriptors closed, whose
# listing gets no console text.
set -u
source "$(dirname "$0")/slow_listing.bash"
source "$(dirname "$0")/runner_support.bash"
mirva="$build_dir/mirva"

expect_complete_run() {  # name, exit code
  [ "$2" -eq 0 ] || fail "$1: exit code $2, expected 0"
  cmp -s <(mask_date "$work/$1.last") <(mask_date "$work/$1/SLOW.OUT") ||
    fail "$1: the listing is not the complete one"
  only_project_files "$work/$1" || fail "$1: files left behind: $(ls -A "$work/$1" | tr '\n' ' ')"
}

project_after_a_run "$work" head
(cd "$work/head" && "$mirva" SLOW.CFG </dev/null | head -1 >"$work/head.console"; exit "${PIPESTATUS[0]}")
expect_complete_run head $?
[ "$(cat "$work/head.console")" = "" ] || fail "head: the first line is not the banner's empty row"

project_after_a_run "$work" closed
(cd "$work/closed" && { sleep 0.2; "$mirva" SLOW.CFG </dev/null; } | { exec 0<&-; sleep 0.1; }
 exit "${PIPESTATUS[0]}")
expect_complete_run closed $?

project_after_a_run "$work" no_stdout
(cd "$work/no_stdout" && "$mirva" SLOW.CFG </dev/null >&- 2>/dev/null)
expect_complete_run no_stdout $?

project_after_a_run "$work" none
(cd "$work/none" && "$mirva" SLOW.CFG <&- >&- 2>&-)
expect_complete_run none $?

[ "$failures" -eq 0 ] || exit 1
echo "ok"
