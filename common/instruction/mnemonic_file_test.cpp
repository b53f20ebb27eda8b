// The shipped mnemonic files against the 6805 instruction set: every opcode
// with its mnemonic, operand form and length, in the layout the loader, the
// formatter and the asm listing rely on.
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "common/instruction/opcode_map_test_oracle.h"
#include "common/instruction/opcode_table.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace common {
namespace {

using opcode_map::Form;
using opcode_map::FormOf;
using opcode_map::MnemonicOf;

// The two parts of a table line that the oracle determines; the comment behind them is free text
// and is checked only for its column and for tokens.
struct Expected {
  std::string codeField;
  std::string text;
};

// The code field and the assembler text of the opcode's line.
Expected ExpectedEntry(int opcode) {
  // The operand letters are placeholders: AA, NB, BBBB and CCCC stand where the operand's digits
  // go, two letters to a byte. Opcode $00 gives "00AANB" and "brset 0,$AA,$NBNB".
  const std::string hex = HexDigits(opcode, 2);
  const std::string m = MnemonicOf(opcode);
  // Set and clear alternate along a row, so two neighbouring columns share a bit: $0B is column
  // 11, 11 / 2 = 5, hence brclr 5. Used by the two bit forms alone.
  const std::string bit = std::to_string((opcode & 15) / 2);
  switch (FormOf(opcode)) {
    case Form::BitBranch: return {hex + "AANB", m + " " + bit + ",$AA,$NBNB"};
    case Form::BitDirect: return {hex + "AA", m + " " + bit + ",$AA"};
    // A branch has one operand byte, NB in the code field, but its text shows a target of four
    // digits, NBNB.
    case Form::Relative: return {hex + "NB", m + " $NBNB"};
    case Form::Direct: return {hex + "AA", m + " $AA"};
    case Form::Extended: return {hex + "BBBB", m + " $BBBB"};
    case Form::Indexed16: return {hex + "CCCC", m + " $CCCC,x"};
    case Form::Indexed8: return {hex + "AA", m + " $AA,x"};
    case Form::Indexed0: return {hex, m + " ,x"};
    case Form::Immediate: return {hex + "AA", m + " #$AA"};
    case Form::Inherent: return {hex, m};
    case Form::Illegal: return {hex, "db $" + hex};
  }
  // Each Form returns above; this gives the function a value for anything outside the enum.
  return {};
}

// For an empty or all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the
// whole text is erased.
std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Checks the oracle against itself, since the other tests trust its tables: the forms, the
// mnemonics and the list of illegal opcodes are written out separately and must agree.
TEST(OpcodeMapOracle, TheFortySixIllegalOpcodesAreExactlyTheListedOnes) {
  std::set<int> illegal;
  for (int opcode = 0; opcode < 256; ++opcode) {
    if (FormOf(opcode) == Form::Illegal) illegal.insert(opcode);
    EXPECT_EQ(FormOf(opcode) == Form::Illegal, MnemonicOf(opcode) == "-") << opcode;
  }
  EXPECT_EQ(illegal, opcode_map::kIllegalOpcodes);
  EXPECT_EQ(illegal.size(), 46u);
}

class MnemonicFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Path() const {
    return (testing_support::SourceDir() / "common" / "instruction" / GetParam()).string();
  }
  // Loads the file with the programs' own loader, which must print nothing. The check is an EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  OpcodeTable LoadShipped() const {
    auto console = VirtualConsole::Create(25);
    OpcodeTable table;
    LoadOpcodeTable(*console, table, Path());
    EXPECT_EQ(console->Transcript(), "");
    return table;
  }
};

TEST_P(MnemonicFileTest, IsADosTextFile) {
  const std::string bytes = testing_support::ReadFile(Path());
  // Guards the substr below: with fewer than 2 bytes, size() - 2 would wrap around.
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

// A line has the code field in columns 0 to 6, the text from column 7 and an optional comment from
// column 27. The longest code field has 6 characters, so at least one blank follows it.
TEST_P(MnemonicFileTest, EveryOpcodeHasItsInstructionInTheLayoutOfTheTable) {
  const OpcodeTable table = LoadShipped();
  for (int opcode = 0; opcode < 256; ++opcode) {
    SCOPED_TRACE(HexDigits(opcode, 2));
    const std::string& line = table.Entry(opcode);
    const Expected expected = ExpectedEntry(opcode);
    const std::size_t comment = line.find(';');
    ASSERT_GT(line.size(), 7u);
    // This takes the field up to the first blank; the next check makes sure that nothing but
    // blanks fills the rest of the 7 columns.
    EXPECT_EQ(line.substr(0, line.find(' ')), expected.codeField);
    EXPECT_EQ(WithoutTrailingBlanks(line.substr(0, 7)), expected.codeField);
    EXPECT_EQ(WithoutTrailingBlanks(line.substr(7, comment == std::string::npos ? std::string::npos
                                                                                 : comment - 7)),
              expected.text);
    EXPECT_EQ(InstructionLength(line), opcode_map::LengthOf(FormOf(opcode)));
    if (comment != std::string::npos) {
      EXPECT_EQ(comment, 27u);
      const std::string text = line.substr(comment);
      // The operand tokens may not occur in a comment, not even inside a word in capitals; the
      // search respects case.
      for (const char* token : {"AA", "NB", "BBBB", "CCCC"}) {
        EXPECT_EQ(text.find(token), std::string::npos) << "token in the comment: " << text;
      }
    }
  }
}

// The rewrite moves the comment from column 27 to 29, so the text in front of it, without its
// trailing blanks, may take up to 29 columns.
TEST_P(MnemonicFileTest, AfterTheAsmRewriteTheTextBeforeTheCommentFits29Columns) {
  OpcodeTable table = LoadShipped();
  ApplyAsmRewrite(table);
  for (int opcode = 0; opcode < 256; ++opcode) {
    SCOPED_TRACE(HexDigits(opcode, 2));
    const std::string& line = table.Entry(opcode);
    const std::size_t comment = line.find(';');
    const std::string before = line.substr(0, comment);
    EXPECT_LE(WithoutTrailingBlanks(before).size(), 29u);
    if (comment != std::string::npos) {
      EXPECT_EQ(comment, 29u);
    }
    // The immediate operand must keep its # and its token through the rewrite.
    if (FormOf(opcode) == Form::Immediate) {
      EXPECT_NE(line.find(" #$AA"), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MnemonicFileTest, ::testing::Values("MIRVA.MNE", "PEXO.MNE"),
                         [](const auto& info) {
                           // Cuts the name at the dot, as GoogleTest allows no dots in test names:
                           // MIRVA.MNE becomes MIRVA.
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
}  // namespace common
