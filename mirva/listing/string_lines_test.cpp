// The "db" lines of strings: quoting, numbers for other bytes, line breaks.
#include "mirva/listing/string_lines.h"

#include "mirva/listing/sections_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

using testing_sections::Lines;

// Puts the bytes of each case into the image, runs StringLines over them and compares the whole
// output with the expected lines. A case goes in a fixed order: Restart, then the bytes, then the
// call. The expected lines show a body of at most 60 characters after "db ", quotes and commas
// counted, and a control byte that sends following text to a new line. kMore is how a follow-on
// line starts: 14 blanks stand where the first line has its address and gap.
const std::string kMore = std::string(14, ' ') + "db ";

std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int k = 0; k < count; ++k) result += text;
  return result;
}

struct StringCase {
  const char* what;
  int start;
  std::vector<int> bytes;
  std::string expected;
};

class StringLinesTest : public testing_sections::SectionTest {};

TEST_F(StringLinesTest, Cases) {
  std::vector<int> sixtyA(60, 'A');
  // The quoted 56 letters take 58 characters; ",13" would make 61, so the 13 moves down.
  std::vector<int> textThenControl(56, 'A');
  textThenControl.insert(textThenControl.end(), {13, 'X'});
  // Fifteen numbers take 15 * 3 + 14 = 59 characters; a sixteenth would make 63.
  std::vector<int> numbers(16, 0xff);
  // Eleven "$ff," are 44 characters, "10,10,10," makes 53, "$ff," 57 and the quoted A exactly 60,
  // so B has to move down.
  std::vector<int> fullLine(11, 0xff);
  fullLine.insert(fullLine.end(), {10, 10, 10, 0xff, 'A', 'B'});

  const std::vector<StringCase> cases = {
      {"control bytes, then text after a control byte on a new line",
       0x0200,
       {'H', 'i', 13, 10, 'Y', 'o', 0},
       Lines({R"(0200 :        db "Hi",13,10)", kMore + R"("Yo",0)"})},
      {"the double quote as a number",
       0x0300,
       {'a', 'b', 34, 'c'},
       Lines({R"(0300 :        db "ab",$22,"c")"})},
      {"127 is text, 128 and up are numbers",
       0x0200,
       {'x', 0x7f, 0xff, 0x80},
       Lines({"0200 :        db \"x\x7f\",$ff,$80"})},
      {"a number after a control byte ends its hold on the next text",
       0x0200,
       {13, 34, 'a'},
       Lines({R"(0200 :        db 13,$22,"a")"})},
      {"a string that starts with a control byte",
       0x0200,
       {7, 'a'},
       Lines({"0200 :        db 7", kMore + R"("a")"})},
      {"bytes before the loaded range",
       0x00fe,
       {0, 0, 'A', 'B'},
       Lines({R"(00fe :        db ?,?,"AB")"})},
      {"bytes after the loaded range",
       0x04fe,
       {'A', 13, 0, 0},
       Lines({R"(04fe :        db "A",13,?,?)"})},
      {"58 characters of text to a line", 0x0200, sixtyA,
       Lines({"0200 :        db \"" + std::string(58, 'A') + "\"", kMore + R"("AA")"})},
      // The control byte opens the new line; the text after it stays there.
      {"a control byte that does not fit", 0x0200, textThenControl,
       Lines({"0200 :        db \"" + std::string(56, 'A') + "\"", kMore + R"(13,"X")"})},
      {"fifteen numbers to a line", 0x0200, numbers,
       Lines({"0200 :        db " + Repeat("$ff,", 14) + "$ff", kMore + "$ff"})},
      {"a body of exactly 60 characters", 0x0200, fullLine,
       Lines({"0200 :        db " + Repeat("$ff,", 11) + R"(10,10,10,$ff,"A")", kMore + R"("B")"})},
  };
  for (const StringCase& c : cases) {
    Restart();
    for (std::size_t k = 0; k < c.bytes.size(); ++k) {
      // This sets byte values alone: the cases at 00fe and 04fe still expect ? below $0100 and
      // above $04ff.
      state_.image.bytes[c.start + k] = static_cast<std::uint8_t>(c.bytes[k]);
    }
    // The end is the last address, not one past it: seven bytes at $0200 end at $0206.
    StringLines(listing(), c.start, c.start + static_cast<int>(c.bytes.size()) - 1);
    EXPECT_EQ(Output(), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace mirva
