// The sections of data bytes found by the analysis and their access lists.
#include "mirva/analysis/attributes.h"
#include "mirva/listing/data_bytes.h"
#include "mirva/listing/references.h"
#include "mirva/listing/sections_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

using testing_sections::kDashes;
using testing_sections::Lines;

// The eight lines of a bit access list: "-" except for the bits given.
std::vector<std::string> BitLines(const std::string& verb,
                                  const std::vector<std::pair<int, std::string>>& used) {
  std::vector<std::string> lines;
  for (int bit = 0; bit < 8; ++bit) {
    // The verb is padded to five characters, so "read" gets one blank more than "write" and "#0"
    // starts in column 17 either way, as on the lines below, which have a semicolon and 15 blanks.
    // A verb longer than five would make the unsigned difference wrap.
    std::string line = bit == 0 ? ";      " + verb + " at " + std::string(5 - verb.size(), ' ')
                                : ";" + std::string(15, ' ');
    line += "#" + std::to_string(bit) + " ";
    std::string items = "-";
    for (const auto& [usedBit, text] : used) {
      // Bits missing from the list keep "-"; were a bit given twice, the later text would win.
      if (usedBit == bit) items = text;
    }
    lines.push_back(line + items);
  }
  return lines;
}

std::string Join(const std::vector<std::vector<std::string>>& parts) {
  std::string text;
  for (const auto& part : parts) {
    // The line end goes after each entry, so an entry that holds a wrapped list must bring its
    // inner line ends itself.
    for (const std::string& line : part) text += line + "\r\n";
  }
  return text;
}

class DataByteSectionTest : public testing_sections::SectionTest {
 protected:
  // Lists the address as the listing does, after taking its references.
  std::string List(void (*writer)(Listing&, int&), int address) {
    // The writer lists what was collected for this address, so this has to come first.
    CollectReferences(listing(), address);
    int end = address;
    writer(listing(), end);
    // The writer takes the address by reference and could move it on; for a single byte it must
    // leave it where it was.
    EXPECT_EQ(end, address);
    return Output();
  }
};

TEST_F(DataByteSectionTest, ReadTwiceWrittenNever) {
  // $0080 lies below the loaded range.
  state_.savedAttributes[0x0080] = READBYTE;
  Reference(0x0080, RefKind::ByteRead, 0x0100);
  Reference(0x0080, RefKind::ByteRead, 0x0123);
  EXPECT_EQ(List(ListDataByte, 0x0080),
            Lines({kDashes, ";      Data byte", ";", ";      read at  $0100,$0123",
                   ";      write at -", kDashes, "", "0080 : ??     db ??               ;", ""}));
}

// The sources $0300 to $0308 fill the first line, which keeps its trailing comma, and $0309 goes
// on under the first item.
TEST_F(DataByteSectionTest, TenWritersWrapAfterNine) {
  state_.savedAttributes[0x0200] = WRITEBYTE;
  for (int k = 0; k < 10; ++k) Reference(0x0200, RefKind::ByteWritten, 0x0300 + k);
  Bytes(0x0200, {0x41});
  EXPECT_EQ(List(ListDataByte, 0x0200),
            Lines({kDashes, ";      Data byte", ";", ";      read at  -",
                   ";      write at $0300,$0301,$0302,$0303,$0304,$0305,$0306,$0307,$0308,",
                   ";" + std::string(15, ' ') + "$0309", kDashes, "",
                   R"(0200 : 41     db $41              ; %01000001 "A")", ""}));
}

TEST_F(DataByteSectionTest, NineSourcesStillStandOnOneLine) {
  state_.savedAttributes[0x0200] = WRITEBYTE | WRITEBIT;
  for (int k = 0; k < 9; ++k) {
    Reference(0x0200, RefKind::ByteWritten, 0x0300 + k);
    // The high digit of such a kind is the bit number, the low digit the access: a for read, b for
    // written.
    Reference(0x0200, 0x4b, 0x0400 + k);  // bit 4 written
  }
  const std::string nine = "$0300,$0301,$0302,$0303,$0304,$0305,$0306,$0307,$0308";
  std::string bitNine = nine;
  // Each item with its comma takes six characters and its second hex digit stands at index 2, so
  // $0300 becomes $0400, $0301 becomes $0401 and so on.
  for (std::size_t at = 2; at < bitNine.size(); at += 6) bitNine[at] = '4';
  EXPECT_EQ(List(ListMixedSizeDataByte, 0x0200),
            Join({{kDashes, ";      Mixed size data byte", ";", ";      used at bit array:"},
                  BitLines("read", {}),
                  BitLines("write", {{4, bitNine}}),
                  {";", ";      used at byte:", ";      read at  -", ";      write at " + nine,
                   kDashes, "", "0200 : 00     db $00              ; %00000000", ""}}));
}

// The call is kept out of the read list and gets a block of its own after the accesses.
TEST_F(DataByteSectionTest, CalledDataByteListsItsCallers) {
  state_.savedAttributes[0x0200] = READBYTE | JSRPROC;
  Reference(0x0200, RefKind::Jsr, 0x0110);
  Reference(0x0200, RefKind::ByteRead, 0x0120);
  EXPECT_EQ(List(ListDataByte, 0x0200),
            Lines({kDashes, ";      Data byte", ";", ";      read at  $0120", ";      write at -",
                   ";", ";      called from $0110(JXX)", kDashes, "",
                   "0200 : 00     db $00              ; %00000000", ""}));
}

TEST_F(DataByteSectionTest, BitReadOnBitThreeOnly) {
  state_.savedAttributes[0x0040] = READBIT | JMPTARGET;
  Reference(0x0040, 0x3a, 0x0150);
  Reference(0x0040, RefKind::Jmp, 0x0160);
  EXPECT_EQ(List(ListDataBitArray, 0x0040),
            Join({{kDashes, ";      Data bit array", ";"},
                  BitLines("read", {{3, "$0150"}}),
                  BitLines("write", {}),
                  {";", ";      jumped from $0160(JXX)", kDashes, "",
                   "0040 : ??     db ??               ;", ""}}));
}

// The kinds are mixed on purpose: $0300 and $0303 must meet again under bit 2, $0301 and $0304
// under bit 1, while the write from $0302 stays out of the read lines.
TEST_F(DataByteSectionTest, EachBitListsItsOwnSourcesInTheirOrder) {
  state_.savedAttributes[0x0042] = READBIT;
  Reference(0x0042, 0x2a, 0x0300);  // bit 2
  Reference(0x0042, 0x1a, 0x0301);  // bit 1
  Reference(0x0042, 0x2b, 0x0302);  // bit 2 written
  Reference(0x0042, 0x2a, 0x0303);
  Reference(0x0042, 0x1a, 0x0304);
  EXPECT_EQ(List(ListDataBitArray, 0x0042),
            Join({{kDashes, ";      Data bit array", ";"},
                  BitLines("read", {{1, "$0301,$0304"}, {2, "$0300,$0303"}}),
                  BitLines("write", {{2, "$0302"}}),
                  {kDashes, "", "0042 : ??     db ??               ;", ""}}));
}

// Continuation lines are indented by 18 blanks instead of 15, because "#7 " puts the first item
// three columns further right. The break lies inside the one entry for bit 7, so that the list
// still has eight entries.
TEST_F(DataByteSectionTest, BitWritersWrapAfterNine) {
  state_.savedAttributes[0x0040] = WRITEBIT;
  for (int k = 0; k < 10; ++k) Reference(0x0040, 0x7b, 0x0300 + k);
  EXPECT_EQ(
      List(ListDataBitArray, 0x0040),
      Join({{kDashes, ";      Data bit array", ";"},
            BitLines("read", {}),
            BitLines("write", {{7, "$0300,$0301,$0302,$0303,$0304,$0305,$0306,$0307,$0308,\r\n;" +
                                       std::string(18, ' ') + "$0309"}}),
            {kDashes, "", "0040 : ??     db ??               ;", ""}}));
}

TEST_F(DataByteSectionTest, MixedSizeDataByte) {
  state_.savedAttributes[0x0041] = READBYTE | WRITEBYTE | WRITEBIT;
  Reference(0x0041, RefKind::ByteRead, 0x0100);
  // One instruction address may change several bits; it is listed under each of them.
  Reference(0x0041, 0x0b, 0x0110);  // bit 0 changed
  Reference(0x0041, 0x5b, 0x0110);  // bit 5 changed
  Reference(0x0041, RefKind::ByteWritten, 0x0120);
  EXPECT_EQ(List(ListMixedSizeDataByte, 0x0041),
            Join({{kDashes, ";      Mixed size data byte", ";", ";      used at bit array:"},
                  BitLines("read", {}),
                  BitLines("write", {{0, "$0110"}, {5, "$0110"}}),
                  {";", ";      used at byte:", ";      read at  $0100", ";      write at $0120",
                   kDashes, "", "0041 : ??     db ??               ;", ""}}));
}

TEST_F(DataByteSectionTest, AccessListWithoutReferencesIsAnInternalError) {
  // The attribute says the byte is read, but no reference backs it, and all three writers must
  // report that instead of printing an empty list.
  state_.savedAttributes[0x0080] = READBYTE;
  for (auto writer : {ListDataByte, ListDataBitArray, ListMixedSizeDataByte}) {
    Restart();
    CollectReferences(listing(), 0x0080);
    // Set anew for each writer, since it is passed by reference.
    int address = 0x0080;
    ExpectVw6([&] { writer(listing(), address); });
  }
}

}  // namespace
}  // namespace mirva
