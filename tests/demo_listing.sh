#!/usr/bin/env bash
# The shipped demo through the real binary, in both listing modes: the run
# ends with 0 and its closing message, every listing line is CP437 text with
# CR LF, no trailing blanks and never two empty lines in a row, and the asm
# listing assembles back into the demo image byte for byte (sdas6808, via the
# syntax converter in tools/).
set -u
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cd "$work"
cp "$source_dir/demo/DEMO.BIN" .
for mode in normal asm; do
  sed -e "s/^Listing      = normal/Listing      = $mode/" \
      -e 's/^InputFile .*/InputFile    = DEMO.BIN/' \
      -e "s/^OutputFile .*/OutputFile   = $mode.out/" \
      "$source_dir/demo/DEMO.CFG" >"$mode.cfg"
  "$build_dir/mirva" "$mode.cfg" >"$mode.console" </dev/null
  rc=$?
  [ "$rc" = 0 ] || fail "$mode: exit code $rc: $(tail -5 "$mode.console")"
  out=$(echo "$mode.out" | tr a-z A-Z)
  [ -f "$out" ] || fail "$mode: no listing $out"
  grep -q "^Das Ausgabelisting wurde in die Datei $out gespeichert. $" "$mode.console" ||
    fail "$mode: closing message missing"
  python3 - "$out" <<'PY' || fail "$mode: listing lines"
import sys
data = open(sys.argv[1], "rb").read()
assert data.endswith(b"\r\n"), "last line not ended by CR LF"
lines = data[:-2].split(b"\r\n")
assert lines[0] == b"", "first line not empty"
for n, line in enumerate(lines, 1):
    assert b"\r" not in line and b"\n" not in line, "bare CR or LF in line %d" % n
    assert not line.endswith(b" "), "trailing blank in line %d" % n
    assert not (n > 1 and line == b"" and lines[n - 2] == b""), "two empty lines at %d" % n
PY
done

grep -q $'^           noopt\r$' ASM.OUT || fail "asm listing without noopt"

if ! command -v sdas6808 >/dev/null || ! command -v srec_cat >/dev/null; then
  echo "SKIPPED: sdas6808 or srec_cat missing (tools/install-test-tools.sh installs them)"
  exit 77
fi
source "$source_dir/tests/assembler_support.bash"
assemble_listing ASM.OUT
srec_cat back.ihx -intel -fill 0x00 0x0000 0x0800 -o back.bin -binary || fail "srec_cat"
cmp back.bin DEMO.BIN || fail "assembled listing differs from the demo image"
echo "demo listing: normal and asm mode fine, asm listing assembles to the image"
