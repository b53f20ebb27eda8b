#!/usr/bin/env bash
# An image that does not fill its address space (tests/partial_image: 351
# bytes at $0200 in 1 KB). In asm mode no byte outside the image is written:
# runs of them are comment lines, the addresses the code names there are
# equates, an org line places the next line the image gives (a string that
# starts below the image and a word table that ends behind it are split at
# the edge), and the listing, turned into sdas6808 syntax by the converter in
# tools/, assembles to the image's bytes at their addresses and to nothing
# else. In normal mode the same bytes stay "??".
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
source "$source_dir/tests/assembler_support.bash"

listings_of partial_image

grep -q '??' asm.out && fail "asm listing writes ??: $(grep -m3 '??' asm.out)"

in_order asm.out \
  '           org $0' \
  ';      not loaded: $0000-$00df (224 byte)' \
  ';      not loaded: $00e0 (1 byte)' \
  '+l00e0:     equ $00e0' \
  ';      not loaded: $00e1 (1 byte)' \
  '+l00e1:     equ $00e1' \
  ';      not loaded: $00e2-$01fb (282 byte)' \
  ';      not loaded: $01fc-$01ff (4 byte)' \
  '+           org $0200' \
  '+l0200:     db "MIRVA",13,10,0' \
  'l0210:     lda l00e0             ; Akku laden' \
  'l035c:     dw $0210' \
  '+l035e:     db $02' \
  '+;      not loaded: $035f-$0363 (5 byte)' \
  'l0380:     equ $0380'
[ "$(grep -c 'org' asm.out)" = 2 ] || fail "asm: org lines: $(grep 'org' asm.out)"

grep -qx $'00e0 : ??     db ??               ;\r' normal.out || fail "normal: no ?? line for \$00e0"
grep -q 'not loaded\|equ\|org \$0200' normal.out && fail "normal listing changed by the asm rules"

round_trip asm.out image.bin 0x200

[ "$failures" -eq 0 ] || exit 1
echo "asm_partial_image: comments, equates and org lines; assembles to the image at \$0200"
