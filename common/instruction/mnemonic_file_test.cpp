// The shipped mnemonic files against the 6805 instruction set: every opcode
// with its mnemonic, operand form and length, in the layout the loader, the
// formatter and the asm listing rely on.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "common/instruction/opcode_table.h"
#include "tests/test_support.h"

namespace common {
namespace {

// Operand forms, one letter per opcode, rows $0x..$Fx:
// T bit + direct + relative, S bit + direct, R relative, D direct,
// E extended, W 16-bit index offset, X 8-bit index offset, 0 index without
// offset, I immediate, - inherent, . not an opcode of the 6805.
constexpr const char* kForms[16] = {
    "TTTTTTTTTTTTTTTT", "SSSSSSSSSSSSSSSS", "RRRRRRRRRRRRRRRR", "D..DD.DDDDD.DD.D",
    "-.---.-----.--.-", "-..--.-----.--.-", "X..XX.XXXXX.XX.X", "0..00.00000.00.0",
    "--.-..........--", ".......-------.-", "IIIIIII.IIII.RI.", "DDDDDDDDDDDDDDDD",
    "EEEEEEEEEEEEEEEE", "WWWWWWWWWWWWWWWW", "XXXXXXXXXXXXXXXX", "0000000000000000",
};

constexpr const char* kAccumulatorColumns =
    "sub cmp sbc cpx and bit lda sta eor adc ora add jmp jsr ldx stx";
constexpr const char* kReadModifyWrite = "neg - - com lsr - ror asr lsl rol dec - inc tst - clr";

constexpr const char* kMnemonics[16] = {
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

const std::set<int> kIllegalOpcodes = {
    0x31, 0x32, 0x35, 0x3B, 0x3E, 0x41, 0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62,
    0x65, 0x6B, 0x6E, 0x71, 0x72, 0x75, 0x7B, 0x7E, 0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A,
    0x8B, 0x8C, 0x8D, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x9E, 0xA7, 0xAC, 0xAF};

char FormOf(int opcode) { return kForms[opcode >> 4][opcode & 15]; }

std::string MnemonicOf(int opcode) {
  std::istringstream words(kMnemonics[opcode >> 4]);
  std::string word;
  for (int column = 0; column <= (opcode & 15); ++column) words >> word;
  return word;
}

struct Expected {
  std::string codeField;
  std::string text;
  int length;
};

Expected ExpectedEntry(int opcode) {
  const std::string hex = HexDigits(opcode, 2);
  const std::string m = MnemonicOf(opcode);
  const std::string bit = std::to_string((opcode & 15) / 2);
  switch (FormOf(opcode)) {
    case 'T': return {hex + "AANB", m + " " + bit + ",$AA,$NBNB", 3};
    case 'S': return {hex + "AA", m + " " + bit + ",$AA", 2};
    case 'R': return {hex + "NB", m + " $NBNB", 2};
    case 'D': return {hex + "AA", m + " $AA", 2};
    case 'E': return {hex + "BBBB", m + " $BBBB", 3};
    case 'W': return {hex + "CCCC", m + " $CCCC,x", 3};
    case 'X': return {hex + "AA", m + " $AA,x", 2};
    case '0': return {hex, m + " ,x", 1};
    case 'I': return {hex + "AA", m + " #$AA", 2};
    case '-': return {hex, m, 1};
    default: return {hex, "db $" + hex, 1};
  }
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(InstructionSetTableTest, IllegalOpcodesAreExactlyTheListedOnes) {
  std::set<int> illegal;
  for (int opcode = 0; opcode < 256; ++opcode) {
    if (FormOf(opcode) == '.') illegal.insert(opcode);
    EXPECT_EQ(FormOf(opcode) == '.', MnemonicOf(opcode) == "-") << opcode;
  }
  EXPECT_EQ(illegal, kIllegalOpcodes);
}

class MnemonicFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Path() const {
    return (testing_support::SourceDir() / "common" / "instruction" / GetParam()).string();
  }
  OpcodeTable LoadShipped() const {
    auto console = Console::CreateVirtual(25);
    OpcodeTable table;
    LoadOpcodeTable(*console, table, Path());
    EXPECT_EQ(console->Transcript(), "");
    return table;
  }
};

TEST_P(MnemonicFileTest, IsADosTextFile) {
  const std::string bytes = testing_support::ReadFile(Path());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at " << i;
    }
  }
}

TEST_P(MnemonicFileTest, EveryOpcodeHasItsInstructionInTheLayoutOfTheTable) {
  const OpcodeTable table = LoadShipped();
  for (int opcode = 0; opcode < 256; ++opcode) {
    SCOPED_TRACE(HexDigits(opcode, 2));
    const std::string& line = table.entries[opcode];
    const Expected expected = ExpectedEntry(opcode);
    const std::size_t comment = line.find(';');
    ASSERT_GT(line.size(), 7u);
    EXPECT_EQ(line.substr(0, line.find(' ')), expected.codeField);
    EXPECT_EQ(WithoutTrailingBlanks(line.substr(0, 7)), expected.codeField);
    EXPECT_EQ(WithoutTrailingBlanks(line.substr(7, comment == std::string::npos ? std::string::npos
                                                                                 : comment - 7)),
              expected.text);
    EXPECT_EQ(InstructionLength(line), expected.length);
    if (comment != std::string::npos) {
      EXPECT_EQ(comment, 27u);
      const std::string text = line.substr(comment);
      for (const char* token : {"AA", "NB", "BBBB", "CCCC"}) {
        EXPECT_EQ(text.find(token), std::string::npos) << "token in the comment: " << text;
      }
    }
  }
}

TEST_P(MnemonicFileTest, AfterTheAsmRewriteTheTextBeforeTheCommentFits29Columns) {
  OpcodeTable table = LoadShipped();
  ApplyAsmRewrite(table);
  for (int opcode = 0; opcode < 256; ++opcode) {
    SCOPED_TRACE(HexDigits(opcode, 2));
    const std::string& line = table.entries[opcode];
    const std::size_t comment = line.find(';');
    const std::string before = line.substr(0, comment);
    EXPECT_LE(WithoutTrailingBlanks(before).size(), 29u);
    if (comment != std::string::npos) {
      EXPECT_EQ(comment, 29u);
    }
    if (FormOf(opcode) == 'I') {
      EXPECT_NE(line.find(" #$AA"), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MnemonicFileTest, ::testing::Values("MIRVA.MNE", "PEXO.MNE"),
                         [](const auto& info) {
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
}  // namespace common
