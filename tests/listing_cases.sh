#!/usr/bin/env bash
# End-to-end listing cases: every folder under tests/cases/ holds case.cfg,
# the image it names, a description of the image's bytes, and the expected
# results worked out by hand: expected_listing.out (the listing, CR LF),
# expected_console.txt (what a run writes to a redirected stdout) and
# expected_exit_code; a case that answers a question has its keys in
# keys.txt (its standard input, else /dev/null), and a case that saves the
# status has the expected MIRVA.STA in expected_debug_listing.sta. Each case
# runs the real binary in a scratch copy of its folder; its configuration
# writes the listing to LISTING.OUT. The listing is compared byte for byte
# after the date and time of its "Made on" line have been masked on both
# sides, the debug listing byte for byte after the program's directory in
# its file names has been written as $MIRVAPATH$ (the build tree lies
# elsewhere on every machine), the console text byte for byte after every
# "\r" has been deleted on both sides (a redirected stdout goes back to
# column 1 with "\r" only where a row that was shown at a key wait changes
# afterwards).
#   bash tests/listing_cases.sh BUILD_DIR SOURCE_DIR [CASE...]
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
shift 2

[ -x "$build_dir/mirva" ] || { echo "FAIL: no program $build_dir/mirva"; exit 1; }

# Compares two files byte for byte; on a difference prints a diff and fails.
same_bytes() {
  local what=$1 expected=$2 actual=$3
  cmp -s "$expected" "$actual" && return 0
  echo "  $what differs (- expected, + actual):"
  if diff -q --strip-trailing-cr "$expected" "$actual" >/dev/null; then
    echo "  only the line ends differ"
  else
    diff -u --strip-trailing-cr "$expected" "$actual" | sed '1,2d; s/^/  /'
  fi
  return 1
}

if [ $# -gt 0 ]; then
  cases=("$@")
else
  cases=()
  for dir in "$source_dir"/tests/cases/*/; do cases+=("$(basename "$dir")"); done
fi

failed=()
for name in "${cases[@]}"; do
  case_dir="$source_dir/tests/cases/$name"
  scratch="$work/$name"
  cp -r "$case_dir" "$scratch"
  keys=/dev/null
  [ -f "$case_dir/keys.txt" ] && keys="$case_dir/keys.txt"
  (cd "$scratch" && "$build_dir/mirva" case.cfg >run.console 2>run.stderr <"$keys"; echo $? >run.exit)
  ok=1
  expected_exit=$(cat "$case_dir/expected_exit_code")
  actual_exit=$(cat "$scratch/run.exit")
  if [ "$actual_exit" != "$expected_exit" ]; then
    echo "  exit code $actual_exit, expected $expected_exit"
    ok=0
  fi
  if [ -s "$scratch/run.stderr" ]; then
    echo "  standard error: $(head -5 "$scratch/run.stderr")"
    ok=0
  fi
  if [ -f "$case_dir/expected_listing.out" ]; then
    if [ -f "$scratch/LISTING.OUT" ]; then
      mask_date "$case_dir/expected_listing.out" >"$scratch/expected.masked"
      mask_date "$scratch/LISTING.OUT" >"$scratch/actual.masked"
      same_bytes "listing" "$scratch/expected.masked" "$scratch/actual.masked" || ok=0
    else
      echo "  no listing LISTING.OUT written"
      ok=0
    fi
  fi
  if [ -f "$case_dir/expected_debug_listing.sta" ]; then
    if [ -f "$scratch/MIRVA.STA" ]; then
      program_dir="$build_dir/" perl -pe 's/\Q$ENV{program_dir}\E/\$MIRVAPATH\$/g' \
        "$scratch/MIRVA.STA" >"$scratch/actual.sta"
      same_bytes "debug listing" "$case_dir/expected_debug_listing.sta" "$scratch/actual.sta" || ok=0
    else
      echo "  no debug listing MIRVA.STA written"
      ok=0
    fi
  fi
  tr -d '\r' <"$case_dir/expected_console.txt" >"$scratch/expected.console"
  tr -d '\r' <"$scratch/run.console" >"$scratch/actual.console"
  same_bytes "console text" "$scratch/expected.console" "$scratch/actual.console" || ok=0
  if [ "$ok" = 1 ]; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "listing cases failed: ${failed[*]}"
  exit 1
fi
echo "listing cases: all ${#cases[@]} fine"
