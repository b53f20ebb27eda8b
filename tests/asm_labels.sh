#!/usr/bin/env bash
# An asm listing whose instructions name labels that no line of it defines
# (tests/asm_labels: a branch into another instruction, a write to the
# operand of one, an operand outside the address space, a call into the
# middle of a section): each such label gets an equate in a block of its own
# before the closing block, so that the listing, turned into sdas6808 syntax
# by the converter in tools/, assembles to the image's bytes (a 16-bit index
# offset below $100 among them, which the converter writes as bytes). A label
# that a line defines gets no equate; the normal listing has no such block.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
source "$source_dir/tests/assembler_support.bash"

listings_of asm_labels

dashes="; $(printf '%075d' 0 | tr 0 -)"
in_order asm.out \
  'l0100:     bne l0103             ; Verzweige, wenn ungleich (Z=0)' \
  'l0300:     db $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00' \
  '' \
  "+$dashes" \
  '+;      Labels that no line above defines' \
  "+$dashes" \
  '+' \
  '+l0101:     equ $0101' \
  '+l0103:     equ $0103' \
  '+l0303:     equ $0303' \
  '+la605:     equ $a605' \
  '+' \
  "+$dashes" \
  '+;      End of address room'
[ "$(grep -c 'equ' asm.out)" = 4 ] || fail "asm: equates: $(grep 'equ' asm.out)"

grep -q 'equ\|Labels that' normal.out && fail "normal listing has equates"

round_trip asm.out image.bin 0x100

[ "$failures" -eq 0 ] || exit 1
echo "asm_labels: an equate for every label no line defines; assembles to the image at \$0100"
