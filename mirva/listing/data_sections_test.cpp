// Configured blocks, targets in data and unexplored bytes, and where their
// blocks end.

#include "mirva/analysis/attributes.h"
#include "mirva/listing/configured_blocks.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/data_targets.h"
#include "mirva/listing/listing_symbols.h"
#include "mirva/listing/references.h"
#include "mirva/listing/sections_test_fixture.h"
#include "mirva/listing/unexplored.h"

#include <gtest/gtest.h>

#include <string>

namespace mirva {
namespace {

using testing_sections::kDashes;
using testing_sections::Lines;

// Checks the data section writers by their complete output text and by the address at which they
// leave the caller. Each test puts attribute words, image bytes, references and names into the
// fixture's state, runs a writer through List and compares the text that Output gives. The
// attributes decide where a block ends, so most tests also mark the address behind the block to
// stop it there. Output gathers the text of the whole test, so two List calls in a row are
// compared as one listing.
class DataSectionTest : public testing_sections::SectionTest {
 protected:
  // Lists the address as the listing does; answers the address the writer
  // left it at.
  int List(void (*writer)(Listing&, int&), int address) {
    // The writers of reference lists take no address, so the references of this address have to be
    // collected before the writer runs.
    CollectReferences(listing(), address);
    // The writer moves this function's own copy of the address, which is then returned as the last
    // address of the block.
    writer(listing(), address);
    return address;
  }
};

TEST_F(DataSectionTest, BlockEnd) {
  Attributes(0x0200, 0x0203, BYTETABLE);
  state_.savedAttributes[0x0200] |= TABLESTART;
  state_.savedAttributes[0x0202] |= TABLESTART;
  // BlockEnd takes TABLESTART out of the key but leaves it in the mask, so a following address
  // that has the bit set can't match. $0201 equals the key BYTETABLE, $0202 does not, and the
  // block ends at $0201.
  EXPECT_EQ(BlockEnd(state_, 0x0200, BYTETABLE | TABLESTART), 0x0201);
  EXPECT_EQ(BlockEnd(state_, 0x0202, BYTETABLE | TABLESTART), 0x0203);
  // Bits outside the mask do not matter.
  state_.savedAttributes[0x0201] |= READBYTE | EXCLUDE;
  EXPECT_EQ(BlockEnd(state_, 0x0200, BYTETABLE | TABLESTART), 0x0201);
  // This mask drops only bit 1, so what was just added at $0201 now counts as a difference and the
  // block is its first address alone.
  EXPECT_EQ(BlockEnd(state_, 0x0200, 0xFFFD), 0x0200);
  // The element past MaxAddr is no address of the block.
  Attributes(0x1ffe, 0x2000, BYTETABLE);
  // $2000 carries BYTETABLE too, but the loop compares with maxAddr before it reads the next
  // attribute word.
  EXPECT_EQ(BlockEnd(state_, 0x1ffe, BYTETABLE | TABLESTART), 0x1fff);
}

TEST_F(DataSectionTest, Bytes) {
  Attributes(0x0200, 0x0202, STRING | BYTETABLE);
  state_.savedAttributes[0x0200] |= TABLESTART;
  // $0203 shares STRING with the block but lacks BYTETABLE, and the block has to end before it.
  state_.savedAttributes[0x0203] = STRING;
  // Of the three values only 'a' (97) lies in 32 to 127, so only its comment shows a character.
  Bytes(0x0200, {'a', 0, 0xff});
  EXPECT_EQ(List(ListBytes, 0x0200), 0x0202);
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Bytes (defined in TEST.CFG)", ";      Length: 3 byte", kDashes,
                   "", R"(0200 : 61     db $61              ; %01100001 "a")",
                   "0201 : 00     db $00              ; %00000000",
                   "0202 : ff     db $ff              ; %11111111", ""}));
}

TEST_F(DataSectionTest, Words) {
  Attributes(0x0200, 0x0203, STRING | WORDTABLE);
  state_.savedAttributes[0x0200] |= TABLESTART;
  Bytes(0x0200, {0x12, 0x34, 0xff, 0x00});
  // The address left is the second byte of the last word, $0203, not the address $0202 on its
  // line.
  EXPECT_EQ(List(ListWords, 0x0200), 0x0203);
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Words (defined in TEST.CFG)", ";      Length: 2 word", kDashes,
                   "", "0200 : 1234   dw $1234            ; %0001001000110100",
                   "0202 : ff00   dw $ff00            ; %1111111100000000", ""}));
}

TEST_F(DataSectionTest, StringOfOneByte) {
  Attributes(0x0200, 0x0200, STRING | TABLESTART);
  Bytes(0x0200, {'!'});
  EXPECT_EQ(List(ListString, 0x0200), 0x0200);
  // Even one character is written as a string directive, with an empty byte column and no binary
  // comment.
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      String (defined in TEST.CFG)", ";      Length: 1 byte", kDashes,
                   "", R"(0200 :        db "!")", ""}));
}

TEST_F(DataSectionTest, ByteTablesBackToBackStayApart) {
  Attributes(0x0200, 0x0203, BYTETABLE);
  state_.savedAttributes[0x0200] |= TABLESTART;
  state_.savedAttributes[0x0202] |= TABLESTART;
  // The bar at the end of the name keeps the usual title under it. A name without the bar, such as
  // "Buffer" further down, stands in place of that title.
  state_.names.Set(0x0202, "Second|");
  Bytes(0x0200, {1, 2, 3, 4});
  EXPECT_EQ(List(ListByteTable, 0x0200), 0x0201);
  EXPECT_EQ(List(ListByteTable, 0x0202), 0x0203);
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Byte table (defined in TEST.CFG)", ";      Length: 2 byte",
                   kDashes, "", "0200 :        db $01,$02", "", kDashes, ";      Second",
                   ";      Byte table (defined in TEST.CFG)", ";      Length: 2 byte", kDashes, "",
                   "0202 :        db $03,$04", ""}));
}

TEST_F(DataSectionTest, ByteTableAtTheEndOfTheAddressSpace) {
  Attributes(0x1ffe, 0x2000, BYTETABLE);
  state_.savedAttributes[0x1ffe] |= TABLESTART;
  EXPECT_EQ(List(ListByteTable, 0x1ffe), 0x1fff);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Byte table (defined in TEST.CFG)",
                              ";      Length: 2 byte", kDashes, "", "1ffe :        db ??,??", ""}));
}

TEST_F(DataSectionTest, WordTableOfOddLength) {
  // Five bytes count as two words; the third word takes its low byte from
  // the address after the table.
  Attributes(0x0200, 0x0204, WORDTABLE);
  state_.savedAttributes[0x0200] |= TABLESTART;
  Bytes(0x0200, {1, 2, 3, 4, 5, 6});
  // The directive takes a word at $0200, $0202 and $0204, the last being 256 * 5 + 6 = $0506. The
  // writer still leaves the address at $0204, so $0205 is read but not counted as part of the
  // block.
  EXPECT_EQ(List(ListWordTable, 0x0200), 0x0204);
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Word table (defined in TEST.CFG)", ";      Length: 2 word",
                   kDashes, "", "0200 :        dw $0102,$0304,$0506", ""}));
}

TEST_F(DataSectionTest, JumpIntoDataTakesTheUnexploredBytesAfterIt) {
  state_.savedAttributes[0x0300] = JMPTARGET | JMPTBTARGET;
  // EXCLUDE alone does not end the block; the read access at $0303 does.
  state_.savedAttributes[0x0302] = EXCLUDE;
  state_.savedAttributes[0x0303] = READBYTE;
  Reference(0x0300, RefKind::Jmp, 0x0110);
  Reference(0x0300, RefKind::TableJump, 0x0120);
  Bytes(0x0300, {0xa6, 0x01, 0x81});
  EXPECT_EQ(List(ListJumpIntoData, 0x0300), 0x0302);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Jump into data area",
                              ";      jumped from $0110(JXX),$0120(TABLE)", kDashes, "",
                              "0300 :        db $a6,$01,$81", ""}));
}

TEST_F(DataSectionTest, WithTheSymbolsOnMergedTargetsKeepTheirNamesAndCallers) {
  // $0301 and $0302 are jump targets that the block of $0300 takes in.
  state_.settings.symbols = Flag::SwitchedOn();
  Attributes(0x0300, 0x0302, JMPTARGET);
  state_.savedAttributes[0x0303] = READBYTE;
  Reference(0x0300, RefKind::Jmp, 0x0110);
  Reference(0x0301, RefKind::Jmp, 0x0120);
  Reference(0x0302, RefKind::Branch, 0x0130);
  // $0301 has a name and is titled with it; $0302 has none, so its title is the usual text with
  // the address added.
  state_.names.Set(0x0301, "Zweites Ziel");
  Bytes(0x0300, {0xa6, 0x01, 0x81});
  PrepareSymbols(listing());
  // List collects references for $0300 only, yet the callers of $0301 and $0302 are expected too,
  // each under its own title.
  EXPECT_EQ(List(ListJumpIntoData, 0x0300), 0x0302);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Jump into data area",
                              ";      jumped from $0110(JXX)", ";",
                              ";      Zweites Ziel", ";      jumped from $0120(JXX)", ";",
                              ";      Jump into data area $0302",
                              ";      jumped from $0130(BXX)", kDashes, "",
                              "0300 :        db $a6,$01,$81", ""}));
}

TEST_F(DataSectionTest, JumpToSubroutineInDataOfOneByte) {
  state_.settings.species = Flag::Off();
  state_.savedAttributes[0x0300] = JSRPROC;
  // The target at $0301 limits the block to one byte, which gets the single "db" line with its
  // binary digits instead of a table directive.
  state_.savedAttributes[0x0301] = JMPTARGET;
  Reference(0x0300, RefKind::Jsr, 0x0110);
  Bytes(0x0300, {0x20});
  EXPECT_EQ(List(ListJumpToSubroutineInData, 0x0300), 0x0300);
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Jump to subroutine in data area", ";      called from $0110",
                   kDashes, "", R"(0300 : 20     db $20              ; %00100000 " ")", ""}));
}

TEST_F(DataSectionTest, UnexploredBytesSplitAtANamedAddress) {
  // $04fe..$0502 have no attributes but EXCLUDE beyond the loaded range;
  // $0501 is named; $0503 is read.
  Attributes(0x0500, 0x0502, EXCLUDE);
  state_.savedAttributes[0x0503] = READBYTE;
  state_.names.Set(0x0501, "Buffer");
  Bytes(0x04fe, {0x10, 0x11});
  // The block runs over the end of the loaded range and over the change to EXCLUDE at $0500,
  // giving 3 bytes with the last one unknown. Only the name at $0501 stops it, as the attributes
  // there are the same as at $0500.
  EXPECT_EQ(List(ListUnexplored, 0x04fe), 0x0500);
  EXPECT_EQ(List(ListUnexplored, 0x0501), 0x0502);
  EXPECT_EQ(Output(),
            Lines({kDashes, ";      Unexplored byte table (maybe addressed by Index Register)",
                   ";      Length: 3 byte", kDashes, "", "04fe :        db $10,$11,??", "", kDashes,
                   ";      Buffer", ";      Length: 2 byte", ";      never used", kDashes, "",
                   "0501 :        db ??,??", ""}));
}

TEST_F(DataSectionTest, SingleUnexploredByte) {
  // The code at $0401 leaves a single unexplored byte, whose heading has no length line.
  state_.savedAttributes[0x0401] = CODE;
  state_.names.Set(0x0400, "Spare|");
  Bytes(0x0400, {0x9d});
  EXPECT_EQ(List(ListUnexplored, 0x0400), 0x0400);
  EXPECT_EQ(Output(), Lines({kDashes, ";      Spare",
                              ";      Unexplored byte (maybe addressed by Index Register)",
                              ";      never used", kDashes, "",
                              "0400 : 9d     db $9d              ; %10011101", ""}));
}

}  // namespace
}  // namespace mirva
