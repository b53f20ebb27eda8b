// The 6805 opcode map written out by hand for the tests, apart from the
// tables the programs use: row by row the mnemonics and their operand forms,
// and per mnemonic what it does with its memory operand, the flow and the
// registers. The tests of the mnemonic files and of the tracer both check
// against it.
#pragma once

#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace common::opcode_map {

// Operand forms, one letter per opcode, rows $0x..$Fx:
// T bit + direct + relative, S bit + direct, R relative, D direct,
// E extended, W 16-bit index offset, X 8-bit index offset, 0 index without
// offset, I immediate, - inherent, . not an opcode of the 6805.
inline constexpr const char* kForms[16] = {
    "TTTTTTTTTTTTTTTT", "SSSSSSSSSSSSSSSS", "RRRRRRRRRRRRRRRR", "D..DD.DDDDD.DD.D",
    "-.---.-----.--.-", "-..--.-----.--.-", "X..XX.XXXXX.XX.X", "0..00.00000.00.0",
    "--.-..........--", ".......-------.-", "IIIIIII.IIII.RI.", "DDDDDDDDDDDDDDDD",
    "EEEEEEEEEEEEEEEE", "WWWWWWWWWWWWWWWW", "XXXXXXXXXXXXXXXX", "0000000000000000",
};

inline constexpr const char* kAccumulatorColumns =
    "sub cmp sbc cpx and bit lda sta eor adc ora add jmp jsr ldx stx";
inline constexpr const char* kReadModifyWrite =
    "neg - - com lsr - ror asr lsl rol dec - inc tst - clr";

// The mnemonics of each row, "-" where the map has none.
inline constexpr const char* kMnemonics[16] = {
    "brset brclr brset brclr brset brclr brset brclr brset brclr brset brclr brset brclr brset brclr",
    "bset bclr bset bclr bset bclr bset bclr bset bclr bset bclr bset bclr bset bclr",
    "bra brn bhi bls bcc bcs bne beq bhcc bhcs bpl bmi bmc bms bil bih",
    kReadModifyWrite,
    "nega - mul coma lsra - rora asra lsla rola deca - inca tsta - clra",
    "negx - - comx lsrx - rorx asrx lslx rolx decx - incx tstx - clrx",
    kReadModifyWrite,
    kReadModifyWrite,
    "rti rts - swi - - - - - - - - - - stop wait",
    "- - - - - - - tax clc sec cli sei rsp nop - txa",
    "sub cmp sbc cpx and bit lda - eor adc ora add - bsr ldx -",
    kAccumulatorColumns,
    kAccumulatorColumns,
    kAccumulatorColumns,
    kAccumulatorColumns,
    kAccumulatorColumns,
};

inline const std::set<int> kIllegalOpcodes = {
    0x31, 0x32, 0x35, 0x3B, 0x3E, 0x41, 0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62,
    0x65, 0x6B, 0x6E, 0x71, 0x72, 0x75, 0x7B, 0x7E, 0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A,
    0x8B, 0x8C, 0x8D, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x9E, 0xA7, 0xAC, 0xAF};

enum class Form {
  BitBranch,  // T
  BitDirect,  // S
  Relative,   // R
  Direct,     // D
  Extended,   // E
  Indexed16,  // W
  Indexed8,   // X
  Indexed0,   // 0
  Immediate,  // I
  Inherent,   // -
  Illegal,    // .
};

inline Form FormOf(int opcode) {
  switch (kForms[opcode >> 4][opcode & 15]) {
    case 'T': return Form::BitBranch;
    case 'S': return Form::BitDirect;
    case 'R': return Form::Relative;
    case 'D': return Form::Direct;
    case 'E': return Form::Extended;
    case 'W': return Form::Indexed16;
    case 'X': return Form::Indexed8;
    case '0': return Form::Indexed0;
    case 'I': return Form::Immediate;
    case '-': return Form::Inherent;
    default: return Form::Illegal;
  }
}

inline bool IsIndexed(Form form) {
  return form == Form::Indexed16 || form == Form::Indexed8 || form == Form::Indexed0;
}

// The opcode byte and its operand bytes.
inline int LengthOf(Form form) {
  switch (form) {
    case Form::BitBranch:
    case Form::Extended:
    case Form::Indexed16:
      return 3;
    case Form::BitDirect:
    case Form::Relative:
    case Form::Direct:
    case Form::Indexed8:
    case Form::Immediate:
      return 2;
    default:
      return 1;
  }
}

inline std::string MnemonicOf(int opcode) {
  std::istringstream words(kMnemonics[opcode >> 4]);
  std::string word;
  for (int column = 0; column <= (opcode & 15); ++column) words >> word;
  return word;
}

// What an instruction does with its memory operand (the bit for the bit
// forms; an immediate operand is no memory).
enum class Memory { None, Read, Write, ReadModifyWrite };
// Where the flow goes on.
enum class Flow { Next, Conditional, Always, Jump, Call, End };

inline constexpr int kReadA = 1, kWriteA = 2, kReadX = 4, kWriteX = 8;

struct Effect {
  Memory memory = Memory::None;
  Flow flow = Flow::Next;
  int registers = 0;  // kReadA | kWriteA | kReadX | kWriteX
};

// The mnemonics that do alike; registers as "rA", "wA", "rX", "wX".
struct MnemonicEffect {
  std::string_view mnemonics;
  Memory memory;
  Flow flow;
  std::string_view registers;
};

inline constexpr MnemonicEffect kEffects[] = {
    {"brset brclr", Memory::Read, Flow::Conditional, ""},
    {"bset bclr", Memory::Write, Flow::Next, ""},
    {"bra", Memory::None, Flow::Always, ""},
    {"brn bhi bls bcc bcs bne beq bhcc bhcs bpl bmi bmc bms bil bih", Memory::None,
     Flow::Conditional, ""},
    {"bsr jsr", Memory::None, Flow::Call, ""},
    {"jmp", Memory::None, Flow::Jump, ""},
    {"rti rts", Memory::None, Flow::End, ""},
    {"swi stop wait clc sec cli sei rsp nop", Memory::None, Flow::Next, ""},
    {"neg com lsr ror asr lsl rol dec inc", Memory::ReadModifyWrite, Flow::Next, ""},
    {"tst", Memory::Read, Flow::Next, ""},
    {"clr", Memory::Write, Flow::Next, ""},
    {"nega coma lsra rora asra lsla rola deca inca", Memory::None, Flow::Next, "rA wA"},
    {"tsta", Memory::None, Flow::Next, "rA"},
    {"clra", Memory::None, Flow::Next, "wA"},
    {"negx comx lsrx rorx asrx lslx rolx decx incx", Memory::None, Flow::Next, "rX wX"},
    {"tstx", Memory::None, Flow::Next, "rX"},
    {"clrx", Memory::None, Flow::Next, "wX"},
    {"mul", Memory::None, Flow::Next, "rA wA rX wX"},
    {"tax", Memory::None, Flow::Next, "rA wX"},
    {"txa", Memory::None, Flow::Next, "rX wA"},
    {"sub sbc and eor adc ora add", Memory::Read, Flow::Next, "rA wA"},
    {"cmp bit", Memory::Read, Flow::Next, "rA"},
    {"cpx", Memory::Read, Flow::Next, "rX"},
    {"lda", Memory::Read, Flow::Next, "wA"},
    {"ldx", Memory::Read, Flow::Next, "wX"},
    {"sta", Memory::Write, Flow::Next, "rA"},
    {"stx", Memory::Write, Flow::Next, "rX"},
};

inline bool HasWord(std::string_view words, std::string_view word) {
  std::istringstream stream{std::string(words)};
  std::string each;
  while (stream >> each) {
    if (each == word) return true;
  }
  return false;
}

// The effect of a legal opcode: its mnemonic's, with no memory for an
// immediate operand and X read for an indexed one.
inline Effect EffectOf(int opcode) {
  const std::string mnemonic = MnemonicOf(opcode);
  const Form form = FormOf(opcode);
  for (const MnemonicEffect& row : kEffects) {
    if (!HasWord(row.mnemonics, mnemonic)) continue;
    Effect effect{row.memory, row.flow, 0};
    if (HasWord(row.registers, "rA")) effect.registers |= kReadA;
    if (HasWord(row.registers, "wA")) effect.registers |= kWriteA;
    if (HasWord(row.registers, "rX")) effect.registers |= kReadX;
    if (HasWord(row.registers, "wX")) effect.registers |= kWriteX;
    if (form == Form::Immediate) effect.memory = Memory::None;
    if (IsIndexed(form)) effect.registers |= kReadX;
    return effect;
  }
  return {};
}

}  // namespace common::opcode_map
