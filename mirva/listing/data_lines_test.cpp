// The "db" and "dw" lines: single bytes and words, and wrapped table directives.
#include "mirva/listing/data_lines.h"

#include "mirva/analysis/attributes.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/sections_test_fixture.h"
#include "mirva/listing/string_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

using testing_sections::Lines;

class DataLinesTest : public testing_sections::SectionTest {};

TEST_F(DataLinesTest, SingleByteAndWordLines) {
  // The loaded range is $0100..$04ff. The word at $04ff is known by its first
  // address; its second byte lies past the loaded range and is read from the
  // image all the same.
  Bytes(0x0100, {0x41, 0x22, 0x1f, 0x7f, 0x80, 0x20});
  Bytes(0x0200, {0x12, 0xab});
  Bytes(0x04fe, {0x00, 0x80, 0x01});
  struct LineCase {
    void (*writer)(Listing&, int);
    int address;
    std::string line;
  };
  const std::vector<LineCase> cases = {
      {DataByteLine, 0x0100, R"(0100 : 41     db $41              ; %01000001 "A")"},
      {DataByteLine, 0x0101, R"(0101 : 22     db $22              ; %00100010 """)"},
      {DataByteLine, 0x0102, "0102 : 1f     db $1f              ; %00011111"},
      {DataByteLine, 0x0103, "0103 : 7f     db $7f              ; %01111111 \"\x7f\""},
      {DataByteLine, 0x0104, "0104 : 80     db $80              ; %10000000"},
      {DataByteLine, 0x0105, R"(0105 : 20     db $20              ; %00100000 " ")"},
      {DataByteLine, 0x04fe, "04fe : 00     db $00              ; %00000000"},
      {DataByteLine, 0x00ff, "00ff : ??     db ??               ;"},
      {DataByteLine, 0x0500, "0500 : ??     db ??               ;"},
      {DataWordLine, 0x0200, "0200 : 12ab   dw $12ab            ; %0001001010101011"},
      {DataWordLine, 0x04ff, "04ff : 8001   dw $8001            ; %1000000000000001"},
      {DataWordLine, 0x00ff, "00ff : ????   dw ????             ;"},
  };
  for (const LineCase& c : cases) {
    Restart();
    c.writer(listing(), c.address);
    EXPECT_EQ(Output(), Lines({c.line}));
  }
}

TEST_F(DataLinesTest, ByteTableWrapsAfterFifteenValuesWithoutComma) {
  for (int k = 0; k < 17; ++k) state_.image.bytes[0x0200 + k] = static_cast<std::uint8_t>(k);
  TableByteLines(listing(), 0x0200, 0x0210);
  EXPECT_EQ(Output(),
            Lines({"0200 :        db $00,$01,$02,$03,$04,$05,$06,$07,$08,$09,$0a,$0b,$0c,$0d,$0e",
                   "              db $0f,$10"}));
}

TEST_F(DataLinesTest, ByteTableAcrossTheEndOfTheLoadedRange) {
  Bytes(0x04fe, {0xaa, 0xbb});
  TableByteLines(listing(), 0x04fe, 0x0501);
  EXPECT_EQ(Output(), Lines({"04fe :        db $aa,$bb,??,??"}));
}

TEST_F(DataLinesTest, WordTableWrapsAfterTenValues) {
  for (int k = 0; k < 24; ++k) state_.image.bytes[0x0200 + k] = static_cast<std::uint8_t>(k);
  TableWordLines(listing(), 0x0200, 0x0217);
  EXPECT_EQ(Output(), Lines({"0200 :        dw $0001,$0203,$0405,$0607,$0809,$0a0b,$0c0d,$0e0f,"
                              "$1011,$1213",
                              "              dw $1415,$1617"}));
}

TEST_F(DataLinesTest, WordTableOutsideTheLoadedRange) {
  Bytes(0x04fe, {0x01, 0x02});
  TableWordLines(listing(), 0x04fe, 0x0501);
  EXPECT_EQ(Output(), Lines({"04fe :        dw $0102,????"}));
}

// In asm mode the bytes that the image does not give (here a gap of a record
// file) are comment lines, with an equate for an address that an operand
// names; the next line the image gives starts with an org line. A word cut
// by the edge of the gap leaves its byte in the image as a "db".
TEST_F(DataLinesTest, AsmLeavesOutTheBytesOfAGap) {
  state_.settings.listing = ListingKind::Asm;
  Bytes(0x01fe, {0xaa, 0xbb, 0xee, 0x00, 0x00, 0xdd, 0x11, 0x22});
  struct GapCase {
    void (*writer)(Listing&, int, int);
    common::AddressRange gap;
    std::string lines;
  };
  const GapCase cases[] = {
      {TableByteLines, {0x0200, 0x0201},
       Lines({"l01fe:     db $aa,$bb", ";      not loaded: $0200-$0201 (2 byte)",
              "l0201:     equ $0201", "           org $0202", "l0202:     db $00,$dd,$11,$22"})},
      {TableWordLines, {0x0201, 0x0202},
       Lines({"l01fe:     dw $aabb", "l0200:     db $ee", ";      not loaded: $0201-$0202 (2 byte)",
              "l0201:     equ $0201", "           org $0203", "l0203:     db $dd",
              "l0204:     dw $1122"})},
      {StringLines, {0x01fe, 0x0205},
       Lines({";      not loaded: $01fe-$0205 (8 byte)", "l0201:     equ $0201"})},
  };
  Attributes(0x0201, 0x0201, READBYTE);
  for (const GapCase& c : cases) {
    Restart();
    state_.image.gaps = {c.gap};
    c.writer(listing(), 0x01fe, 0x0205);
    EXPECT_EQ(Output(), c.lines);
  }
  Restart();
  DataWordLine(listing(), 0x04ff);  // its second byte lies behind the image
  DataByteLine(listing(), 0x0500);
  DataWordLine(listing(), 0x0100);
  EXPECT_EQ(Output(), Lines({"l04ff:     db $00", ";      not loaded: $0500 (1 byte)",
                             ";      not loaded: $0500 (1 byte)", "           org $0100",
                             "l0100:     dw $0000            ; %0000000000000000"}));
}

// The run of known bytes from an address ends where the next byte is not
// known: at the loaded range's end or before a gap.
TEST_F(DataLinesTest, AKnownRunEndsBeforeTheFirstByteThatIsNotKnown) {
  state_.image.start = 0x0100;
  state_.image.fileLength = 0x40;
  state_.image.gaps = {{0x0110, 0x0111}, {0x0120, 0x0120}, {0x0130, 0x0137}};
  for (long first = 0x00f8; first <= 0x0148; ++first) {
    long last = first - 1;
    while (last + 1 <= 0x0150 && IsKnownByte(state_, last + 1)) ++last;
    EXPECT_EQ(KnownThrough(state_, first), last) << std::hex << first;
  }
}

}  // namespace
}  // namespace mirva
