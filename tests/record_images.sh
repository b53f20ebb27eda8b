#!/usr/bin/env bash
# The demo image as S-records and as Intel HEX (written by the converter
# beside this runner) gives the listing and the console of the raw image,
# apart from the image's name in the listing header; a record file with a
# gap gives the listing of the raw image with the gap excluded, its bytes as
# "??"; a bad checksum, a truncated line and a record beyond MaxAddr end the
# run with their message and exit code 255, and no listing is written.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
convert() { python3 "$source_dir/tests/image_to_records.py" "$@" || fail "converter: $*"; }

# run_case DIR IMAGE [LINE]: the demo configuration on IMAGE (copied into
# DIR), with LINE right after the InputFile line; leaves console.txt, rc.
run_case() {
  local dir=$1 image=$2 line=${3:-}
  mkdir -p "$dir"
  cp "$image" "$dir/"
  sed -e "s|^InputFile .*|InputFile    = $(basename "$image")${line:+\\n$line}|" \
      -e 's|^OutputFile .*|OutputFile   = LISTING.OUT|' \
      "$source_dir/demo/DEMO.CFG" >"$dir/CASE.CFG"
  (cd "$dir" && "$build_dir/mirva" CASE.CFG >console.txt </dev/null; echo $? >rc)
}

# same_listing RAW_DIR RAW_NAME RECORD_DIR RECORD_NAME [GAP]: the listings are
# equal line by line except for the date and the header lines that name the
# image; with GAP (FIRST-LAST, hex), every byte of a "db" line that lies in
# the gap is "??" in the record file's listing where the raw one has "$00".
same_listing() {
  python3 - "$1/LISTING.OUT" "$2" "$3/LISTING.OUT" "$4" "${5:-}" <<'PY' || fail "$3: listing differs from $1"
import re, sys
raw = open(sys.argv[1], "rb").read().split(b"\r\n")
raw_name = sys.argv[2].encode()
rec = open(sys.argv[3], "rb").read().split(b"\r\n")
name = sys.argv[4].encode()
gap = [int(x, 16) for x in sys.argv[5].split("-")] if sys.argv[5] else None

def with_gap(line):
    m = re.match(rb"([0-9a-f]{4}) :        db (.*)$", line)
    if not gap or not m:
        return line
    start = int(m.group(1), 16)
    items = m.group(2).split(b",")
    for i, item in enumerate(items):
        if gap[0] <= start + i <= gap[1]:
            assert item == b"$00", "a gap byte that the raw image has as %r" % item
            items[i] = b"??"
    return line[:m.start(2)] + b",".join(items)

assert len(raw) == len(rec), "%d lines against %d" % (len(rec), len(raw))
named = 0
in_gap = 0
for n, (a, b) in enumerate(zip(raw, rec), 1):
    if b"Made on" in a and b"Made on" in b:
        continue
    if a != b and with_gap(a) == b:
        in_gap += 1
        continue
    if a != b:
        assert n <= 12 and b.replace(name, raw_name) == a, "line %d: %r" % (n, b)
        named += 1
assert named == 2, "the image is named in %d header lines" % named
assert (in_gap > 0) == (gap is not None), "%d lines show the gap" % in_gap
PY
}

expect_success() {
  [ "$(cat "$1/rc")" = 0 ] || fail "$1: exit code $(cat "$1/rc"): $(tail -5 "$1/console.txt")"
  grep -qxF 'Speicher von $0 bis $7FF geladen.' "$1/console.txt" || fail "$1: no loaded range"
}

cp "$source_dir/demo/DEMO.BIN" .
convert srec DEMO.BIN DEMO.S19
convert ihex DEMO.BIN DEMO.HEX
run_case raw DEMO.BIN
expect_success raw
for format in S19 HEX; do
  run_case "$format" "DEMO.$format"
  expect_success "$format"
  same_listing raw DEMO.BIN "$format" "DEMO.$format"
  cmp -s raw/console.txt "$format/console.txt" || fail "$format: console differs from the raw image's"
done

# The gap covers the end of the dispatcher and the service routine. Its bytes
# are unknown to the loader and read 0, so the raw image for the comparison
# has them zeroed; the listing of the record file shows them as "??".
convert srec DEMO.BIN GAP.S19 --skip 0146-0151
python3 -c '
import sys
image = bytearray(open("DEMO.BIN", "rb").read())
image[0x146:0x152] = bytes(12)
open("GAP.BIN", "wb").write(image)'
run_case gap GAP.S19
run_case rawgap GAP.BIN 'Exclude = $0146-$0151'
expect_success gap
same_listing rawgap GAP.BIN gap GAP.S19 0146-0151
cmp -s S19/LISTING.OUT gap/LISTING.OUT && fail "the gap changed nothing"

# A file cut at a line end, here before its end record, still loads and
# lists as the whole file, with one line of notice after the loaded range.
mkdir -p cut
grep -v '^S9' DEMO.S19 >cut/DEMO.S19
head -n -1 DEMO.HEX >cut/DEMO.HEX
for format in S19 HEX; do
  run_case "cut$format" "cut/DEMO.$format"
  expect_success "cut$format"
  cmp -s <(mask_date "$format/LISTING.OUT") <(mask_date "cut$format/LISTING.OUT") ||
    fail "cut$format: listing differs from $format"
  grep -A1 -xF 'Speicher von $0 bis $7FF geladen.' "cut$format/console.txt" | tail -1 | sed 's/ *$//' |
    grep -qxF "Die Datei DEMO.$format endet ohne Endedatensatz; sie ist vielleicht unvollstaendig." ||
    fail "cut$format: no notice after the loaded range: $(head -20 "cut$format/console.txt")"
  diff <(grep -v Endedatensatz "cut$format/console.txt") "$format/console.txt" >/dev/null ||
    fail "cut$format: the console differs in more than the notice"
done
grep -q Endedatensatz S19/console.txt HEX/console.txt && fail "a notice for a complete file"

# expect_failure DIR LINE...: exit code 255, the message lines (trailing
# blanks aside) at the end of the console, and no listing.
expect_failure() {
  local dir=$1
  shift
  [ "$(cat "$dir/rc")" = 255 ] || fail "$dir: exit code $(cat "$dir/rc")"
  local expected actual
  expected=$(printf '%s\n' "$@")
  actual=$(sed 's/ *$//' "$dir/console.txt" | tail -n $#)
  [ "$actual" = "$expected" ] || fail "$dir: console ends with:"$'\n'"$actual"
  [ ! -e "$dir/LISTING.OUT" ] || fail "$dir: a listing was written"
}

mkdir -p bad
sed '5s/.$/0/' DEMO.S19 >bad/DEMO.S19
grep -q "$(sed -n 5p DEMO.S19)" bad/DEMO.S19 && fail "line 5 unchanged"
run_case checksum bad/DEMO.S19
expect_failure checksum \
  'Fehler in Zeile 5 der Datei DEMO.S19: Die Pruefsumme des Datensatzes stimmt' \
  'nicht.'

sed '7s/.......\r$/\r/' DEMO.HEX >bad/DEMO.HEX
run_case truncated bad/DEMO.HEX
expect_failure truncated \
  'Fehler in Zeile 7 der Datei DEMO.HEX: Die Laenge des Datensatzes stimmt nicht.'

printf '\x9d' >nop.bin
convert srec nop.bin beyond.s19 --origin 0x800
{ cat DEMO.S19; grep '^S1' beyond.s19; } >bad/DEMO.S19  # as a second file would add it
run_case beyond bad/DEMO.S19
expect_failure beyond \
  'Es wurde versucht den Inhalt der Datei DEMO.S19 in den Speicher ab Adresse $0' \
  'bis $800 zu laden. Dieser Bereich liegt ausserhalb des gueltigen Adressraums' \
  'der an Adresse $0 beginnt und bis Adresse $7FF reicht. Bitte die Groesse der' \
  'Datei (2049), deren Offset im Speicher (Org=$0) und die Groesse des Adressraums' \
  '(MaxAddr) ueberpruefen.'

[ "$failures" -eq 0 ] || exit 1
echo "record_images: S19, Intel HEX, a gap, files without an end record and three bad files fine"
