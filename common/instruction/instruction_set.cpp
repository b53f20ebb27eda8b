// The 6805 instruction set: one row per opcode value.
#include "common/instruction/instruction_set.h"

#include <array>

namespace common {
namespace {

// Short names so that a row fits on one line and reads like the opcode map.
constexpr Mode INH = Mode::Inherent;
// The operand byte is itself the value, so each row with this mode has length 2 and no memory
// access, even for LDA and ADD, which do read memory in their other forms.
constexpr Mode IMM = Mode::Immediate;
// One address byte reaches only $00 to $FF, which makes these rows one byte shorter than the
// extended ones. JMP dir and JSR dir use the same mode, but there the address is where execution
// goes on.
constexpr Mode DIR = Mode::Direct;
// The two address bytes plus the opcode give length 3. The high byte comes first, so CC 12 34 is a
// jump to $1234.
constexpr Mode EXT = Mode::Extended;
// Every row with an indexed mode also carries RX, because X takes part in forming the address.
// That holds even where the mnemonic works on A alone: LDA ,X2 is WA|RX.
constexpr Mode IX2 = Mode::Indexed16;
// The offset is a single byte, so the length is 2. With offset $10 and X = $05 the operand address
// is $15. Rows $60 to $6F and $E0 to $EF use it, apart from the illegal ones.
constexpr Mode IX1 = Mode::Indexed8;
// With no offset byte the instruction is the opcode alone, so the length is 1 although an operand
// in memory is addressed. Length 1 therefore does not imply the inherent mode.
constexpr Mode IX0 = Mode::Indexed0;
// The displacement counts from the end of a two-byte instruction. The bytes 20 FE at S give S + 2
// - 2 = S, a branch to itself. No memory operand is involved, so the access in these rows is None.
constexpr Mode REL = Mode::Relative;
// The bit number is part of the opcode: the low four bits shifted right by one, with even opcodes
// setting the bit and odd ones clearing it. $1B gives $B >> 1 = 5 and is odd, hence BCLR5. The
// last column must match this.
constexpr Mode BTD = Mode::BitDirect;
// Three bytes: opcode, address, displacement. The bit number follows from the opcode as in the
// BSET and BCLR rows: $0D gives $D >> 1 = 6 and is odd, hence BRCLR6. These rows combine a memory
// read with a conditional branch.
constexpr Mode BTR = Mode::BitRelative;

// Only the operand address counts here. JMP and JSR have an address but neither read nor write
// what it holds, and the stack traffic of JSR, RTS or SWI is not recorded either.
constexpr Access NON = Access::None;
// Also used where the value read only sets condition codes or decides a branch, as in CMP, BIT,
// TST and BRSET.
constexpr Access RD = Access::Read;
// For results that do not depend on the old content, which is why CLR stands here and not under
// RMW beside its neighbours. BSET and BCLR count as writes because the effect is that on the one
// bit they name, not on the whole byte.
constexpr Access WR = Access::Write;
// Used by the shifts and by NEG, COM, INC and DEC on memory. Their A and X forms in rows $40 and
// $50 touch no memory, so they are NON and show the same effect through RWA or RWX instead.
constexpr Access RMW = Access::ReadWrite;

// Covers more than plain arithmetic: SWI, STOP and WAIT are listed here too, so the trace
// continues with the byte after them.
constexpr Flow NEXT = Flow::Next;
// Both ways stay open, so FallsThrough is true. BRN is classed here with the other relative
// branches, although on the 6805 its condition is never met.
constexpr Flow COND = Flow::Branch;
// BRA is the only row with this value. It is kept apart from COND because FallsThrough must be
// false for it: the bytes after a BRA may be data.
constexpr Flow ALWAYS = Flow::BranchAlways;
// The target is known from the bytes alone for the direct and extended forms. For the three
// indexed forms it depends on X, which is why those rows carry RX.
constexpr Flow JUMP = Flow::Jump;
// Only opcode $AD. The target is a signed displacement from the next instruction, unlike that of
// JSR. FallsThrough is true because the subroutine is expected to return to the byte after the
// call.
constexpr Flow CALLBSR = Flow::Bsr;
// The five JSR forms, $BD, $CD, $DD, $ED and $FD. The mode column tells how the target is formed,
// and the flow also goes on behind the call.
constexpr Flow CALLJSR = Flow::Jsr;
// RTI and RTS. The address they return to comes from the stack and not from the instruction, so
// there is no target to follow.
constexpr Flow END = Flow::End;
// FallsThrough returns true for this value, since it excludes only BranchAlways, Jump and End. A
// caller that has to stop at an illegal opcode must compare with Illegal itself.
constexpr Flow ILLEGAL = Flow::Illegal;

// Says only that neither A nor X is listed as used. Condition codes have no flag of their own, so
// CLC and SEC have NR although they change the carry.
constexpr std::uint8_t NR = 0;
// Alone in a row, it means that A keeps its value, as in CMP, BIT, TSTA and STA.
constexpr std::uint8_t RA = kReadsA;
// Without RA it means that the old content of A is lost unread, as in LDA and CLRA. ADD needs RWA,
// because its result depends on the old A.
constexpr std::uint8_t WA = kWritesA;
// Set for X as an operand and for X as an index alike. STX ,X uses it both ways, but the flag
// appears once because these are bits and not counts.
constexpr std::uint8_t RX = kReadsX;
// LDX ,X has WX|RX, 8 | 4 = 12, because the old X forms the address before the new value replaces
// it. LDX dir has WX alone.
constexpr std::uint8_t WX = kWritesX;
// The flags are separate bits, so they combine with |: 1 | 2 = 3. SUB ,X adds RX and becomes 3 | 4
// = 7.
constexpr std::uint8_t RWA = kReadsA | kWritesA;
// Together with RWA it describes MUL: 3 | 12 = 15. Such an expression has type int, and the braces
// of a row accept it for the 8-bit field only because it is a constant that fits, so these names
// must stay constexpr.
constexpr std::uint8_t RWX = kReadsX | kWritesX;

}  // namespace

// opcode, mnemonic, length, mode, memory access, flow, registers, bit number.
// Illegal opcodes are one byte long and marked "-".
constexpr std::array<InstructionFacts, 256> kInstructionTable = {{
    // $00
    {0x00, "BRSET0",   3, BTR, RD,  COND,     NR,      0},
    {0x01, "BRCLR0",   3, BTR, RD,  COND,     NR,      0},
    {0x02, "BRSET1",   3, BTR, RD,  COND,     NR,      1},
    {0x03, "BRCLR1",   3, BTR, RD,  COND,     NR,      1},
    {0x04, "BRSET2",   3, BTR, RD,  COND,     NR,      2},
    {0x05, "BRCLR2",   3, BTR, RD,  COND,     NR,      2},
    {0x06, "BRSET3",   3, BTR, RD,  COND,     NR,      3},
    {0x07, "BRCLR3",   3, BTR, RD,  COND,     NR,      3},
    {0x08, "BRSET4",   3, BTR, RD,  COND,     NR,      4},
    {0x09, "BRCLR4",   3, BTR, RD,  COND,     NR,      4},
    {0x0A, "BRSET5",   3, BTR, RD,  COND,     NR,      5},
    {0x0B, "BRCLR5",   3, BTR, RD,  COND,     NR,      5},
    {0x0C, "BRSET6",   3, BTR, RD,  COND,     NR,      6},
    {0x0D, "BRCLR6",   3, BTR, RD,  COND,     NR,      6},
    {0x0E, "BRSET7",   3, BTR, RD,  COND,     NR,      7},
    {0x0F, "BRCLR7",   3, BTR, RD,  COND,     NR,      7},
    // $10
    {0x10, "BSET0",    2, BTD, WR,  NEXT,     NR,      0},
    {0x11, "BCLR0",    2, BTD, WR,  NEXT,     NR,      0},
    {0x12, "BSET1",    2, BTD, WR,  NEXT,     NR,      1},
    {0x13, "BCLR1",    2, BTD, WR,  NEXT,     NR,      1},
    {0x14, "BSET2",    2, BTD, WR,  NEXT,     NR,      2},
    {0x15, "BCLR2",    2, BTD, WR,  NEXT,     NR,      2},
    {0x16, "BSET3",    2, BTD, WR,  NEXT,     NR,      3},
    {0x17, "BCLR3",    2, BTD, WR,  NEXT,     NR,      3},
    {0x18, "BSET4",    2, BTD, WR,  NEXT,     NR,      4},
    {0x19, "BCLR4",    2, BTD, WR,  NEXT,     NR,      4},
    {0x1A, "BSET5",    2, BTD, WR,  NEXT,     NR,      5},
    {0x1B, "BCLR5",    2, BTD, WR,  NEXT,     NR,      5},
    {0x1C, "BSET6",    2, BTD, WR,  NEXT,     NR,      6},
    {0x1D, "BCLR6",    2, BTD, WR,  NEXT,     NR,      6},
    {0x1E, "BSET7",    2, BTD, WR,  NEXT,     NR,      7},
    {0x1F, "BCLR7",    2, BTD, WR,  NEXT,     NR,      7},
    // $20
    {0x20, "BRA",      2, REL, NON, ALWAYS,   NR,      0},
    {0x21, "BRN",      2, REL, NON, COND,     NR,      0},
    {0x22, "BHI",      2, REL, NON, COND,     NR,      0},
    {0x23, "BLS",      2, REL, NON, COND,     NR,      0},
    {0x24, "BCC",      2, REL, NON, COND,     NR,      0},
    {0x25, "BCS",      2, REL, NON, COND,     NR,      0},
    {0x26, "BNE",      2, REL, NON, COND,     NR,      0},
    {0x27, "BEQ",      2, REL, NON, COND,     NR,      0},
    {0x28, "BHCC",     2, REL, NON, COND,     NR,      0},
    {0x29, "BHCS",     2, REL, NON, COND,     NR,      0},
    {0x2A, "BPL",      2, REL, NON, COND,     NR,      0},
    {0x2B, "BMI",      2, REL, NON, COND,     NR,      0},
    {0x2C, "BMC",      2, REL, NON, COND,     NR,      0},
    {0x2D, "BMS",      2, REL, NON, COND,     NR,      0},
    {0x2E, "BIL",      2, REL, NON, COND,     NR,      0},
    {0x2F, "BIH",      2, REL, NON, COND,     NR,      0},
    // $30
    {0x30, "NEG",      2, DIR, RMW, NEXT,     NR,      0},
    {0x31, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x32, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x33, "COM",      2, DIR, RMW, NEXT,     NR,      0},
    {0x34, "LSR",      2, DIR, RMW, NEXT,     NR,      0},
    {0x35, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x36, "ROR",      2, DIR, RMW, NEXT,     NR,      0},
    {0x37, "ASR",      2, DIR, RMW, NEXT,     NR,      0},
    {0x38, "LSL",      2, DIR, RMW, NEXT,     NR,      0},
    {0x39, "ROL",      2, DIR, RMW, NEXT,     NR,      0},
    {0x3A, "DEC",      2, DIR, RMW, NEXT,     NR,      0},
    {0x3B, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x3C, "INC",      2, DIR, RMW, NEXT,     NR,      0},
    {0x3D, "TST",      2, DIR, RD,  NEXT,     NR,      0},
    {0x3E, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x3F, "CLR",      2, DIR, WR,  NEXT,     NR,      0},
    // $40
    {0x40, "NEGA",     1, INH, NON, NEXT,     RWA,     0},
    {0x41, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x42, "MUL",      1, INH, NON, NEXT,     RWA|RWX, 0},
    {0x43, "COMA",     1, INH, NON, NEXT,     RWA,     0},
    {0x44, "LSRA",     1, INH, NON, NEXT,     RWA,     0},
    {0x45, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x46, "RORA",     1, INH, NON, NEXT,     RWA,     0},
    {0x47, "ASRA",     1, INH, NON, NEXT,     RWA,     0},
    {0x48, "LSLA",     1, INH, NON, NEXT,     RWA,     0},
    {0x49, "ROLA",     1, INH, NON, NEXT,     RWA,     0},
    {0x4A, "DECA",     1, INH, NON, NEXT,     RWA,     0},
    {0x4B, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x4C, "INCA",     1, INH, NON, NEXT,     RWA,     0},
    {0x4D, "TSTA",     1, INH, NON, NEXT,     RA,      0},
    {0x4E, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x4F, "CLRA",     1, INH, NON, NEXT,     WA,      0},
    // $50
    {0x50, "NEGX",     1, INH, NON, NEXT,     RWX,     0},
    {0x51, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x52, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x53, "COMX",     1, INH, NON, NEXT,     RWX,     0},
    {0x54, "LSRX",     1, INH, NON, NEXT,     RWX,     0},
    {0x55, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x56, "RORX",     1, INH, NON, NEXT,     RWX,     0},
    {0x57, "ASRX",     1, INH, NON, NEXT,     RWX,     0},
    {0x58, "LSLX",     1, INH, NON, NEXT,     RWX,     0},
    {0x59, "ROLX",     1, INH, NON, NEXT,     RWX,     0},
    {0x5A, "DECX",     1, INH, NON, NEXT,     RWX,     0},
    {0x5B, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x5C, "INCX",     1, INH, NON, NEXT,     RWX,     0},
    {0x5D, "TSTX",     1, INH, NON, NEXT,     RX,      0},
    {0x5E, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x5F, "CLRX",     1, INH, NON, NEXT,     WX,      0},
    // $60
    {0x60, "NEG ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x61, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x62, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x63, "COM ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x64, "LSR ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x65, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x66, "ROR ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x67, "ASR ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x68, "LSL ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x69, "ROL ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x6A, "DEC ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x6B, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x6C, "INC ,X1",  2, IX1, RMW, NEXT,     RX,      0},
    {0x6D, "TST ,X1",  2, IX1, RD,  NEXT,     RX,      0},
    {0x6E, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x6F, "CLR ,X1",  2, IX1, WR,  NEXT,     RX,      0},
    // $70
    {0x70, "NEG ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x71, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x72, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x73, "COM ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x74, "LSR ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x75, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x76, "ROR ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x77, "ASR ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x78, "LSL ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x79, "ROL ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x7A, "DEC ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x7B, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x7C, "INC ,X",   1, IX0, RMW, NEXT,     RX,      0},
    {0x7D, "TST ,X",   1, IX0, RD,  NEXT,     RX,      0},
    {0x7E, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x7F, "CLR ,X",   1, IX0, WR,  NEXT,     RX,      0},
    // $80
    {0x80, "RTI",      1, INH, NON, END,      NR,      0},
    {0x81, "RTS",      1, INH, NON, END,      NR,      0},
    {0x82, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x83, "SWI",      1, INH, NON, NEXT,     NR,      0},
    {0x84, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x85, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x86, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x87, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x88, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x89, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x8A, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x8B, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x8C, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x8D, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x8E, "STOP",     1, INH, NON, NEXT,     NR,      0},
    {0x8F, "WAIT",     1, INH, NON, NEXT,     NR,      0},
    // $90
    {0x90, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x91, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x92, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x93, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x94, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x95, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x96, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x97, "TAX",      1, INH, NON, NEXT,     RA|WX,   0},
    {0x98, "CLC",      1, INH, NON, NEXT,     NR,      0},
    {0x99, "SEC",      1, INH, NON, NEXT,     NR,      0},
    {0x9A, "CLI",      1, INH, NON, NEXT,     NR,      0},
    {0x9B, "SEI",      1, INH, NON, NEXT,     NR,      0},
    {0x9C, "RSP",      1, INH, NON, NEXT,     NR,      0},
    {0x9D, "NOP",      1, INH, NON, NEXT,     NR,      0},
    {0x9E, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0x9F, "TXA",      1, INH, NON, NEXT,     RX|WA,   0},
    // $A0
    {0xA0, "SUB #",    2, IMM, NON, NEXT,     RWA,     0},
    {0xA1, "CMP #",    2, IMM, NON, NEXT,     RA,      0},
    {0xA2, "SBC #",    2, IMM, NON, NEXT,     RWA,     0},
    {0xA3, "CPX #",    2, IMM, NON, NEXT,     RX,      0},
    {0xA4, "AND #",    2, IMM, NON, NEXT,     RWA,     0},
    {0xA5, "BIT #",    2, IMM, NON, NEXT,     RA,      0},
    {0xA6, "LDA #",    2, IMM, NON, NEXT,     WA,      0},
    {0xA7, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0xA8, "EOR #",    2, IMM, NON, NEXT,     RWA,     0},
    {0xA9, "ADC #",    2, IMM, NON, NEXT,     RWA,     0},
    {0xAA, "ORA #",    2, IMM, NON, NEXT,     RWA,     0},
    {0xAB, "ADD #",    2, IMM, NON, NEXT,     RWA,     0},
    {0xAC, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    {0xAD, "BSR",      2, REL, NON, CALLBSR,  NR,      0},
    {0xAE, "LDX #",    2, IMM, NON, NEXT,     WX,      0},
    {0xAF, "-",        1, INH, NON, ILLEGAL,  NR,      0},
    // $B0
    {0xB0, "SUB dir",  2, DIR, RD,  NEXT,     RWA,     0},
    {0xB1, "CMP dir",  2, DIR, RD,  NEXT,     RA,      0},
    {0xB2, "SBC dir",  2, DIR, RD,  NEXT,     RWA,     0},
    {0xB3, "CPX dir",  2, DIR, RD,  NEXT,     RX,      0},
    {0xB4, "AND dir",  2, DIR, RD,  NEXT,     RWA,     0},
    {0xB5, "BIT dir",  2, DIR, RD,  NEXT,     RA,      0},
    {0xB6, "LDA dir",  2, DIR, RD,  NEXT,     WA,      0},
    {0xB7, "STA dir",  2, DIR, WR,  NEXT,     RA,      0},
    {0xB8, "EOR dir",  2, DIR, RD,  NEXT,     RWA,     0},
    {0xB9, "ADC dir",  2, DIR, RD,  NEXT,     RWA,     0},
    {0xBA, "ORA dir",  2, DIR, RD,  NEXT,     RWA,     0},
    {0xBB, "ADD dir",  2, DIR, RD,  NEXT,     RWA,     0},
    {0xBC, "JMP dir",  2, DIR, NON, JUMP,     NR,      0},
    {0xBD, "JSR dir",  2, DIR, NON, CALLJSR,  NR,      0},
    {0xBE, "LDX dir",  2, DIR, RD,  NEXT,     WX,      0},
    {0xBF, "STX dir",  2, DIR, WR,  NEXT,     RX,      0},
    // $C0
    {0xC0, "SUB ext",  3, EXT, RD,  NEXT,     RWA,     0},
    {0xC1, "CMP ext",  3, EXT, RD,  NEXT,     RA,      0},
    {0xC2, "SBC ext",  3, EXT, RD,  NEXT,     RWA,     0},
    {0xC3, "CPX ext",  3, EXT, RD,  NEXT,     RX,      0},
    {0xC4, "AND ext",  3, EXT, RD,  NEXT,     RWA,     0},
    {0xC5, "BIT ext",  3, EXT, RD,  NEXT,     RA,      0},
    {0xC6, "LDA ext",  3, EXT, RD,  NEXT,     WA,      0},
    {0xC7, "STA ext",  3, EXT, WR,  NEXT,     RA,      0},
    {0xC8, "EOR ext",  3, EXT, RD,  NEXT,     RWA,     0},
    {0xC9, "ADC ext",  3, EXT, RD,  NEXT,     RWA,     0},
    {0xCA, "ORA ext",  3, EXT, RD,  NEXT,     RWA,     0},
    {0xCB, "ADD ext",  3, EXT, RD,  NEXT,     RWA,     0},
    {0xCC, "JMP ext",  3, EXT, NON, JUMP,     NR,      0},
    {0xCD, "JSR ext",  3, EXT, NON, CALLJSR,  NR,      0},
    {0xCE, "LDX ext",  3, EXT, RD,  NEXT,     WX,      0},
    {0xCF, "STX ext",  3, EXT, WR,  NEXT,     RX,      0},
    // $D0
    {0xD0, "SUB ,X2",  3, IX2, RD,  NEXT,     RWA|RX,  0},
    {0xD1, "CMP ,X2",  3, IX2, RD,  NEXT,     RA|RX,   0},
    {0xD2, "SBC ,X2",  3, IX2, RD,  NEXT,     RWA|RX,  0},
    {0xD3, "CPX ,X2",  3, IX2, RD,  NEXT,     RX,      0},
    {0xD4, "AND ,X2",  3, IX2, RD,  NEXT,     RWA|RX,  0},
    {0xD5, "BIT ,X2",  3, IX2, RD,  NEXT,     RA|RX,   0},
    {0xD6, "LDA ,X2",  3, IX2, RD,  NEXT,     WA|RX,   0},
    {0xD7, "STA ,X2",  3, IX2, WR,  NEXT,     RA|RX,   0},
    {0xD8, "EOR ,X2",  3, IX2, RD,  NEXT,     RWA|RX,  0},
    {0xD9, "ADC ,X2",  3, IX2, RD,  NEXT,     RWA|RX,  0},
    {0xDA, "ORA ,X2",  3, IX2, RD,  NEXT,     RWA|RX,  0},
    {0xDB, "ADD ,X2",  3, IX2, RD,  NEXT,     RWA|RX,  0},
    {0xDC, "JMP ,X2",  3, IX2, NON, JUMP,     RX,      0},
    {0xDD, "JSR ,X2",  3, IX2, NON, CALLJSR,  RX,      0},
    {0xDE, "LDX ,X2",  3, IX2, RD,  NEXT,     WX|RX,   0},
    {0xDF, "STX ,X2",  3, IX2, WR,  NEXT,     RX,      0},
    // $E0
    {0xE0, "SUB ,X1",  2, IX1, RD,  NEXT,     RWA|RX,  0},
    {0xE1, "CMP ,X1",  2, IX1, RD,  NEXT,     RA|RX,   0},
    {0xE2, "SBC ,X1",  2, IX1, RD,  NEXT,     RWA|RX,  0},
    {0xE3, "CPX ,X1",  2, IX1, RD,  NEXT,     RX,      0},
    {0xE4, "AND ,X1",  2, IX1, RD,  NEXT,     RWA|RX,  0},
    {0xE5, "BIT ,X1",  2, IX1, RD,  NEXT,     RA|RX,   0},
    {0xE6, "LDA ,X1",  2, IX1, RD,  NEXT,     WA|RX,   0},
    {0xE7, "STA ,X1",  2, IX1, WR,  NEXT,     RA|RX,   0},
    {0xE8, "EOR ,X1",  2, IX1, RD,  NEXT,     RWA|RX,  0},
    {0xE9, "ADC ,X1",  2, IX1, RD,  NEXT,     RWA|RX,  0},
    {0xEA, "ORA ,X1",  2, IX1, RD,  NEXT,     RWA|RX,  0},
    {0xEB, "ADD ,X1",  2, IX1, RD,  NEXT,     RWA|RX,  0},
    {0xEC, "JMP ,X1",  2, IX1, NON, JUMP,     RX,      0},
    {0xED, "JSR ,X1",  2, IX1, NON, CALLJSR,  RX,      0},
    {0xEE, "LDX ,X1",  2, IX1, RD,  NEXT,     WX|RX,   0},
    {0xEF, "STX ,X1",  2, IX1, WR,  NEXT,     RX,      0},
    // $F0
    {0xF0, "SUB ,X",   1, IX0, RD,  NEXT,     RWA|RX,  0},
    {0xF1, "CMP ,X",   1, IX0, RD,  NEXT,     RA|RX,   0},
    {0xF2, "SBC ,X",   1, IX0, RD,  NEXT,     RWA|RX,  0},
    {0xF3, "CPX ,X",   1, IX0, RD,  NEXT,     RX,      0},
    {0xF4, "AND ,X",   1, IX0, RD,  NEXT,     RWA|RX,  0},
    {0xF5, "BIT ,X",   1, IX0, RD,  NEXT,     RA|RX,   0},
    {0xF6, "LDA ,X",   1, IX0, RD,  NEXT,     WA|RX,   0},
    {0xF7, "STA ,X",   1, IX0, WR,  NEXT,     RA|RX,   0},
    {0xF8, "EOR ,X",   1, IX0, RD,  NEXT,     RWA|RX,  0},
    {0xF9, "ADC ,X",   1, IX0, RD,  NEXT,     RWA|RX,  0},
    {0xFA, "ORA ,X",   1, IX0, RD,  NEXT,     RWA|RX,  0},
    {0xFB, "ADD ,X",   1, IX0, RD,  NEXT,     RWA|RX,  0},
    {0xFC, "JMP ,X",   1, IX0, NON, JUMP,     RX,      0},
    {0xFD, "JSR ,X",   1, IX0, NON, CALLJSR,  RX,      0},
    {0xFE, "LDX ,X",   1, IX0, RD,  NEXT,     WX|RX,   0},
    {0xFF, "STX ,X",   1, IX0, WR,  NEXT,     RX,      0},
}};

namespace {

// FactsOf picks a row by position and never looks at its opcode field, so a misplaced row would
// silently describe another instruction. This function compares the two while compiling. The table
// itself stands outside the unnamed namespace because the header declares it extern for other
// files.
constexpr bool RowsInOpcodeOrder() {
  // The array type fixes the size at 256. If a row were left out, the later ones would move up and
  // the end would be filled with zeros, so index 255 would hold opcode 0 and the check would fail.
  for (std::size_t i = 0; i < kInstructionTable.size(); ++i) {
    // The first mismatch decides. With the rows $41 and $42 swapped, i = 65 meets opcode 66 and
    // the result is false. A duplicated opcode fails too, since it can match only one index.
    if (kInstructionTable[i].opcode != i) return false;
  }
  // Only the opcode column has been compared. A wrong length, mode or flag still passes here; the
  // lengths are compared with the mnemonic file in the unit test.
  return true;
}
// Stops the build on a wrong order, so no check is needed at run time, where the tracer looks up a
// row at every instruction. It needs the table's values as constants, and so must stand after the
// definition in this file.
static_assert(RowsInOpcodeOrder(), "the row of every opcode stands at its index");

}  // namespace

}  // namespace common
