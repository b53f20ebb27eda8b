// Telling record files from raw images, and reading S-records and Intel HEX.
#include "common/instruction/record_file.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty `format` stands for a file that is not taken as a record file.
struct FormatCase {
  const char* name;
  std::string head;
  std::optional<RecordFormat> format;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class RecordFormatOfTest : public ::testing::TestWithParam<FormatCase> {};

// Only the form is examined here: type mark, at least 8 digits, hex digits up to the line end.
// Count, checksum and record type are left to ReadRecords.
TEST_P(RecordFormatOfTest, DecidesByTheFormOfTheFirstLine) {
  EXPECT_EQ(RecordFormatOf(GetParam().head), GetParam().format);
}

// The short Intel case has 7 digits after the colon, one below the minimum. The raw code with the
// colon needs an explicit length because it contains a zero byte, which would end a plain literal.
// The last case fills the head to exactly 600 characters without a line end, so the line may go on
// past it and is refused; the 11 characters of ":00000001FF" are a whole file and need no line
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFormatOfTest,
    ::testing::Values(
        FormatCase{"SRecordWithCrLf", "S00600004844521B\r\nS9", RecordFormat::SRecords},
        FormatCase{"IntelWithLf", ":02001000A1A2AB\n:00", RecordFormat::IntelHex},
        FormatCase{"OnlyLineWithoutLineEnd", ":00000001FF", RecordFormat::IntelHex},
        FormatCase{"LowerCaseTypeMark", "s10501001122c6", std::nullopt},
        FormatCase{"LowerCaseHexDigits", "S10501001122c6", RecordFormat::SRecords},
        // A bad first record still makes a record file; reading it reports the fault.
        FormatCase{"BadChecksumStillARecord", "S10501001122C7\n", RecordFormat::SRecords},
        FormatCase{"UndefinedTypeStillARecord", "S40501001122C6\n", RecordFormat::SRecords},
        FormatCase{"TooShortForAnyRecord", ":0000001\n", std::nullopt},
        FormatCase{"RawCodeStartingWithColon", std::string("\x3a\x80\x9d\x81\x00", 5), std::nullopt},
        FormatCase{"RawCodeStartingWithS", "S1234567\x81\n", std::nullopt},
        FormatCase{"EmptyFile", "", std::nullopt},
        FormatCase{"LineLongerThanTheHead", ":" + std::string(kRecordFileHeadLength - 1, '0'),
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// RecordData has no operator==, so its members are compared one by one. The ASSERT on the size
// keeps the loop inside both vectors, but it leaves only this helper; the calling test goes on.
void ExpectData(const RecordContents& contents, const std::vector<RecordData>& expected) {
  EXPECT_FALSE(contents.failure.has_value());
  ASSERT_EQ(contents.data.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(contents.data[i].address, expected[i].address) << i;
    EXPECT_EQ(contents.data[i].bytes, expected[i].bytes) << i;
  }
}

// Each address length moves the start of the data. In S205012345335E the count 05 covers three
// address bytes, one data byte and the checksum. The checksum complements the sum of the rest: for
// S10501001122C6, 05 + 01 + 00 + 11 + 22 = 39 and FF - 39 = C6.
TEST(ReadRecords, SRecordsOfAllAddressLengthsAlsoAfterATermination) {
  const RecordContents contents = ReadRecords(RecordFormat::SRecords, {
      "S00600004844521B",     // header "HDR"
      "S10501001122C6",       // $0100: 11 22
      "",                     // an empty line is skipped
      "S205012345335E",       // $012345: 33
      "S3070123456744558F",   // $01234567: 44 55
      "S5030003F9",           // three data records
      "S9030100FB",           // start $0100, the end
      "S107020001020304EC",   // $0200: 01 02 03 04, from a second file
  });
  ExpectData(contents, {{0x0100, {0x11, 0x22}},
                        {0x012345, {0x33}},
                        {0x01234567, {0x44, 0x55}},
                        {0x0200, {0x01, 0x02, 0x03, 0x04}}});
  // The flag is set anew by each record read without a fault, so the S1 after the S9 turns it back
  // to false.
  EXPECT_FALSE(contents.endsWithEndRecord);  // the second file lacks its S9
}

// A new base replaces the old one and is not added to it: $0001 << 16 plus $10 gives $10010, then
// $1234 << 4 plus 5 gives $12345. The start address record changes neither base nor data.
TEST(ReadRecords, IntelHexWithLinearAndSegmentBases) {
  const RecordContents contents = ReadRecords(RecordFormat::IntelHex, {
      ":020000040001F9",      // linear base $10000
      ":02001000A1A2AB",      // offset $10: A1 A2
      ":020000021234B6",      // segment base $1234 * 16
      ":01000500B149",        // offset 5: B1
      ":0400000500000100F6",  // start address
      ":00000001FF",          // end of file
  });
  ExpectData(contents, {{0x10010, {0xA1, 0xA2}}, {0x12345, {0xB1}}});
  EXPECT_TRUE(contents.endsWithEndRecord);
}

// An empty line is skipped before the flag is touched, so one after the S9 does not make the file
// incomplete. A count record after the data does not end it either, and without any record the
// flag keeps its initial false.
TEST(ReadRecords, TheLastRecordTellsWhetherTheFileIsComplete) {
  struct Case {
    RecordFormat format;
    std::vector<std::string> lines;
    bool ends;
  };
  const Case cases[] = {
      {RecordFormat::SRecords, {"S10501001122C6", "S9030100FB", ""}, true},
      {RecordFormat::SRecords, {"S10501001122C6", "S804000100FA"}, true},
      {RecordFormat::SRecords, {"S10501001122C6", "S70500000100F9"}, true},
      {RecordFormat::SRecords, {"S10501001122C6"}, false},
      {RecordFormat::SRecords, {"S10501001122C6", "S5030001FB"}, false},
      {RecordFormat::SRecords, {"S9030100FB", "S10501001122C6"}, false},
      {RecordFormat::IntelHex, {":01000500B149", ":00000001FF"}, true},
      {RecordFormat::IntelHex, {":01000500B149"}, false},
      {RecordFormat::IntelHex, {}, false},
  };
  for (const Case& c : cases) {
    // back() on an empty vector is undefined, and one case has no lines.
    SCOPED_TRACE(c.lines.empty() ? "" : c.lines.back());
    const RecordContents contents = ReadRecords(c.format, c.lines);
    EXPECT_FALSE(contents.failure.has_value());
    EXPECT_EQ(contents.endsWithEndRecord, c.ends);
  }
}

struct FaultCase {
  const char* name;
  RecordFormat format;
  std::vector<std::string> lines;
  std::size_t line;
  RecordFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class RecordFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RecordFaultTest, NamesTheLineAndTheFault) {
  const FaultCase& c = GetParam();
  const RecordContents contents = ReadRecords(c.format, c.lines);
  // Must be an ASSERT: the next lines dereference the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(contents.failure.has_value());
  EXPECT_EQ(contents.failure->line, c.line);
  EXPECT_EQ(contents.failure->fault, c.fault);
}

constexpr RecordFormat S = RecordFormat::SRecords;
constexpr RecordFormat I = RecordFormat::IntelHex;
constexpr RecordFault kSyntax = RecordFault::Syntax;
constexpr RecordFault kChecksum = RecordFault::Checksum;
constexpr RecordFault kLength = RecordFault::Length;

// Several lines carry a correct checksum so that only the intended check can reject them. S10201FC
// has a matching count, but two address bytes need at least four bytes in all and it has three.
// The Intel base record of three bytes agrees with its own count, yet type 04 demands two. Hex
// digits are tested before the length, so the "G" gives Syntax, while an odd number of valid
// digits gives Length. A line with a single blank is not empty and lacks a type mark, so it is a
// fault, not skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFaultTest,
    ::testing::Values(
        FaultCase{"SChecksum", S, {"S00600004844521B", "", "S10501001122C7"}, 3, kChecksum},
        FaultCase{"STruncatedInAByte", S, {"S10501001122C"}, 1, kLength},
        FaultCase{"STruncatedAtAByte", S, {"S00600004844521B", "S105010011"}, 2, kLength},
        FaultCase{"SCountLongerThanTheLine", S, {"S10601001122C6"}, 1, kLength},
        FaultCase{"SCountBelowTheAddress", S, {"S10201FC"}, 1, kLength},
        FaultCase{"SUndefinedType", S, {"S40501001122C6"}, 1, kSyntax},
        FaultCase{"SNoHexDigit", S, {"S10501001122C6", "S1050100112GC6"}, 2, kSyntax},
        FaultCase{"IntelLineInSFile", S, {"S10501001122C6", ":00000001FF"}, 2, kSyntax},
        FaultCase{"BlankLine", S, {" "}, 1, kSyntax},
        FaultCase{"IntelChecksum", I, {":02001000A1A2AC"}, 1, kChecksum},
        FaultCase{"IntelTruncated", I, {":020000040001F9", ":02001000A1"}, 2, kLength},
        FaultCase{"IntelTooShort", I, {":00"}, 1, kLength},
        FaultCase{"IntelBaseOfThreeBytes", I, {":03000004000000F9"}, 1, kLength},
        FaultCase{"IntelUnknownType", I, {":00000006FA"}, 1, kSyntax},
        FaultCase{"SLineInIntelFile", I, {"S9030100FB"}, 1, kSyntax}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace common
