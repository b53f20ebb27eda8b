// The instruction formatter in both address arithmetics, and the number and
// list texts.
#include "common/instruction/formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common {
namespace {

// HexDigits masks its value to 16 bits and writes from the right in pairs, so high bits and
// surplus leading digits drop out silently: $ABCDE gives "bcde" and $1234 at width 2 gives "34".
// These rows fix that behaviour for the addresses and byte values the formatter prints.
TEST(HexDigitsTest, LowerCaseDigitsOfTheLow16BitsPaddedAndCutToTheWidth) {
  EXPECT_EQ(HexDigits(10, 2), "0a");
  EXPECT_EQ(HexDigits(0x1234, 2), "34");
  // A negative value shows its two's complement in 16 bits: -11 becomes 65536 - 11 = 65525 =
  // $fff5. The formatter relies on this for branch targets below zero.
  EXPECT_EQ(HexDigits(-11, 4), "fff5");
  EXPECT_EQ(HexDigits(0, 4), "0000");
  EXPECT_EQ(HexDigits(0xABCDE, 4), "bcde");
  EXPECT_EQ(HexDigits(0xBEEF, 4), "beef");
  // Odd widths and widths beyond the four digits of 16 bits.
  EXPECT_EQ(HexDigits(0x1234, 1), "4");
  // An odd width writes one pair, "bc", at the end and then just the low digit of the byte that is
  // left, $0a, which gives the leading "a".
  EXPECT_EQ(HexDigits(0xabc, 3), "abc");
  EXPECT_EQ(HexDigits(0x1234, 6), "001234");
  // The mask leaves $ffff, two pairs fill the last four places, and the odd first place gets a
  // digit of the remaining 0. The fifth hex digit of the value therefore shows as 0, not f.
  EXPECT_EQ(HexDigits(0x1FFFFF, 5), "0ffff");
  // A width of 0 or less returns before anything is appended.
  EXPECT_EQ(HexDigits(7, 0), "");
}

// Unlike HexDigits this keeps all 32 bits, so $12ABC is not cut to four digits.
TEST(HexTextTest, UpperCaseWithoutLeadingZerosOfThe32BitValue) {
  EXPECT_EQ(HexText(0x101), "101");
  EXPECT_EQ(HexText(0x7FFF), "7FFF");
  // The digits come from a do-while loop, which runs once even for 0; a plain while loop would
  // give an empty text.
  EXPECT_EQ(HexText(0), "0");
  EXPECT_EQ(HexText(0x12ABC), "12ABC");
  // The value is converted to unsigned before it is divided, so -1 prints as eight F digits
  // without a sign.
  EXPECT_EQ(HexText(-1), "FFFFFFFF");
}

// One instruction with the results expected from both address arithmetics. Most rows agree; they
// differ where an address, a target or an index offset reaches $8000.
struct FormatCase {
  // Also the suffix of the generated test name, so it must be unique in the list and made of
  // characters GoogleTest accepts there, without blanks or hyphens.
  const char* name;
  int opcode;
  std::string line;  // opcode-table entry
  int address;
  // Addresses not listed hold 0. An address is used directly as an index into the image, so it
  // must lie in 0..$7FFF.
  std::vector<std::pair<int, std::uint8_t>> bytes;  // image bytes by address
  std::string mirvaText;
  // The address left in the in-out argument. MIRVA does not wrap it: a three-byte instruction at
  // $7FFF ends at $8002, where PEXO gives $0002.
  int mirvaNext;
  std::string pexoText;
  int pexoNext;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. A failure then shows the name of the case instead of a dump of the bytes of the
// struct.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest builds a new fixture for each test, so the table and the image, and any entry
// compiled while formatting, do not carry over from one case to the next.
class FormatterTest : public ::testing::TestWithParam<FormatCase> {
 protected:
  // An image of $8000 bytes serves both programs: MIRVA reads 0 behind its
  // end, PEXO wraps to its start.
  void SetUp() override {
    const FormatCase& c = GetParam();
    // One entry is enough, since the formatter looks up the entry by the opcode byte at the
    // address. The row must therefore place that opcode in the image; opcode $00 can rely on the
    // zero fill.
    table_.SetEntry(static_cast<std::size_t>(c.opcode), c.line);
    // The size matters to the cases at the top. With operands at $8000 and $8001, PEXO reads bytes
    // 0 and 1 of this image, while MIRVA is past its end and gets 0.
    image_.bytes.assign(kPexoSpace, 0);
    for (const auto& [address, value] : c.bytes) image_.bytes[static_cast<std::size_t>(address)] = value;
  }
  OpcodeTable table_;
  MemoryImage image_;
};

// The address is copied first because the formatter advances it in place and the parameter is
// const.
TEST_P(FormatterTest, Mirva) {
  const FormatCase& c = GetParam();
  int address = c.address;
  EXPECT_EQ(FormatInstruction(table_, image_, address), c.mirvaText);
  EXPECT_EQ(address, c.mirvaNext);
}

// Same entry and same image as the MIRVA test, so a difference in the result comes from the
// arithmetic alone.
TEST_P(FormatterTest, Pexo) {
  const FormatCase& c = GetParam();
  int address = c.address;
  EXPECT_EQ(FormatInstructionPexo(table_, image_, address), c.pexoText);
  EXPECT_EQ(address, c.pexoNext);
}

// Worked numbers: BranchToItself has displacement $FE = 254 - 256 = -2, and $0202 - 2 = $0200.
// BranchBelowZero gives 2 - 16 = -14, printed as $fff2 by both, because PEXO's remainder keeps the
// sign. ForwardBranchAcrossTheTop gives $7FF2 + $20 = $8012, which PEXO reduces to $0012.
// IndexOffset8000 is -32768 in PEXO, remainder 0, and the reduced value also replaces the digits
// in the byte column. An extended address is not reduced, so $8000 stays in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatterTest,
    ::testing::Values(
        FormatCase{"Direct", 0xB6, "b6AA   lda $AA", 0x0100, {{0x100, 0xB6}, {0x101, 0x80}},
                   "0100 : b680   lda $80", 0x0102, "0100 : b680   lda $80", 0x0102},
        FormatCase{"BranchToItself", 0x20, "20NB   bra $NBNB", 0x0200, {{0x200, 0x20}, {0x201, 0xFE}},
                   "0200 : 20fe   bra $0200", 0x0202, "0200 : 20fe   bra $0200", 0x0202},
        FormatCase{"BitTestAndBranch", 0x00, "00AANB brset 0,$AA,$NBNB", 0x0300,
                   {{0x300, 0x00}, {0x301, 0x10}, {0x302, 0x05}},
                   "0300 : 001005 brset 0,$10,$0308", 0x0303, "0300 : 001005 brset 0,$10,$0308",
                   0x0303},
        FormatCase{"Extended", 0xC6, "c6BBBB lda $BBBB", 0x0400,
                   {{0x400, 0xC6}, {0x401, 0x12}, {0x402, 0x34}}, "0400 : c61234 lda $1234", 0x0403,
                   "0400 : c61234 lda $1234", 0x0403},
        FormatCase{"BranchBelowZero", 0x20, "20NB   bra $NBNB", 0x0000, {{0x0, 0x20}, {0x1, 0xF0}},
                   "0000 : 20f0   bra $fff2", 0x0002, "0000 : 20f0   bra $fff2", 0x0002},
        // PEXO reads the operands from $0000 on; MIRVA reads 0 behind its image.
        FormatCase{"OperandsBehindTheTop", 0xC6, "c6BBBB lda $BBBB", 0x7FFF,
                   {{0x7FFF, 0xC6}, {0x0, 0x12}, {0x1, 0x34}}, "7fff : c60000 lda $0000", 0x8002,
                   "7fff : c61234 lda $1234", 0x0002},
        FormatCase{"ForwardBranchAcrossTheTop", 0x26, "26NB   bne $NBNB", 0x7FF0,
                   {{0x7FF0, 0x26}, {0x7FF1, 0x20}}, "7ff0 : 2620   bne $8012", 0x7FF2,
                   "7ff0 : 2620   bne $0012", 0x7FF2},
        FormatCase{"IndexOffset8000", 0xD6, "d6CCCC lda $CCCC,x", 0x0500,
                   {{0x500, 0xD6}, {0x501, 0x80}, {0x502, 0x00}}, "0500 : d68000 lda $8000,x",
                   0x0503, "0500 : d60000 lda $0000,x", 0x0503},
        FormatCase{"NegativeIndexOffset", 0xD6, "d6CCCC lda $CCCC,x", 0x0500,
                   {{0x500, 0xD6}, {0x501, 0xFF}, {0x502, 0xFE}}, "0500 : d6fffe lda $fffe,x",
                   0x0503, "0500 : d6fffe lda $fffe,x", 0x0503},
        FormatCase{"ExtendedAddress8000", 0xC6, "c6BBBB lda $BBBB", 0x0500,
                   {{0x500, 0xC6}, {0x501, 0x80}, {0x502, 0x00}}, "0500 : c68000 lda $8000", 0x0503,
                   "0500 : c68000 lda $8000", 0x0503},
        FormatCase{"LengthZeroLeavesTheAddress", 0x00, "  leer", 0x0010, {},
                   "0010 :   leer", 0x0010, "0010 :   leer", 0x0010},
        FormatCase{"NoTokensUnchanged", 0x9D, "9d     nop                 ; keine Operation", 0x0010,
                   {{0x10, 0x9D}}, "0010 : 9d     nop                 ; keine Operation", 0x0011,
                   "0010 : 9d     nop                 ; keine Operation", 0x0011},
        // "AA" in column 30 selects byte 14 of the instruction.
        FormatCase{"TokenOnlyInTheComment", 0x9D, "9d     nop                 ; AA", 0x0020,
                   {{0x20, 0x9D}, {0x2E, 0x5A}}, "0020 : 9d     nop                 ; 5a", 0x0021,
                   "0020 : 9d     nop                 ; 5a", 0x0021},
        FormatCase{"LowerCaseTokensArePlainText", 0xA6, "a6AA   lda #$AA aa nb nbnb bbbb", 0x0030,
                   {{0x30, 0xA6}, {0x31, 0x07}}, "0030 : a607   lda #$07 aa nb nbnb bbbb", 0x0032,
                   "0030 : a607   lda #$07 aa nb nbnb bbbb", 0x0032},
        // Replacement digits are lower case and never form a later token;
        // "CCCC" in column 20 selects bytes 9 and 10.
        FormatCase{"DigitsNeverFormTokens", 0xCC, "ccBBBB jmp $BBBB ; CCCC", 0x0040,
                   {{0x40, 0xCC}, {0x41, 0xCC}, {0x42, 0xCC}, {0x49, 0x11}, {0x4A, 0x22}},
                   "0040 : cccccc jmp $cccc ; 1122", 0x0043, "0040 : cccccc jmp $cccc ; 1122",
                   0x0043},
        FormatCase{"EveryOccurrenceReplaced", 0xAA, "aaAA   ora #$AA ; $AA", 0x0050,
                   {{0x50, 0xAA}, {0x51, 0xAA}}, "0050 : aaaa   ora #$aa ; $aa", 0x0052,
                   "0050 : aaaa   ora #$aa ; $aa", 0x0052},
        // The tokens are replaced one kind after the other: the first "NB"
        // (column 11, byte 5) takes a "B" that "BBBB" then lacks.
        FormatCase{"NbTakesTheFirstLetterOfBbbb", 0x9D, "9d     op NBBBB", 0x0020,
                   {{0x20, 0x9D}, {0x25, 0x3C}}, "0020 : 9d     op 3cBBB", 0x0021,
                   "0020 : 9d     op 3cBBB", 0x0021},
        // Without an "NB" before it, the first "NB" is the first half of
        // "NBNB" (column 13, byte 6), and no "NBNB" is left.
        FormatCase{"FirstNbInsideTheTargetToken", 0x20, "20     bra $NBNB", 0x0030,
                   {{0x30, 0x20}, {0x36, 0x42}}, "0030 : 20     bra $42NB", 0x0031,
                   "0030 : 20     bra $42NB", 0x0031},
        FormatCase{"NoBlankIsLengthZeroWithItsTokens", 0xB6, "b6AA", 0x0040,
                   {{0x40, 0xB6}, {0x41, 0x99}}, "0040 : b699", 0x0040, "0040 : b699", 0x0040},
        FormatCase{"UnknownPrefixStillGetsTheDigits", 0xC6, "c6BBBB lda xBBBB", 0x0050,
                   {{0x50, 0xC6}, {0x51, 0x12}, {0x52, 0x34}}, "0050 : c61234 lda x1234", 0x0053,
                   "0050 : c61234 lda x1234", 0x0053}),
    [](const auto& info) { return std::string(info.param.name); });

// The start address is reduced before reading and printing: $FFFF becomes $7FFF. The operand at
// $10000 is read from $0000, and the next address $10001 becomes $0001.
TEST(FormatterPexoTest, AnAddressAboveTheSpaceIsTakenModulo8000) {
  OpcodeTable table;
  table.SetEntry(0xB6, "b6AA   lda $AA");
  MemoryImage image;
  image.bytes.assign(kPexoSpace, 0);
  image.bytes[0x7FFF] = 0xB6;
  image.bytes[0x0000] = 0x44;
  int address = 0xFFFF;
  EXPECT_EQ(FormatInstructionPexo(table, image, address), "7fff : b644   lda $44");
  EXPECT_EQ(address, 0x0001);
}

// An entry is taken apart once and then reused, so setting it again must discard the compiled
// form. Otherwise the second call would still write the "lda" text.
TEST(FormatterPexoTest, AnEntrySetAgainAfterItWasFormattedFormatsWithItsNewText) {
  OpcodeTable table;
  table.SetEntry(0xB6, "b6AA   lda $AA");
  MemoryImage image;
  image.bytes.assign(kPexoSpace, 0);
  image.bytes[0x0000] = 0xB6;
  image.bytes[0x0001] = 0x44;
  int address = 0;
  EXPECT_EQ(FormatInstructionPexo(table, image, address), "0000 : b644   lda $44");
  table.SetEntry(0xB6, "b6AA   sub $AA,x");
  // The first call moved the address on to 2, so it has to go back to 0 to format the same
  // instruction again.
  address = 0;
  EXPECT_EQ(FormatInstructionPexo(table, image, address), "0000 : b644   sub $44,x");
}

TEST(BinDigits, TheLow16BitsPaddedAndCutToTheWidth) {
  EXPECT_EQ(BinDigits(65, 8), "01000001");
  EXPECT_EQ(BinDigits(0, 8), "00000000");
  // Bit 8 of $1ff lies beyond the width and is dropped, leaving eight ones.
  EXPECT_EQ(BinDigits(0x1ff, 8), "11111111");
  // The mask to 16 bits removes the leading 1, so the digits are those of $2345.
  EXPECT_EQ(BinDigits(0x12345, 16), "0010001101000101");
  EXPECT_EQ(BinDigits(-1, 16), "1111111111111111");
  EXPECT_EQ(BinDigits(0x42, 8), "01000010");
}

// Repeated calls must give back the whole list. In "a,bb,ccc,dddd" at width 10 the last comma
// within the width is at index 8, so nine characters are taken and "dddd" is left. "12345,6789"
// has exactly ten characters but is split, because several items share a line only if a comma
// after the last would fit too. A single item of exactly the width is taken whole. The ">" of a
// cut item comes on top of the width.
TEST(TakeListChunk, TakesEveryItemOnceInLinesOfTheWidth) {
  struct Case {
    std::string list;
    int width;
    std::vector<std::string> chunks;
  };
  const Case cases[] = {
      {"a,bb,ccc,dddd", 10, {"a,bb,ccc,", "dddd"}},
      {"1234,6789", 10, {"1234,6789"}},
      {"12345,6789", 10, {"12345,", "6789"}},
      {"abcdefghijklm,x", 5, {"abcde>", "fghij>", "klm,", "x"}},
      {"abcdefghij", 10, {"abcdefghij"}},
      {"-", 60, {"-"}},
      {"", 60, {""}},
  };
  for (const auto& c : cases) {
    std::string list = c.list;
    std::vector<std::string> chunks;
    // The loop body runs before the test, so an empty list yields one empty chunk, as the last row
    // expects.
    do chunks.push_back(TakeListChunk(list, c.width));
    while (!list.empty() && chunks.size() < 10);
    EXPECT_EQ(chunks, c.chunks) << c.list;
  }
}

namespace named {

// Names for a few values; every other operand keeps its number.
std::optional<std::string> DemoName(long value, OperandKind kind) {
  // The kind is checked before the value, so a number has a name only in its own role: $0300 is
  // "Text+2" as a 16-bit offset but stays a number as an extended address.
  switch (kind) {
    case OperandKind::Address:
      // The immediate case with the same value $80 expects the number to stay, which shows that
      // immediates are not offered to the namer.
      if (value == 0x80) return "COUNT";
      if (value == 0x0200) return "Tab";
      if (value == 0x0210) return "NBAA_CCCC_BBBB_AA_long";  // token letters stay as they are
      break;
    case OperandKind::Target:
      if (value == 0x0130) return "Loop";
      break;
    case OperandKind::Offset8:
      if (value == 0xa0) return "BUF";
      break;
    case OperandKind::Offset16:
      // The text goes into the line as it is, so a name may carry an offset of its own.
      if (value == 0x0300) return "Text+2";
      break;
  }
  // An empty optional makes the formatter copy the digits already in the line, including their "$"
  // or the mark of the asm rewrite.
  return std::nullopt;
}

// One entry, the bytes of one instruction and the line expected once DemoName has supplied the
// names.
struct NamedCase {
  const char* name;
  std::string entry;  // the opcode-table entry, as in the mnemonic file
  bool asmRewrite;
  int address;
  std::vector<std::uint8_t> bytes;  // from the address on
  std::string text;
};

// Same purpose as the overload for FormatCase, needed again because this type has its own.
void PrintTo(const NamedCase& c, std::ostream* out) { *out << c.name; }

// Fills with blanks up to the column and never shortens. With 34 the ";" that follows lands in
// column 35 counted from 1: seven characters of address prefix plus the 27 before the comment in
// the entry.
std::string Pad(std::string text, std::size_t column) {
  text.resize(std::max(text.size(), column), ' ');
  return text;
}

// Carries just the parameter; the test builds its own table and image.
class NamedOperandTest : public ::testing::TestWithParam<NamedCase> {};

// The targets work out from the bytes: a branch at $0138 with $f6 gives $013a - 10 = $0130,
// "Loop". The bit branch at $0127 with 6 gives $012a + 6 = $0130, also "Loop", but with 3 it gives
// $012d, which has no name and keeps its number.
TEST_P(NamedOperandTest, NamesAddresses) {
  const NamedCase& c = GetParam();
  OpcodeTable table;
  // The first byte is the opcode. It selects the entry and also the addressing mode, which decides
  // whether the operand is an immediate that gets its character appended.
  table.SetEntry(c.bytes[0], c.entry);
  // The rewrite changes the entries the table holds, so it has to come after SetEntry.
  if (c.asmRewrite) ApplyAsmRewrite(table);
  MemoryImage image;
  image.bytes.assign(kPexoSpace, 0);
  // The image must already have its full size, and the address plus the number of bytes must stay
  // within it, since the copy does not extend the vector.
  std::copy(c.bytes.begin(), c.bytes.end(), image.bytes.begin() + c.address);
  int address = c.address;
  EXPECT_EQ(FormatInstructionNamed(table, image, address, DemoName), c.text);
  // The byte list must hold exactly one instruction, as its size is taken as the expected length.
  EXPECT_EQ(address, c.address + static_cast<int>(c.bytes.size()));
}

// The comment stands in column 35 (29 + 2 after the asm rewrite) where the
// operand leaves room, else one blank after it.
INSTANTIATE_TEST_SUITE_P(
    Modes, NamedOperandTest,
    ::testing::Values(
        NamedCase{"Direct", "b6AA   lda $AA             ; Akku laden", false, 0x0100, {0xb6, 0x80},
                  Pad("0100 : b680   lda COUNT", 34) + "; Akku laden"},
        NamedCase{"Extended", "c6BBBB lda $BBBB           ; Akku laden", false, 0x0122,
                  {0xc6, 0x02, 0x00}, Pad("0122 : c60200 lda Tab", 34) + "; Akku laden"},
        NamedCase{"ExtendedWithTokenLettersInTheName", "c6BBBB lda $BBBB           ; Akku laden",
                  false, 0x0122, {0xc6, 0x02, 0x10},
                  "0122 : c60210 lda NBAA_CCCC_BBBB_AA_long ; Akku laden"},
        NamedCase{"BranchToItself", "20NB   bra $NBNB           ; Verzweige immer", false, 0x0130,
                  {0x20, 0xfe}, Pad("0130 : 20fe   bra Loop", 34) + "; Verzweige immer"},
        NamedCase{"BitBranchNamesBothAddresses",
                  "06AANB brset 3,$AA,$NBNB   ; Verzweige, wenn Bit 3 gesetzt", false, 0x0127,
                  {0x06, 0x80, 0x06},
                  Pad("0127 : 068006 brset 3,COUNT,Loop", 34) + "; Verzweige, wenn Bit 3 gesetzt"},
        NamedCase{"BitBranchUnnamedTarget",
                  "06AANB brset 3,$AA,$NBNB   ; Verzweige, wenn Bit 3 gesetzt", false, 0x0127,
                  {0x06, 0x80, 0x03},
                  Pad("0127 : 068003 brset 3,COUNT,$012d", 34) + "; Verzweige, wenn Bit 3 gesetzt"},
        NamedCase{"BitDirect", "10AA   bset 0,$AA          ; Bit 0 setzen", false, 0x0200,
                  {0x10, 0x80}, Pad("0200 : 1080   bset 0,COUNT", 34) + "; Bit 0 setzen"},
        NamedCase{"Indexed8", "e7AA   sta $AA,x           ; Akku speichern", false, 0x0133,
                  {0xe7, 0xa0}, Pad("0133 : e7a0   sta BUF,x", 34) + "; Akku speichern"},
        NamedCase{"Indexed16WithOffset", "d6CCCC lda $CCCC,x         ; Akku laden", false, 0x0130,
                  {0xd6, 0x03, 0x00}, Pad("0130 : d60300 lda Text+2,x", 34) + "; Akku laden"},
        NamedCase{"UnnamedKeepsTheNumber", "d6CCCC lda $CCCC,x         ; Akku laden", false,
                  0x0130, {0xd6, 0x03, 0x10}, "0130 : d60310 lda $0310,x         ; Akku laden"},
        NamedCase{"ImmediatePrintable", "a1AA   cmp #$AA            ; Akku mit Operand vergleichen",
                  false, 0x0140, {0xa1, 0x43},
                  "0140 : a143   cmp #$43            ; Akku mit Operand vergleichen 'C'"},
        NamedCase{"ImmediateThatIsAlsoANamedValueStaysANumber",
                  "a6AA   lda #$AA            ; Akku laden", false, 0x0140, {0xa6, 0x80},
                  "0140 : a680   lda #$80            ; Akku laden"},
        NamedCase{"ImmediateBlankIsPrintable", "a6AA   lda #$AA            ; Akku laden", false,
                  0x0140, {0xa6, 0x20}, "0140 : a620   lda #$20            ; Akku laden ' '"},
        NamedCase{"ImmediateTildeIsPrintable", "a6AA   lda #$AA            ; Akku laden", false,
                  0x0140, {0xa6, 0x7e}, "0140 : a67e   lda #$7e            ; Akku laden '~'"},
        NamedCase{"ImmediateDelIsNot", "a6AA   lda #$AA            ; Akku laden", false, 0x0140,
                  {0xa6, 0x7f}, "0140 : a67f   lda #$7f            ; Akku laden"},
        NamedCase{"AsmDirect", "b6AA   lda $AA             ; Akku laden", true, 0x0100,
                  {0xb6, 0x80}, Pad("0100 : b680   lda COUNT", 36) + "; Akku laden"},
        NamedCase{"AsmExtendedKeepsItsMark", "c6BBBB lda $BBBB           ; Akku laden", true,
                  0x0122, {0xc6, 0x02, 0x00}, Pad("0122 : c60200 lda >Tab", 36) + "; Akku laden"},
        NamedCase{"AsmIndexed8", "e7AA   sta $AA,x           ; Akku speichern", true, 0x0133,
                  {0xe7, 0xa0}, Pad("0133 : e7a0   sta BUF,x", 36) + "; Akku speichern"},
        NamedCase{"AsmUnnamedIndexed16", "d6CCCC lda $CCCC,x         ; Akku laden", true, 0x0130,
                  {0xd6, 0x03, 0x10}, Pad("0130 : d60310 lda >o0310,x", 36) + "; Akku laden"},
        NamedCase{"AsmBranch", "26NB   bne $NBNB           ; Verzweige, wenn ungleich (Z=0)", true,
                  0x0138, {0x26, 0xf6},
                  Pad("0138 : 26f6   bne Loop", 36) + "; Verzweige, wenn ungleich (Z=0)"},
        NamedCase{"Inherent", "4c     inca                ; Akku um 1 erhoehen", false, 0x0113,
                  {0x4c}, "0113 : 4c     inca                ; Akku um 1 erhoehen"},
        NamedCase{"TokenTwiceNamesBoth", "b6AA   lda $AA+$AA         ; Akku laden", false, 0x0100,
                  {0xb6, 0x80}, Pad("0100 : b680   lda COUNT+COUNT", 34) + "; Akku laden"},
        NamedCase{"TokenInTheCommentKeepsItsNumber", "b6AA   lda $AA             ; $AA", false,
                  0x0100, {0xb6, 0x80}, Pad("0100 : b680   lda COUNT", 34) + "; $80"},
        NamedCase{"UnknownPrefixKeepsItsNumber", "c6BBBB lda xBBBB,$BBBB", false, 0x0122,
                  {0xc6, 0x02, 0x00}, "0122 : c60200 lda x0200,Tab"}),
    [](const auto& info) { return std::string(info.param.name); });

// The next address after $7ffe + 2 is already reduced to 0, so the target is 0 + 4 and the namer
// receives 4. A namer that got $8004 would miss a label at $0004.
TEST(NamedOperandPexo, WrapsTheTargetBeforeNamingIt) {
  OpcodeTable table;
  table.SetEntry(0x20, "20NB   bra $NBNB           ; Verzweige immer");
  MemoryImage image;
  image.bytes.assign(kPexoSpace, 0);
  image.bytes[0x7ffe] = 0x20;
  image.bytes[0x7fff] = 0x04;  // $8000 + 4 wraps to $0004
  // No target in this test can be -1, so the value still standing after the call would mean that
  // the namer was not asked.
  long seen = -1;
  int address = 0x7ffe;
  const std::string text = FormatInstructionPexoNamed(
      table, image, address, [&](long value, OperandKind) -> std::optional<std::string> {
        // The entry has a single operand that names an address, so one call sets this and nothing
        // overwrites it.
        seen = value;
        return "start";
      });
  EXPECT_EQ(seen, 4);
  // The byte column keeps the displacement 04; just the operand is replaced by the name, and the
  // comment stays in its column.
  EXPECT_EQ(text, Pad("7ffe : 2004   bra start", 34) + "; Verzweige immer");
}

}  // namespace named

}  // namespace
}  // namespace common
