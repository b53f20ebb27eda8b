; DEMO.ASM - a small 6805 program of our own, written to show what MIRVA
; makes of a memory image: a control loop with a jump table, interrupt
; routines, tables and strings, a reserved area that must not be analysed,
; and a few places where the control flow cannot be followed statically.
;
; Assembler: sdas6808 (ASxxxx syntax: 0x hex, * for direct page).
;   sdas6808 -l -o DEMO.ASM && sdld6808 -i DEMO.ihx DEMO.rel
;   srec_cat DEMO.ihx -intel -fill 0x00 0x0000 0x0800 -o DEMO.BIN -binary
;
; Memory map (MaxAddr = $07ff, the whole image is loaded at $0000):
;   $0000-$001f  ports (excluded from the analysis)
;   $0080-$00bf  RAM
;   $0100-$01ff  program
;   $0200-$02ff  data tables
;   $0300-$03ff  texts
;   $0400-$04ff  jump tables and their targets
;   $0600-$06ff  reserved boot area (excluded)
;   $07e0-$07ef  interrupt vectors
;   $07f8-$07ff  self test at the very end of the address space

        .area DEMO (ABS)

PORTA   = 0x00                  ; input port
PORTB   = 0x01                  ; output port
COUNT   = 0x80                  ; loop counter, read and written as a byte
FLAGS   = 0x81                  ; written as a byte and bit by bit
STATUS  = 0x82                  ; only tested bit by bit
TMP     = 0x83                  ; scratch byte
TEST    = 0x84                  ; self-test result
BUFFER  = 0xa0                  ; 16-byte buffer, reached only through X

; ----------------------------------------------------------------------
; Reset: set up the RAM, copy the greeting, then run the main loop.
        .org 0x0100
reset:  rsp
        clrx
        clra
        sta *COUNT
        sta *FLAGS
        bsr init                ; a call by BSR
        jsr copy                ; a call by JSR
main:   brclr #0,*STATUS,main   ; wait for the ready bit (branch to itself)
        bset #1,*FLAGS
        lda *COUNT
        inca
        sta *COUNT
        jsr dispatch
        lda *PORTA              ; read the input port
        sta *PORTB
        jsr 0x0600              ; call into the reserved boot area
        bra main

; Init: read the first table byte, test a status bit, read through X.
init:   lda table1
        sta *TMP
        brset #3,*STATUS,init9
        lda 0x0210,x            ; indexed read with a 16-bit offset
init9:  rts

; Copy the greeting into the RAM buffer, byte by byte through X.
copy:   ldx #0x00
copy1:  lda greet,x
        sta BUFFER,x            ; indexed write
        incx
        cpx #0x10
        bne copy1
        rts

; Dispatch: call into the branch table through X; the disassembler
; cannot know where this goes.
dispatch:
        lda *COUNT
        and #0x03
        lsla
        tax
        jsr brtab,x             ; indexed call
        rts
        .db 0x00                ; padding

; An old entry that nothing calls any more: only its name tells.
unused: .db 0x00, 0x00, 0x00, 0x00

; A service routine that only the configuration knows about.
        .org 0x0150
service:
        clra
        rts

; ----------------------------------------------------------------------
; Data tables.
        .org 0x0200
table1: .db 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80
        .db 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88
words1: .dw 0x0100, 0x0200, 0x0300, 0x0400, 0x1234, 0xabcd, 0x0000, 0xffff
bytes1: .db 0x1b, 0x41, 0x22, 0xc4
words2: .dw 0x2710, 0x03e8

; ----------------------------------------------------------------------
; Texts.
        .org 0x0300
greet:  .ascii "MIRVA Demo"
        .db 13, 10
        .ascii "ok"
        .db 0, 0
msg2:   .ascii "Say "
        .db 0x22
        .ascii "hi"
        .db 0x22
        .db 0xe1, 0

; ----------------------------------------------------------------------
; The branch table that dispatch jumps into (defined as code), the jump
; table of its targets and a table of subroutines.
        .org 0x0400
brtab:  bra act0
        bra act1
        bra act2
        bra act3
jtab:   .dw act0, act1, act2, act3
stab:   .dw sub1, fall

act0:   lda #0x01
        sta *TMP
        rts
act1:   jmp ,x                  ; indexed jump: runs on into act2
act2:   lda #0x02
        bra ctab                ; into the data table below
act3:   .db 0x8d                ; an illegal opcode
        rts

sub1:   brset #5,*STATUS,sub1a
        bclr #2,*FLAGS
sub1a:  jmp 0x06c0              ; a jump into the reserved area

; Executed by mistake: act2 branches here.
        .org 0x0440
ctab:   .db 0x9d, 0x81, 0x00, 0x00

; Falls through into the reserved area.
        .org 0x05fa
fall:   lda #0x04
        sta *TMP
        nop
        nop

; ----------------------------------------------------------------------
; Reserved boot area: excluded from the analysis, except for three bytes
; declared as code.
        .org 0x0600
boot:   lda *PORTA
        rts
        .org 0x0680
        .db 0xff, 0xfe
        .org 0x06c0
        .db 0x20, 0xfe

; ----------------------------------------------------------------------
; Interrupt vectors: seven interrupt routines and the reset vector last.
        .org 0x07e0
vectors:
        .dw irq, irq, irq, timer, irq, irq, swi, reset

; Self test, placed at the very end so that its last instruction runs
; off the end of the address space.
        .org 0x07f0
irq:    rti
timer:  bclr #7,*STATUS
        rti
swi:    jsr 0x0680              ; a call into the reserved area
        rti
        .org 0x07f8
selftest:
        lda #0x55
        sta *TEST
        nop
        nop
        nop
        nop
