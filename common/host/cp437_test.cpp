// CP437 <-> UTF-8 and the case conversions.
#include "common/host/cp437.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Pins down both directions of the conversion, the glyph lookup, the UTF-8 check and the case
// tables, mostly with bytes written as hex escapes. The round trip leaves out byte 0, because it
// turns into a blank and comes back as 0x20.
TEST(Cp437, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != 0) all += static_cast<char>(byte);  // 0 shows as a blank
  }
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

TEST(Cp437, GlyphsOfTheProgramsTexts) {
  EXPECT_EQ(Cp437ToUtf8("\xc4\xdb\xdf\xdc\xb0\xb1\xb2"), "─█▀▄░▒▓");
  EXPECT_EQ(Cp437ToUtf8("\x84\x94\x81\x8e\x99\x9a\xe1"), "äöüÄÖÜß");
  EXPECT_EQ(Cp437ToUtf8("a\r\n\tb"), "a\r\n\tb");
  EXPECT_EQ(Cp437Glyph('\x18'), "↑");
  EXPECT_EQ(Cp437Glyph('\x19'), "↓");
  // The single glyph call shows a picture for a line feed, where the text conversion above keeps
  // the control character.
  EXPECT_EQ(Cp437Glyph('\n'), "◙");
}

TEST(Cp437, CharactersWithoutACp437FormAreDropped) {
  EXPECT_EQ(Utf8ToCp437("a€b✓c"), "abc");
  EXPECT_EQ(Utf8ToCp437("x\xff\xc3y"), "xy");  // malformed bytes
  EXPECT_EQ(Cp437FromCodePoint(U'é'), '\x82');
  EXPECT_FALSE(Cp437FromCodePoint(U'€').has_value());
}

TEST(Cp437, UserTextsMarkTheCharactersWithoutACp437Form) {
  // The literal is split because a hex escape would take the following "C" as another digit.
  EXPECT_EQ(Utf8TextToCp437("BÜCHER €1"), "B\x9a" "CHER ?1");
  EXPECT_EQ(Utf8TextToCp437("plain"), "plain");
}

TEST(Cp437, Utf8TextIsWellFormedAndGoesBeyondAscii) {
  EXPECT_TRUE(IsUtf8Text("Name $10, \"Zähler\""));
  // Neither the four-byte character nor its lack of a CP437 form matters here; only the encoding
  // is judged.
  EXPECT_TRUE(IsUtf8Text("€ 😀"));
  EXPECT_FALSE(IsUtf8Text("only ascii"));
  EXPECT_FALSE(IsUtf8Text("Z\x84hler"));       // CP437 a-umlaut
  EXPECT_FALSE(IsUtf8Text("\xc3"));            // cut short
  EXPECT_FALSE(IsUtf8Text("\xc0\xaf"));        // overlong "/"
  EXPECT_FALSE(IsUtf8Text("\xe0\x80\xaf"));    // overlong "/"
  EXPECT_FALSE(IsUtf8Text("\xed\xa0\x80"));    // a surrogate
  EXPECT_FALSE(IsUtf8Text("\xf4\x90\x80\x80"));  // beyond U+10FFFF
}

TEST(Cp437, CaseOfAsciiAndTheSevenAccentedLetters) {
  // 0xE1, the "ß", has no capital in the table and must come through unchanged both ways.
  EXPECT_EQ(UpperCase("abz\x84\x94\x81\x82\xa4\x86\x87 \xe1" "1"), "ABZ\x8e\x99\x9a\x90\xa5\x8f\x80 \xe1" "1");
  EXPECT_EQ(LowerCase("ABZ\x8e\x99\x9a\x90\xa5\x8f\x80 \xe1" "1"), "abz\x84\x94\x81\x82\xa4\x86\x87 \xe1" "1");
}

}  // namespace
}  // namespace common
