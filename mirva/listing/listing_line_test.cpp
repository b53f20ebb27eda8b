// The listing line record: its two forms, and names written into its operands.
#include "mirva/listing/listing_line.h"

#include <gtest/gtest.h>

#include <string>

namespace mirva {
namespace {

// Builds line records by hand and compares the exact text they turn into, blanks included, so a
// shifted column fails a test. The tests for names first change the record with NameOperand, which
// edits its text and operand positions in place, and then read those fields or format the result.
// Formatting goes through one helper that hands back a fresh string.
std::string Formatted(const ListingLine& line, ListingKind kind) {
  std::string out;
  FormatListingLine(line, kind, out);
  return out;
}

TEST(FormatListingLine, BothFormsOfEachKindOfLine) {
  struct Case {
    const char* name;
    ListingLine line;
    std::string normal;
    std::string asmForm;
  };
  // The texts with a comment carry their own padding: "lda $80" and 13 blanks make 20 characters,
  // so the comment lands in column 14 + 20 = 34 of the listing and 11 + 20 = 31 of the assembler's
  // source. "bytes only" has neither text nor comment, so nothing is padded up to the text column
  // and no trailing blanks appear.
  const Case cases[] = {
      {"instruction with a comment",
       {0x0100, true, "b680", "lda $80             ", {{4, 3, 0x80, common::OperandKind::Address}},
        "; Akku laden"},
       "0100 : b680   lda $80             ; Akku laden",
       "l0100:     lda $80             ; Akku laden"},
      {"unlabelled instruction",
       {0x0102, false, "81", "rts", {}, ""},
       "0102   81     rts",
       "           rts"},
      {"data byte",
       {0x0200, true, "41", "db $41              ", {}, "; %01000001 \"A\""},
       "0200 : 41     db $41              ; %01000001 \"A\"",
       "l0200:     db $41              ; %01000001 \"A\""},
      {"equate", {0x0010, true, "", "equ $0010", {}, ""}, "0010 :        equ $0010",
       "l0010:     equ $0010"},
      {"directive without an address", {kNoAddress, false, "", "org $0100", {}, ""},
       "              org $0100", "           org $0100"},
      {"bytes only", {0x0130, true, "81", "", {}, ""}, "0130 : 81", "l0130:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formatted(c.line, ListingKind::Normal), c.normal) << c.name;
    EXPECT_EQ(Formatted(c.line, ListingKind::Asm), c.asmForm) << c.name;
  }
}

TEST(PadBeforeComment, PlacesTheCommentInItsColumn) {
  auto padded = [](std::string text) {
    PadBeforeComment(text);
    return text;
  };
  EXPECT_EQ(padded("db $41"), "db $41" + std::string(14, ' '));
  // 19 characters are the longest text that still reaches the width of 20 exactly; from 20 on, as
  // with the 25 below, a single blank is added.
  EXPECT_EQ(padded(std::string(19, 'x')), std::string(19, 'x') + " ");
  EXPECT_EQ(padded(std::string(25, 'x')), std::string(25, 'x') + " ");
}

// brset 0,$80,$0110 with both operands named.
ListingLine BitBranch() {
  // The operand positions must match the text: "$80" starts at 8 and "$0110" at 12. The 17
  // characters used and 3 blanks fill the width of 20.
  return {0x0100, true, "00800d", "brset 0,$80,$0110   ",
          {{8, 3, 0x80, common::OperandKind::Address}, {12, 5, 0x0110, common::OperandKind::Target}},
          "; Verzweige, wenn Bit 0 gesetzt"};
}

TEST(NameOperand, TheCommentKeepsItsColumnWhereTheTextLeavesRoom) {
  ListingLine line = BitBranch();
  NameOperand(line, 0, "PORTA");
  EXPECT_EQ(line.text, "brset 0,PORTA,$0110 ");
  // "PORTA" is two characters longer than "$80", so the second operand moves from 12 to 14.
  // Without that shift the next call would overwrite the wrong characters.
  EXPECT_EQ(line.operands[1].at, 14u);
  NameOperand(line, 1, "LOOP");
  EXPECT_EQ(line.text, "brset 0,PORTA,LOOP  ");
  EXPECT_EQ(Formatted(line, ListingKind::Normal),
            "0100 : 00800d brset 0,PORTA,LOOP  ; Verzweige, wenn Bit 0 gesetzt");
}

TEST(NameOperand, ALongNameMovesTheCommentToOneBlankAfterTheText) {
  ListingLine line = BitBranch();
  // The text grows to 12 + 23 = 35 characters, past the 20 before the comment, so one blank
  // separates them.
  NameOperand(line, 1, "A_VERY_LONG_TARGET_NAME");
  EXPECT_EQ(Formatted(line, ListingKind::Normal),
            "0100 : 00800d brset 0,$80,A_VERY_LONG_TARGET_NAME ; Verzweige, wenn Bit 0 gesetzt");
}

TEST(NameOperand, ALineWithoutCommentTakesTheNameAsItIs) {
  ListingLine line{0x0140, true, "cc0200", "jmp $0200", {{4, 5, 0x0200, common::OperandKind::Address}}, ""};
  // With an empty comment NameOperand returns before it trims or pads, so no blanks trail the
  // name.
  NameOperand(line, 0, "START");
  EXPECT_EQ(Formatted(line, ListingKind::Normal), "0140 : cc0200 jmp START");
}

}  // namespace
}  // namespace mirva
