# Shared by the runners that end a run while it writes its listing (sourced,
# not a runner itself): a project whose listing takes a while to write, and
# the checks that the listing of the last run came through.
#
# SLOW.BIN is a chain of 4095 subroutines at $0000, $0004, ..., each
# "jsr next; rts" (cd hi lo 81), in 16 KB. The last one, "lda #$81; bra"
# to the operand byte of its lda, branches into its own instruction, which
# only a plain trace follows; so the read/write section of each routine
# traces the whole rest of the chain again, and step 5 takes about half a
# second even in a fast build.

# Writes SLOW.BIN and SLOW.CFG into the directory.
make_slow_project() {  # directory
  local a next hi lo
  for ((a = 0; a + 8 <= 16384; a += 4)); do
    next=$((a + 4))
    printf -v hi '%02x' $((next >> 8))
    printf -v lo '%02x' $((next & 255))
    printf "\\xcd\\x$hi\\x$lo\\x81"
  done >"$1/SLOW.BIN"
  printf '\xa6\x81\x20\xfd' >>"$1/SLOW.BIN"
  printf 'MaxAddr = $3fff\r\nInputFile = SLOW.BIN\r\nOutputFile = SLOW.OUT\r\nReadWrite on\r\nJsrAddr $0000\r\n' \
    >"$1/SLOW.CFG"
}

# A copy of the project with the complete listing of a first run, which is
# made once in the directory "reference" of the scratch directory. The copy of
# that listing stands beside the copy as NAME.last.
project_after_a_run() {  # scratch directory, name
  if [ ! -d "$1/reference" ]; then
    mkdir -p "$1/reference"
    make_slow_project "$1/reference"
    (cd "$1/reference" && "$build_dir/mirva" SLOW.CFG >/dev/null 2>&1 </dev/null)
    grep -q 'End of address room' "$1/reference/SLOW.OUT" || fail "the first run wrote no complete listing"
  fi
  cp -a "$1/reference" "$1/$2"
  cp "$1/reference/SLOW.OUT" "$1/$2.last"
}

# The directory holds the project and its listing, and nothing else.
only_project_files() {  # directory
  [ "$(ls -A "$1" | tr '\n' ' ')" = "SLOW.BIN SLOW.CFG SLOW.OUT " ]
}

# Waits until the run has created a file of its own beside the project: it
# has started to write its listing.
wait_for_listing_start() {  # directory
  for _ in $(seq 1 1000); do
    [ "$(ls -A "$1" | wc -l)" -gt 3 ] && return 0
    sleep 0.01
  done
  return 1
}
