// The rows of both windows and the bars, as texts.
#include "pexo/viewer/windows.h"

#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace pexo {
namespace {

// Compares the rows of both windows and the bars, character by character, with expected texts,
// without drawing them. Image lays a few bytes into a space filled with one value, ShippedOpcodes
// loads the mnemonic file, and the tests pass both to UnassembleRows or DumpRow. Padded widens an
// expected text to 80 characters, as the row functions return full-width rows.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// The expected rows quote mnemonics and comments from PEXO.MNE, so a change to its texts has to be
// followed in these tests.
common::OpcodeTable ShippedOpcodes() {
  auto console = common::VirtualConsole::Create();
  common::OpcodeTable table;
  common::LoadOpcodeTable(*console, table, (testing_support::BinaryDir() / "PEXO.MNE").string());
  return table;
}

// The fill defaults to nop, so what surrounds the given bytes decodes as one-byte instructions.
// Bytes past $7FFF go on at $0000.
common::MemoryImage Image(int address, const std::vector<std::uint8_t>& bytes,
                          std::uint8_t fill = 0x9d) {
  common::MemoryImage image;
  image.bytes.assign(0x8000, fill);
  for (std::size_t i = 0; i < bytes.size(); ++i) image.bytes[(address + i) & 0x7FFF] = bytes[i];
  return image;
}

// A nop row without its address, which each use puts in front.
const std::string kNop = " : 9d     nop                 ; keine Operation";

// The branch offset $fe is -2 and counts from behind the two-byte instruction: $0204 - 2 gives the
// $0202 in the expected row.
TEST(UnassembleRowsTest, ABlankRowFollowsAnUnconditionalFlowChangeExceptAtTheLastRow) {
  const common::OpcodeTable opcodes = ShippedOpcodes();
  // rts, nop, bra -2 (to itself), nop ... with H = 4: five rows.
  const common::MemoryImage image = Image(0x0200, {0x81, 0x9d, 0x20, 0xfe, 0x9d, 0x9d});
  EXPECT_EQ(UnassembleRows(opcodes, image, 0x0200, 4),
            (std::vector<std::string>{
                Padded("0200 : 81     rts                 ; Rueckkehr aus dem Unterprogramm"),
                Padded(""),
                Padded("0201" + kNop),
                Padded("0202 : 20fe   bra $0202           ; Verzweige immer"),
                Padded(""),
            }));
  // The same instructions one row later: the jump lands in the last row.
  EXPECT_EQ(UnassembleRows(opcodes, image, 0x01FF, 4),
            (std::vector<std::string>{
                Padded("01ff" + kNop),
                Padded("0200 : 81     rts                 ; Rueckkehr aus dem Unterprogramm"),
                Padded(""),
                Padded("0201" + kNop),
                Padded("0202 : 20fe   bra $0202           ; Verzweige immer"),
            }));
}

// Height 2 gives three rows: the instruction, the blank one under test, and one more that keeps
// the blank from falling outside the window. The two zero bytes serve as operands for the longer
// opcodes.
TEST(UnassembleRowsTest, EveryFlowBreakingOpcodeLeavesABlankRow) {
  const common::OpcodeTable opcodes = ShippedOpcodes();
  for (std::uint8_t opcode : {0x20, 0x80, 0x81, 0xBC, 0xCC, 0xDC, 0xEC, 0xFC}) {
    const common::MemoryImage image = Image(0x0300, {opcode, 0x00, 0x00}, 0x9d);
    const std::vector<std::string> rows = UnassembleRows(opcodes, image, 0x0300, 2);
    EXPECT_EQ(rows[1], Padded("")) << int(opcode);
  }
  // The instruction takes three bytes, so the next row shows $0303 with no blank between.
  const common::MemoryImage jsr = Image(0x0300, {0xDD, 0x00, 0x00});  // a call goes on
  EXPECT_EQ(UnassembleRows(opcodes, jsr, 0x0300, 2)[1], Padded("0303" + kNop));
}

TEST(UnassembleRowsTest, ALongLineIsCutAtColumn80AndTheWindowWrapsAt7FFF) {
  common::OpcodeTable opcodes = ShippedOpcodes();
  // The address part takes 7 characters and the entry 29 up to the first x, so 44 of the 60 x fit
  // into 80 columns and END is lost.
  opcodes.SetEntry(0x9d, "9d     nop                 ; " + std::string(60, 'x') + "END");
  // Only the nop lies at $7FFF; the three bytes of lda follow from $0000, where the second row has
  // to go on.
  const common::MemoryImage image = Image(0x7FFF, {0x9d, 0xc6, 0x12, 0x34});
  const std::vector<std::string> rows = UnassembleRows(opcodes, image, 0x7FFF, 2);
  EXPECT_EQ(rows[0], "7fff : 9d     nop                 ; " + std::string(44, 'x'));
  EXPECT_EQ(rows[1], Padded("0000 : c61234 lda $1234           ; Akku laden"));
}

// The replaced bytes test the limits of the character column: $0a and $1f become dots, $20 is the
// first shown as itself, and $c4 and $7f pass unchanged.
TEST(DumpRowTest, AddressHexDigitsAndCharacters) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<std::uint8_t>(0x41 + i));
  bytes[0] = 0x0A;
  bytes[1] = 0xC4;
  bytes[2] = 0x1F;
  bytes[3] = 0x20;
  bytes[15] = 0x7F;
  const common::MemoryImage image = Image(0x1230, bytes);
  EXPECT_EQ(DumpRow(image, 0x1230),
            "1230 :  0a c4 1f 20 45 46 47 48  --  49 4a 4b 4c 4d 4e 4f 7f   "
            ".\xc4. EFGHIJKLMNO\x7f ");
}

// The first eight bytes end at $7FFF and the letters begin at $0000, so the wrap falls in the
// middle of the row.
TEST(DumpRowTest, ARowFrom7FF8GoesOnAt0000) {
  const common::MemoryImage image =
      Image(0x7FF8, {1, 2, 3, 4, 5, 6, 7, 8, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68});
  EXPECT_EQ(DumpRow(image, 0x7FF8),
            "7ff8 :  01 02 03 04 05 06 07 08  --  61 62 63 64 65 66 67 68   "
            "........abcdefgh ");
}

// 22 characters leave 58 blanks, 29 on each side. A text of 80 stays whole, and one of 81 keeps
// its first 77 characters, which are the 70 a and seven of the b.
TEST(BarRowTest, CentredOrCutWithAnEllipsis) {
  EXPECT_EQ(BarRow("F1 fuer Hilfe druecken"),
            std::string(29, ' ') + "F1 fuer Hilfe druecken" + std::string(29, ' '));
  EXPECT_EQ(BarRow("odd"), std::string(38, ' ') + "odd" + std::string(39, ' '));
  EXPECT_EQ(BarRow(std::string(80, 'b')), std::string(80, 'b'));
  EXPECT_EQ(BarRow(std::string(70, 'a') + std::string(11, 'b')),
            std::string(70, 'a') + "bbbbbbb...");
}

}  // namespace
}  // namespace pexo
