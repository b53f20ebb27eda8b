# Shared by the runners of the assembler round trip (sourced, not a runner
# itself): an asm listing turned into sdas6808 syntax by the converter in
# tools/, assembled and linked into back.ihx in the current directory and
# compared with the image it came from; a check of the lines a listing holds.
# assemble_listing LISTING: calls fail with the tool's words when a step fails.
assemble_listing() {
  python3 "$source_dir/tools/as05_to_asxxxx.py" "$1" back.s || { fail "converter"; return 1; }
  sdas6808 -l -o back.s >assembler.txt 2>&1 || { fail "assembler: $(cat assembler.txt)"; return 1; }
  [ ! -s assembler.txt ] || { fail "assembler: $(cat assembler.txt)"; return 1; }
  sdld6808 -i back.ihx back.rel >/dev/null 2>&1 || { fail "linker"; return 1; }
}

# in_order FILE LINE...: the lines stand in the file in this order, each
# directly after the one before when it is given with a leading "+".
in_order() {
  python3 - "$@" <<'PY' || fail "listing lines"
import sys
lines = open(sys.argv[1], "rb").read().decode("cp437").split("\r\n")
at = -1
for wanted in sys.argv[2:]:
    if wanted.startswith("+"):
        assert at + 1 < len(lines) and lines[at + 1] == wanted[1:], \
            "not directly after line %d: %r" % (at + 1, wanted[1:])
        at += 1
        continue
    try:
        at = lines.index(wanted, at + 1)
    except ValueError:
        sys.exit("missing after line %d: %r" % (at + 1, wanted))
PY
}

# assembled_is_image IMAGE ORIGIN: back.ihx holds the bytes of the raw image
# IMAGE at ORIGIN onwards, each once, and nothing else; says where not.
assembled_is_image() {
  python3 - "$1" "$2" <<'PY'
import sys
memory = {}
for line in open("back.ihx"):
    line = line.strip()
    count, address, kind = int(line[1:3], 16), int(line[3:7], 16), int(line[7:9], 16)
    if kind == 0:
        for i in range(count):
            assert address + i not in memory, "address %04x twice" % (address + i)
            memory[address + i] = int(line[9 + 2 * i:11 + 2 * i], 16)
image = open(sys.argv[1], "rb").read()
origin = int(sys.argv[2], 0)
expected = {origin + i: byte for i, byte in enumerate(image)}
outside = sorted(set(memory) - set(expected))
assert not outside, "bytes outside the image at %s" % ", ".join("%04x" % a for a in outside[:8])
differ = [a for a in expected if memory.get(a) != expected[a]]
assert not differ, "differs at %s" % ", ".join("%04x" % a for a in differ[:8])
PY
}

# round_trip LISTING IMAGE ORIGIN: the runner ends as skipped (77) where
# sdas6808 is missing, failed if it found a fault before; else LISTING must
# assemble to the raw image IMAGE at ORIGIN.
round_trip() {
  if ! command -v sdas6808 >/dev/null; then
    [ "$failures" -eq 0 ] || exit 1
    echo "SKIPPED: sdas6808 missing (tools/install-test-tools.sh installs it)"
    exit 77
  fi
  assemble_listing "$1" || exit 1
  assembled_is_image "$2" "$3" || fail "the assembled listing is not the image at $3"
}

# listings_of FOLDER: the case of tests/FOLDER (case.cfg with "Listing    =
# asm", writing LISTING.OUT) run in asm mode into asm.out and in normal mode
# into normal.out, each expected to end with exit code 0.
listings_of() {
  cp "$source_dir/tests/$1"/* .
  local mode rc
  for mode in asm normal; do
    sed "s/^Listing    = asm/Listing    = $mode/" case.cfg >"$mode.cfg"
    rm -f LISTING.OUT
    "$build_dir/mirva" "$mode.cfg" >"$mode.console" </dev/null
    rc=$?
    [ "$rc" = 0 ] || fail "$mode: exit code $rc: $(tail -5 "$mode.console")"
    [ -f LISTING.OUT ] || { fail "$mode: no listing"; exit 1; }
    mv LISTING.OUT "$mode.out"
  done
}
