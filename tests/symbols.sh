#!/usr/bin/env bash
# The demo with the symbols on, in both listing kinds: user labels on a
# routine, a table, a data byte, an instruction inside a routine and the
# operand byte of one, comments, the symbol file written and read back.
# Operands, table entries and label lines carry the symbols, the notes that
# begin no line stand under the line that holds them and in the error list,
# the asm listing assembles back into the demo image (sdas6808; a branch
# with a symbol on both of its ends among them), a listing
# made with its own SymbolOutput as SymbolFile is the same listing, and with
# "Symbols = off" every new command leaves the listing as it is without them.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
source "$source_dir/tests/assembler_support.bash"

cp "$source_dir/demo/DEMO.BIN" .
# demo.cfg: the demo writing LISTING.OUT from DEMO.BIN in the current directory.
sed -e 's/^InputFile .*/InputFile    = DEMO.BIN/' -e 's/^OutputFile .*/OutputFile   = LISTING.OUT/' \
  "$source_dir/demo/DEMO.CFG" >demo.cfg
symbol_lines='Label $0130, Loop
Label $0210, Werte
Label $0081, FLAGS
Label $0131, MittenDrin
Label $0414, Aktion1
Comment $0130, "X zaehlt die Zeichen"
Comment $0130, "bis 16"
Comment $0131, "im Operanden"
Comment $0203, "Bitmaske 3"
Label $0138, Zurueck
Name $0136, "Ende_pruefen|noch nicht 16?"'

# run MODE CFG OUT: the configuration in the listing kind, its listing moved to OUT.
run() {
  sed "s/^Listing      = normal/Listing      = $1/" "$2" >run.cfg
  rm -f LISTING.OUT
  "$build_dir/mirva" run.cfg >"$3.console" </dev/null
  local rc=$?
  [ "$rc" = 0 ] || fail "$3: exit code $rc: $(tail -3 "$3.console")"
  [ -f LISTING.OUT ] && mask_date LISTING.OUT >"$3"
}

{ cat demo.cfg; echo "$symbol_lines"; echo 'Symbols = on'; echo 'SymbolOutput = FIRST.SYM'; } >on.cfg
for mode in normal asm; do
  run "$mode" on.cfg "$mode.on"
  mv FIRST.SYM "$mode.sym" 2>/dev/null || fail "$mode: no symbol file"
done

# The normal listing: the hand-made expectation of the lines around the names.
to_crlf() { sed 's/$/\r/' "$1"; }
in_order normal.on \
  '; NAMEN OHNE EIGENE ZEILE' \
  '+; (Name, Label und Comment an Adressen, an denen keine Zeile beginnt)' \
  '+' \
  '+; Label $0131 MittenDrin steht in der Zeile $0130.' \
  '+; Comment $0131 "im Operanden" steht in der Zeile $0130.' \
  '+; Comment $0203 "Bitmaske 3" steht in der Zeile $0200.' \
  '              COUNT:' \
  '+0080 : 00     db $00              ; %00000000' \
  '              FLAGS:' \
  '+0081 : 00     db $00              ; %00000000' \
  '0103   b780   sta COUNT           ; Akku speichern' \
  '+0105   b781   sta FLAGS           ; Akku speichern' \
  '+0107   ad19   bsr Init            ; Unterprogramm aufrufen (relativ)' \
  '+0109   cd012e jsr l012e           ; Unterprogramm aufrufen' \
  '+010c : 0182fd brclr 0,STATUS,l010c ; Verzweige, wenn Bit 0 geloescht' \
  '              Init:' \
  '+0122 : c60200 lda Bitmasken       ; Akku laden' \
  '+0125   b783   sta l0083           ; Akku speichern' \
  '+0127   068203 brset 3,STATUS,l012d ; Verzweige, wenn Bit 3 gesetzt' \
  '+012a   d60210 lda Werte,x         ; Akku laden' \
  '012e : ae00   ldx #$00            ; X laden' \
  '+              Loop:' \
  '+0130 : d60300 lda Begruessung,x   ; Akku laden' \
  '+; X zaehlt die Zeichen' \
  '+; bis 16' \
  '+; $0131: MittenDrin' \
  '+; $0131: im Operanden' \
  '+0133   e7a0   sta oa0,x           ; Akku speichern' \
  '+0135   5c     incx                ; X um 1 erhoehen' \
  '+              Ende_pruefen:' \
  '+0136   a310   cpx #$10            ; X mit Operand vergleichen' \
  '+; noch nicht 16?' \
  '+              Zurueck:' \
  '+0138   26f6   bne Loop            ; Verzweige, wenn ungleich (Z=0)' \
  '0141   dd0400 jsr o0400,x         ; Unterprogramm aufrufen' \
  '              Bitmasken:' \
  '+0200 :        db $01,$02,$04,$08,$10,$20,$40,$80,$11,$22,$33,$44,$55,$66,$77' \
  '+; $0203: Bitmaske 3' \
  '+              db $88' \
  '              Werte:' \
  '+0210 :        dw Reset,Bitmasken,Begruessung,$0400,$1234,$abcd,$0000,$ffff' \
  '0400   2012   bra Aktion1         ; Verzweige immer' \
  '0408 :        dw Aktion1,$0419,$041a,$041e' \
  '07ee : 0100   dw Reset            ; %0000000100000000' \
  '07f8 : a655   lda #$55            ; Akku laden '"'U'"

in_order asm.on \
  '; NAMEN OHNE EIGENE ZEILE' \
  'COUNT:' \
  '+           db $00              ; %00000000' \
  'Reset:' \
  '+           rsp                   ; Stackpointer zuruecksetzen' \
  'l012e:     ldx #$00              ; X laden' \
  '+Loop:' \
  '+           lda >Begruessung,x    ; Akku laden' \
  '+; X zaehlt die Zeichen' \
  'Werte:' \
  '+           dw Reset,Bitmasken,Begruessung,$0400,$1234,$abcd,$0000,$ffff'
grep -q $'^l0130:' asm.on && fail "asm: the automatic label of a line with a user symbol"

in_order normal.sym '; Symbole des Listings von DEMO.BIN' 'l0000 = $0000' 'COUNT = $0080' \
  'FLAGS = $0081' 'l012e = $012e' 'Loop = $0130' 'MittenDrin = $0131' 'Werte = $0210'
cmp -s normal.sym asm.sym || fail "the symbol files of the two kinds differ"

# The listing made with its own symbol file is the same listing.
{ cat on.cfg; echo 'SymbolFile = FIRST.SYM'; echo 'SymbolOutput = SECOND.SYM'; } >again.cfg
for mode in normal asm; do
  cp "$mode.sym" FIRST.SYM
  run "$mode" again.cfg "$mode.again"
  cmp -s "$mode.on" "$mode.again" || fail "$mode: the symbol file read back changes the listing"
  cmp -s FIRST.SYM SECOND.SYM || fail "$mode: the symbol file read back changes the symbols"
done

# Symbols off: every new command present, the listing of the demo as it is.
{ cat demo.cfg; echo "$symbol_lines" | grep -v '^Name'; echo 'SymbolFile = FIRST.SYM'
  echo 'SymbolOutput = OFF.SYM'; echo 'Symbols = off'; } >off.cfg
for mode in normal asm; do
  run "$mode" demo.cfg "$mode.plain"
  run "$mode" off.cfg "$mode.off"
  cmp -s "$mode.plain" "$mode.off" || fail "$mode: Symbols off changes the listing"
done
[ -f OFF.SYM ] && fail "Symbols off wrote a symbol file"

# A symbol file line that cannot be read ends step 1 with 9.
printf 'Loop = $0130\r\nWerte ist $0210\r\n' >BAD.SYM
{ cat demo.cfg; echo 'Symbols = on'; echo 'SymbolFile = BAD.SYM'; } >bad.cfg
rm -f LISTING.OUT
"$build_dir/mirva" bad.cfg >bad.console </dev/null
rc=$?
[ "$rc" = 9 ] || fail "bad symbol file: exit code $rc"
grep -q '^Fehler in Zeile 2 der Datei BAD.SYM: Die Zeile ist keine gueltige $' bad.console ||
  fail "bad symbol file: $(cat bad.console | tail -3)"
[ -f LISTING.OUT ] && fail "bad symbol file: a listing was written"

round_trip asm.on DEMO.BIN 0

[ "$failures" -eq 0 ] || exit 1
echo "symbols: both kinds named, notes placed, symbol file read back alike, off unchanged, asm assembles"
