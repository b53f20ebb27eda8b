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

TEST(WriteListLine, NeverTwoEmptyLinesAndNoTrailingBlanks) {
  ListingFixture f;
  f.Open();
  for (const char* text : {"", "", "abc   ", "", "   ", "", "x", " y "}) {
    WriteListLine(f.listing(), text);
  }
  EXPECT_EQ(f.Close(), "\r\nabc\r\n\r\nx\r\n y\r\n");
}

TEST(WriteListLine, AsmModeRewritesTheColumns) {
  struct Case {
    std::string text;
    std::string written;
  };
  const std::string blanks11(11, ' ');
  const Case cases[] = {
      {"; comment line", "; comment line"},
      {";      Subroutine $0123", ";      Subroutine $0123"},
      // labelled instruction line: "0123 : " + 7 byte columns + text
      {"0123 : a605   lda #$05", "l0123:     lda #$05"},
      // unlabelled instruction line, ":" replaced by a blank
      {"0125   81     rts", blanks11 + "rts"},
      // data line with its comment
      {"0200 : 41     db $41              ; %01000001 \"A\"",
       "l0200:     db $41              ; %01000001 \"A\""},
      // continuation line of a directive
      {std::string(14, ' ') + "db $01,$02", blanks11 + "db $01,$02"},
      {std::string(14, ' ') + "org $0", blanks11 + "org $0"},
  };
  for (const auto& c : cases) {
    ListingFixture f;
    f.state.settings.listing = ListingKind::Asm;
    f.Open();
    WriteListLine(f.listing(), c.text);
    EXPECT_EQ(f.Close(), c.written + "\r\n") << c.text;
  }
}

TEST(WriteListLine, AsmLineWithoutTextColumnsLosesItsBlanks) {
  ListingFixture f;
  f.state.settings.listing = ListingKind::Asm;
  f.Open();
  WriteListLine(f.listing(), "; start");
  WriteListLine(f.listing(), "0130 : 81");  // label only
  WriteListLine(f.listing(), "0131   81");  // nothing left: an empty line
  WriteListLine(f.listing(), "");
  WriteListLine(f.listing(), "0132   9d     nop");
  EXPECT_EQ(f.Close(), FileText({"; start", "l0130:", "", std::string(11, ' ') + "nop"}));
}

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
    f.state.names[0x10] = c.name;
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
