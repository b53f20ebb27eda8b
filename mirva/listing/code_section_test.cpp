// The code writer: header blocks, labels, reference lists and instruction lines.

#include "mirva/listing/code_section.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/listing/listing_symbols.h"
#include "mirva/listing/listing_watcher.h"
#include "mirva/listing/references.h"
#include "mirva/listing/sections_test_fixture.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

using testing_sections::kDashes;
using testing_sections::Lines;

class CodeSectionTest : public testing_sections::SectionTest {
 protected:
  CodeSectionTest() {
    state_.opcodes.SetEntry(0x9d, "9d     nop");
    state_.opcodes.SetEntry(0x81, "81     rts");
    state_.opcodes.SetEntry(0xb6, "b6AA   lda $AA");
    state_.opcodes.SetEntry(0xcd, "cdBBBB jsr $BBBB            ;call");
  }

  // Lists the code from `first` to `last` as the listing walks it.
  void List(int first, int last) {
    for (int a = first; a <= last; ++a) {
      CollectReferences(listing(), a);
      ListCode(listing(), a);
    }
  }
};

TEST_F(CodeSectionTest, RoutineHeaderWithReadWriteSectionAndSpecies) {
  Bytes(0x0123, {0xb6, 0x80, 0x81});
  Attributes(0x0123, 0x0125, CODE);
  state_.savedAttributes[0x0123] |= JSRPROC | BSRPROC;
  Reference(0x0123, RefKind::Jsr, 0x0100);
  Reference(0x0123, RefKind::Jsr, 0x0210);
  Reference(0x0123, RefKind::Bsr, 0x0300);
  listing().options.readWrite = true;

  List(0x0123, 0x0125);

  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Subroutine $0123", ";", ";      read : $80", ";      write: a",
                   ";", ";      called from $0100(JXX),$0210(JXX),$0300(BXX)", kDashes, "",
                   "0123 : b680   lda $80", "0125   81     rts", ""}));
}

TEST_F(CodeSectionTest, JumpTargetCalledToo) {
  // Call kinds win the header; the list shows callers and jumpers alike.
  Bytes(0x0200, {0x9d});
  Attributes(0x0200, 0x0200, CODE | JMPTARGET | JSRPROC);
  Reference(0x0200, RefKind::Jmp, 0x0150);
  Reference(0x0200, RefKind::Jsr, 0x0160);
  List(0x0200, 0x0200);
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Subroutine $0200", ";      called from $0150(JXX),$0160(JXX)",
                   kDashes, "", "0200 : 9d     nop"}));
}

TEST_F(CodeSectionTest, JumpTargetFromTables) {
  Bytes(0x0200, {0x9d});
  Attributes(0x0200, 0x0200, CODE | JMPTBTARGET);
  Reference(0x0200, RefKind::TableJump, 0x1ff0);
  List(0x0200, 0x0200);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Jumptarget $0200", ";      jumped from $1ff0(TABLE)",
                              kDashes, "", "0200 : 9d     nop"}));
}

TEST_F(CodeSectionTest, ExcludedRoutineGetsNoReadWriteSection) {
  Bytes(0x0200, {0x81});
  Attributes(0x0200, 0x0200, CODE | EXCLUDE | JSRPROC);
  Reference(0x0200, RefKind::Jsr, 0x0100);
  listing().options.readWrite = true;
  List(0x0200, 0x0200);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Subroutine $0200", ";      called from $0100(JXX)",
                              kDashes, "", "0200 : 81     rts", ""}));
}

TEST_F(CodeSectionTest, NamedRoutineAndConfiguredStart) {
  // A start address of the configuration is never listed as a caller.
  Bytes(0x0200, {0x81});
  Attributes(0x0200, 0x0200, CODE | JSRPROC);
  Reference(0x0200, RefKind::Jsr, 0xffff);
  state_.names.Set(0x0200, "Reset|");
  List(0x0200, 0x0200);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Reset", ";      Subroutine $0200",
                              ";      never called", kDashes, "", "0200 : 81     rts", ""}));
}

TEST_F(CodeSectionTest, BranchTargets) {
  // $0100 follows no code, so it starts a piece of code; $0102 follows code.
  Bytes(0x0100, {0x9d, 0x9d, 0x9d, 0x9d});
  Attributes(0x0100, 0x0103, CODE);
  state_.savedAttributes[0x0100] |= BRXTARGET;
  state_.savedAttributes[0x0102] |= BRXTARGET;
  Reference(0x0100, RefKind::Branch, 0x0120);
  Reference(0x0102, RefKind::Branch, 0x0130);
  listing().options.readWrite = true;  // never a read/write section for branch targets
  List(0x0100, 0x0103);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Nearbranch Target $0100",
                              ";      jumped from $0120(BXX)", kDashes, "", "0100 : 9d     nop",
                              "0101   9d     nop", "0102 : 9d     nop", "0103   9d     nop"}));
}

TEST_F(CodeSectionTest, BranchTargetAtAddressZeroHasNoHeader) {
  state_.settings.org = 0;
  state_.image.start = 0;
  Bytes(0x0000, {0x9d});
  Attributes(0x0000, 0x0000, CODE | BRXTARGET);
  Reference(0x0000, RefKind::Branch, 0x0010);
  List(0x0000, 0x0000);
  EXPECT_EQ(Output(), Lines({"0000 : 9d     nop"}));
}

TEST_F(CodeSectionTest, BranchTargetWithoutReferencesIsAnInternalError) {
  // No header is due (code comes before it); the check is made all the same.
  Bytes(0x0100, {0x9d, 0x9d});
  Attributes(0x0100, 0x0101, CODE);
  state_.savedAttributes[0x0101] |= BRXTARGET;
  int address = 0x0101;
  CollectReferences(listing(), address);
  ExpectVw6([&] { ListCode(listing(), address); });
}

TEST_F(CodeSectionTest, MarkLabelsOffKeepsEveryColon) {
  state_.settings.markLabels = Flag::Off();
  Bytes(0x0100, {0xcd, 0x12, 0x34, 0x9d});
  Attributes(0x0100, 0x0103, CODE);
  List(0x0100, 0x0103);
  EXPECT_EQ(Output(), Lines({"0100 : cd1234 jsr $1234            ;call", "0103 : 9d     nop"}));
}

TEST_F(CodeSectionTest, PathEndsAreFollowedByOneEmptyLine) {
  const std::vector<std::pair<int, bool>> cases = {
      {0x20, true},  {0x80, true},  {0x81, true},  {0xbc, true},  {0xcc, true},
      {0xdc, true},  {0xec, true},  {0xfc, true},  {0x83, false}, {0x8e, false},
      {0x8f, false}, {0xbd, false}, {0x21, false}, {0x9c, false}};
  for (const auto& [opcode, endsPath] : cases) {
    Restart();
    const std::string digits = common::HexDigits(opcode, 2);
    state_.opcodes.SetEntry(opcode, digits + "     op");
    Bytes(0x0100, {opcode, 0x9d});
    Attributes(0x0100, 0x0101, CODE);
    List(0x0100, 0x0101);
    const std::string first = "0100   " + digits + "     op";
    EXPECT_EQ(Output(), endsPath ? Lines({first, "", "0101   9d     nop"})
                                  : Lines({first, "0101   9d     nop"}))
        << digits;
  }
}

TEST_F(CodeSectionTest, EntryOfLengthZeroIsListedAsOneByte) {
  state_.opcodes.SetEntry(0x42, "");
  state_.opcodes.SetEntry(0x43, "   blanks");
  Bytes(0x0100, {0x42, 0x43, 0x9d});
  Attributes(0x0100, 0x0102, CODE);
  int address = 0x0100;
  ListCode(listing(), address);
  EXPECT_EQ(address, 0x0100);
  List(0x0101, 0x0102);
  EXPECT_EQ(Output(), Lines({"0100", "0101      blanks", "0102   9d     nop"}));
}

TEST_F(CodeSectionTest, ListCodeLeavesTheAddressAtTheLastByte) {
  Bytes(0x0100, {0xcd, 0x12, 0x34});
  Attributes(0x0100, 0x0102, CODE);
  int address = 0x0100;
  ListCode(listing(), address);
  EXPECT_EQ(address, 0x0102);
}

// Every operand that names an address carries it, in both forms of the
// shipped mnemonic file; an immediate names none.
TEST(InstructionLine, OperandsCarryTheAddressesTheyName) {
  using common::OperandKind;
  struct Operand {
    std::string text;
    long value;
    OperandKind kind;
  };
  struct Case {
    std::vector<int> bytes;  // at $0100
    std::string text;        // of the normal form
    std::vector<Operand> operands;
    std::vector<std::string> asmOperands;  // their texts after the asm rewrite
  };
  const Case cases[] = {
      {{0x00, 0x80, 0x0d}, "brset 0,$80,$0110   ",
       {{"$80", 0x80, OperandKind::Address}, {"$0110", 0x0110, OperandKind::Target}},
       {"l0080", "l0110"}},
      {{0x10, 0x81}, "bset 0,$81          ", {{"$81", 0x81, OperandKind::Address}}, {"l0081"}},
      {{0x20, 0xfe}, "bra $0100           ", {{"$0100", 0x0100, OperandKind::Target}}, {"l0100"}},
      {{0xa6, 0x05}, "lda #$05            ", {}, {}},
      {{0xb6, 0x82}, "lda $82             ", {{"$82", 0x82, OperandKind::Address}}, {"l0082"}},
      {{0xc6, 0x12, 0x34}, "lda $1234           ", {{"$1234", 0x1234, OperandKind::Address}},
       {"l1234"}},
      {{0xd6, 0x02, 0x00}, "lda $0200,x         ", {{"$0200", 0x0200, OperandKind::Offset16}},
       {"o0200"}},
      {{0xe6, 0x10}, "lda $10,x           ", {{"$10", 0x10, OperandKind::Offset8}}, {"o10"}},
      {{0xf6}, "lda ,x              ", {}, {}},
  };
  // One set of buffers for every line: a line keeps nothing of the one before.
  InstructionLineBuffers buffers;
  for (const bool asmForm : {false, true}) {
    auto console = common::VirtualConsole::Create();
    MirvaState state(*console);
    common::LoadOpcodeTable(*console, state.opcodes,
                            (testing_support::BinaryDir() / "MIRVA.MNE").string());
    if (asmForm) common::ApplyAsmRewrite(state.opcodes);
    for (const Case& c : cases) {
      state.image = common::MemoryImage{};
      state.image.bytes.assign(0x10000, 0);
      for (std::size_t i = 0; i < c.bytes.size(); ++i) {
        state.image.bytes[0x0100 + i] = static_cast<std::uint8_t>(c.bytes[i]);
      }
      int next = 0;
      const ListingLine& line = InstructionLine(state, 0x0100, true, next, buffers);
      EXPECT_EQ(next, 0x0100 + static_cast<int>(c.bytes.size())) << c.text;
      if (!asmForm) {
        EXPECT_EQ(line.text, c.text);
      }
      ASSERT_EQ(line.operands.size(), c.operands.size()) << c.text;
      for (std::size_t i = 0; i < c.operands.size(); ++i) {
        const ListingOperand& operand = line.operands[i];
        const std::string shown = line.text.substr(operand.at, operand.length);
        EXPECT_EQ(shown, asmForm ? c.asmOperands[i] : c.operands[i].text) << c.text;
        EXPECT_EQ(operand.value, c.operands[i].value) << c.text;
        EXPECT_EQ(operand.kind, c.operands[i].kind) << c.text;
      }
    }
  }
}

// Takes what the listing shows it and keeps none of it; with it attached,
// every line is written from its record.
class IgnoringWatcher : public ListingWatcher {
 public:
  void LineWritten(std::string_view) override {}
  void RecordWritten(const ListingLine&, std::string_view) override {}
  void SectionBegun(int, std::string_view) override {}
  void AccessesListed(int, std::string_view, std::string_view) override {}
};

// The listing's instruction lines come out the same whether written from the
// formatted text or from the line record: every opcode of the shipped
// mnemonic file, entries that end inside the byte column or have no text,
// with the label mark and without.
TEST_F(CodeSectionTest, InstructionLinesAreTheSameFromTheTextAndFromTheRecord) {
  common::LoadOpcodeTable(*console_, state_.opcodes,
                          (testing_support::BinaryDir() / "MIRVA.MNE").string());
  state_.opcodes.SetEntry(0x42, "");
  state_.opcodes.SetEntry(0x43, "   blanks");
  state_.opcodes.SetEntry(0x44, "44");
  state_.opcodes.SetEntry(0x45, "45AA;  x  ;y  ");
  state_.opcodes.SetEntry(0x46, "46AA   lda $AA;;  ");
  for (int opcode = 0; opcode < 256; ++opcode) {
    Bytes(0x0100 + 4 * opcode, {opcode, 0x80, 0x0d, 0x12});
  }
  auto listAll = [&](IgnoringWatcher* watcher) {
    Restart();
    listing().watcher = watcher;
    for (int opcode = 0; opcode < 256; ++opcode) {
      WriteInstructionLine(listing(), 0x0100 + 4 * opcode, opcode % 2 == 0);
    }
    return Output();
  };
  const std::string fromText = listAll(nullptr);
  IgnoringWatcher watcher;
  EXPECT_EQ(fromText, listAll(&watcher));
  EXPECT_NE(fromText.find("0100 : 00800d brset 0,$80,$0110"), std::string::npos) << fromText;
  EXPECT_NE(fromText.find("0214   4580;  x  ;y\r\n"), std::string::npos) << fromText;
}

// Under the address mask a 16-bit operand is written with the symbol of the
// address it decodes to; the asm source adds the masked-off bits, so that it
// assembles to the same bytes. A direct operand is named as it stands.
TEST_F(CodeSectionTest, WithTheMaskAnOperandIsNamedByTheSymbolOfTheMaskedAddress) {
  state_.opcodes.SetEntry(0xcc, "ccBBBB jmp $BBBB");
  state_.settings.symbols = Flag::On();
  state_.settings.addressMask = 0x1fff;
  state_.annotations.symbols.Add(0x0146, "START");
  state_.annotations.symbols.Add(0x0080, "ZP");
  Bytes(0x0200, {0xcc, 0xe1, 0x46, 0xb6, 0x80});
  Attributes(0x0200, 0x0204, CODE);
  for (ListingKind kind : {ListingKind::Normal, ListingKind::Asm}) {
    state_.settings.listing = kind;
    if (kind == ListingKind::Asm) common::ApplyAsmRewrite(state_.opcodes);
    Restart();
    PrepareSymbols(listing());
    List(0x0200, 0x0204);
    const std::string output = Output();
    const bool asmSource = kind == ListingKind::Asm;
    EXPECT_NE(output.find(asmSource ? " jmp >START+57344\r\n" : " cce146 jmp START\r\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(asmSource ? " lda ZP\r\n" : " b680   lda ZP\r\n"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace mirva
