#!/usr/bin/env bash
# The listing case address_mask (a 256-byte space whose vectors and extended
# operands carry the top bits, with AddressMask $00ff) as asm source: the
# operands above the space keep their bytes through equates and, with the
# symbols on, as the symbol of the masked address plus the masked-off bits
# ("jsr >SUB+65280"), while the normal listing names the symbol alone; both
# asm listings, turned into sdas6808 syntax by the converter in tools/,
# assemble to the image's bytes at $00f0.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
source "$source_dir/tests/assembler_support.bash"

cp "$source_dir/tests/cases/address_mask/case.cfg" "$source_dir/tests/cases/address_mask/image.bin" .
# run NAME LINE...: case.cfg with the lines added, its listing as NAME.out.
run() {
  local name=$1 rc
  shift
  { cat case.cfg; printf '%s\r\n' "$@"; } >"$name.cfg"
  "$build_dir/mirva" "$name.cfg" >"$name.console" </dev/null
  rc=$?
  [ "$rc" = 0 ] || fail "$name: exit code $rc: $(tail -5 "$name.console")"
  mv LISTING.OUT "$name.out" 2>/dev/null || fail "$name: no listing"
}
symbols=('Symbols on' 'Label $00f0, RESET' 'Label $00f9, SUB' 'Label $00fb, VAL')
run asm 'Listing = asm'
run asm_symbols 'Listing = asm' "${symbols[@]}"
run normal_symbols "${symbols[@]}"

in_order asm.out \
  'l00f0:     lda >lfffb            ; Akku laden' \
  '+           jsr >lfff9            ; Unterprogramm aufrufen' \
  '+           jmp >lfff0            ; Springe' \
  'lfff0:     equ $fff0' '+lfff9:     equ $fff9' '+lfffb:     equ $fffb'
in_order asm_symbols.out \
  'RESET:' \
  '+           lda >VAL+65280        ; Akku laden' \
  '+           jsr >SUB+65280        ; Unterprogramm aufrufen' \
  '+           jmp >RESET+65280      ; Springe'
in_order normal_symbols.out \
  '00f0 : c6fffb lda VAL             ; Akku laden' \
  '+00f3   cdfff9 jsr SUB             ; Unterprogramm aufrufen' \
  '+00f6   ccfff0 jmp RESET           ; Springe'

if command -v sdas6808 >/dev/null; then
  mkdir -p plain && (cd plain && assemble_listing ../asm.out && assembled_is_image ../image.bin 0xf0) ||
    fail "asm: the assembled listing is not the image at \$00f0"
fi
round_trip asm_symbols.out image.bin 0xf0

[ "$failures" -eq 0 ] || exit 1
echo "address_mask_asm: masked operands keep their bytes in the asm source, with and without symbols"
