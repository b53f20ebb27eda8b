// The line writer and the primitives of the listing, checked on the bytes of
// the written file.
#include "mirva/listing/line_writer.h"

#include "mirva/listing/listing_test_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace mirva {
namespace {

using testing::FileText;
using testing::kDashes;
using testing::ListingFixture;

// The blank test runs on the trimmed text, so "   " counts as an empty line and is dropped after
// the "" before it. Only trailing blanks go: " y " keeps its leading one. A first empty line is
// still written, since no line precedes it.
TEST(WriteListLine, NeverTwoEmptyLinesAndNoTrailingBlanks) {
  ListingFixture f;
  f.Open();
  for (const char* text : {"", "", "abc   ", "", "   ", "", "x", " y "}) {
    WriteListLine(f.listing(), text);
  }
  EXPECT_EQ(f.Close(), "\r\nabc\r\n\r\nx\r\n y\r\n");
}

// The text starts after 11 characters: "l0123:" takes six and five blanks fill the rest, while an
// unlabelled line gets 11 blanks. The byte digits, such as "a605", do not appear in this mode.
TEST(WriteListingLine, AsmModeWritesTheLabelFieldAndTheTextColumns) {
  struct Case {
    ListingLine line;
    std::string written;
  };
  const std::string blanks11(11, ' ');
  const Case cases[] = {
      {{0x0123, true, "a605", "lda #$05", {}, ""}, "l0123:     lda #$05"},
      {{0x0125, false, "81", "rts", {}, ""}, blanks11 + "rts"},
      {{0x0200, true, "41", "db $41              ", {}, "; %01000001 \"A\""},
       "l0200:     db $41              ; %01000001 \"A\""},
      {{kNoAddress, false, "", "db $01,$02", {}, ""}, blanks11 + "db $01,$02"},
      {{kNoAddress, false, "", "org $0", {}, ""}, blanks11 + "org $0"},
  };
  // A fresh listing for each case keeps the blank-line state and the noted labels of one case out
  // of the next.
  for (const auto& c : cases) {
    ListingFixture f;
    f.state.settings.listing = ListingKind::Asm;
    f.Open();
    WriteListingLine(f.listing(), c.line);
    EXPECT_EQ(f.Close(), c.written + "\r\n") << c.line.text;
  }
}

TEST(WriteListingLine, AsmLineWithoutTextColumnsLosesItsBlanks) {
  ListingFixture f;
  f.state.settings.listing = ListingKind::Asm;
  f.Open();
  WriteListLine(f.listing(), "; start");
  WriteListingLine(f.listing(), {0x0130, true, "81", "", {}, ""});   // label only
  // With neither label nor text the formatted line is all blanks, which WriteListLine trims to an
  // empty line. That also marks the last line as blank, so the explicit empty line that follows is
  // swallowed.
  WriteListingLine(f.listing(), {0x0131, false, "81", "", {}, ""});  // nothing left: an empty line
  WriteListLine(f.listing(), "");
  WriteListingLine(f.listing(), {0x0132, false, "9d", "nop", {}, ""});
  EXPECT_EQ(f.Close(), FileText({"; start", "l0130:", "", std::string(11, ' ') + "nop"}));
}

// The box is 75 characters with its text from offset 6, so 67 characters just reach the closing
// "==". The 68th and 69th overwrite one "=" each, and the 70th is cut.
TEST(WriteBoxLine, TextFromColumnNineCutAtSixtyNine) {
  const std::string t67(67, 'a');
  const std::string t68 = t67 + "b";
  const std::string t69 = t68 + "c";
  const std::string t70 = t69 + "d";
  ListingFixture f;
  f.Open();
  WriteBoxLine(f.listing(), "Disassembler : MIRVA.EXE");
  WriteBoxLine(f.listing(), t67);
  WriteBoxLine(f.listing(), t68);
  WriteBoxLine(f.listing(), t69);
  WriteBoxLine(f.listing(), t70);
  EXPECT_EQ(f.Close(),
            FileText({"; ==    Disassembler : MIRVA.EXE" + std::string(43, ' ') + "==",
                      "; ==    " + t67 + "==", "; ==    " + t68 + "=", "; ==    " + t69,
                      "; ==    " + t69}));
}

// An empty comment trims to ";", which is not an empty line and so does not suppress the next one.
// The empty line from SectionClose does: both the explicit one and the one SectionOpen begins with
// are dropped.
TEST(SectionFrame, OneEmptyLineBetweenSections) {
  ListingFixture f;
  f.Open();
  SectionOpen(f.listing());
  WriteComment(f.listing(), "Data byte");
  WriteComment(f.listing(), "");
  SectionClose(f.listing());
  WriteListLine(f.listing(), "");
  SectionOpen(f.listing());
  SectionClose(f.listing());
  EXPECT_EQ(f.Close(), FileText({"", kDashes, ";      Data byte", ";", kDashes, "", kDashes, kDashes, ""}));
}

// An empty part gives the default title only when it is last; elsewhere it gives a bare ";". So
// "|" splits into two empty parts and yields both. Only a part that is exactly "-" breaks the
// section, hence "a - b" and "--" stay plain text.
TEST(WriteTitleBlock, NamesReplaceOrKeepTheDefaultTitle) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {";      Subroutine $0010"}},
      {"Reset", {";      Reset"}},
      {"Reset|-|Main loop|",
       {";      Reset", kDashes, "", kDashes, ";      Main loop", ";      Subroutine $0010"}},
      {"|x", {";", ";      x"}},
      {"|", {";", ";      Subroutine $0010"}},
      {"a - b|--", {";      a - b", ";      --"}},
  };
  for (const auto& c : cases) {
    ListingFixture f;
    f.state.names.Set(0x10, c.name);
    f.Open();
    WriteListLine(f.listing(), "x");
    WriteTitleBlock(f.listing(), 0x10, "Subroutine $0010");
    auto lines = c.lines;
    lines.insert(lines.begin(), "x");
    EXPECT_EQ(f.Close(), FileText(lines)) << c.name;
  }
}

TEST(NumberTexts, Decimal) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(300), "300");
  EXPECT_EQ(DecimalText(65535), "65535");
  EXPECT_EQ(DecimalText(-3), "-3");
}

}  // namespace
}  // namespace mirva
