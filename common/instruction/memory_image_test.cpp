// The binary loaders of both programs and reading the image.
#include "common/instruction/memory_image.h"

#include "common/host/program_end.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace common {
namespace {

using testing_support::ScratchDirectory;
using testing_support::WriteBytes;

// Byte i is i * 7 + 1 modulo 256: 1, 8, 15 and so on. As 7 is odd, 256 successive bytes all
// differ, so a copy that is shifted by a few addresses does not compare equal. The first byte is
// 1, neither 'S' nor ':', so such a file is loaded as a raw image.
std::vector<std::uint8_t> Counting(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

// What one load left behind besides the image. A test that expects success checks for -1, one that
// expects a failure for the code that ProgramEnd carried.
struct LoadOutcome {
  int exitCode = -1;  // -1: the load did not end the program
  std::string transcript;
};

using Loader = std::function<void(Console&, MemoryImage&)>;

// Runs the loader against a console of its own, so the transcript holds the output of this load
// alone. ProgramEnd is turned into an exit code here; any other exception passes through and fails
// the test.
LoadOutcome Load(MemoryImage& image, const Loader& loader) {
  auto console = VirtualConsole::Create(25);
  LoadOutcome outcome;
  try {
    loader(*console, image);
  } catch (const ProgramEnd& end) {
    outcome.exitCode = end.exitCode;
  }
  // Read after the try block, so that the messages written before a ProgramEnd are kept as well.
  outcome.transcript = console->Transcript();
  return outcome;
}

// Binds the arguments now and leaves the console and the image to Load. The capture is by value
// because the loader outlives this call: the parameter tables below store it and run it much
// later, when a reference to `name` would dangle.
Loader Mirva(const std::string& name, int org, int maxAddr) {
  return [=](Console& console, MemoryImage& image) {
    LoadBinaryMirva(console, image, name, org, maxAddr);
  };
}

// The counterpart of Mirva without maxAddr, as this loader's space is fixed at $8000 bytes. It
// captures by value for the same reason.
Loader Pexo(const std::string& name, int org) {
  return [=](Console& console, MemoryImage& image) { LoadBinaryPexo(console, image, name, org); };
}

// The largest raw file that fits: 8192 = $2000 bytes from 0 end exactly at maxAddr, $1FFF. One
// byte more or an Org of 1 fails, as the OutOfRange cases show.
TEST(LoadBinaryMirvaTest, AFileOfTheWholeSpaceLoadsAtOrgZero) {
  ScratchDirectory scratch;
  const std::vector<std::uint8_t> bytes = Counting(8192);
  WriteBytes("TEST.BIN", bytes);
  MemoryImage image;
  const LoadOutcome outcome = Load(image, Mirva("TEST.BIN", 0, 0x1FFF));
  EXPECT_EQ(outcome.exitCode, -1);
  EXPECT_EQ(outcome.transcript, "");
  // The image has maxAddr + 2 bytes, for the addresses 0 to maxAddr + 1: $1FFF + 2 = $2001. The
  // extra byte at $2000 lies outside the space that a file may fill and stays zero.
  ASSERT_EQ(image.bytes.size(), 0x2001u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.bytes.begin()));
  EXPECT_EQ(image.bytes[0x2000], 0);
  EXPECT_EQ(image.fileLength, 8192u);
}

// Checks each address, so a byte written before Org or behind the file's end shows up along with
// its address.
TEST(LoadBinaryMirvaTest, TheBytesLandFromOrgOnAndTheRestStaysZero) {
  ScratchDirectory scratch;
  WriteBytes("TEST.BIN", {0x11, 0x22, 0x33});
  MemoryImage image;
  // Longer than the new image ($300 against $201 bytes) and not zero, so both a vector that is not
  // cut to size and old bytes that are not cleared would be noticed.
  image.bytes.assign(0x300, 0xEE);  // a former image is replaced
  EXPECT_EQ(Load(image, Mirva("TEST.BIN", 0x100, 0x1FF)).exitCode, -1);
  ASSERT_EQ(image.bytes.size(), 0x201u);
  for (int address = 0; address <= 0x200; ++address) {
    const std::uint8_t expected = address == 0x100 ? 0x11 : address == 0x101 ? 0x22
                                  : address == 0x102 ? 0x33 : 0;
    EXPECT_EQ(image.bytes[address], expected) << address;
  }
  EXPECT_EQ(image.fileLength, 3u);
}

// An empty file is no error while Org lies inside the space. The image still gets its full size,
// $FF + 2 = $101 zero bytes, so later reads find the same layout as after any other load.
TEST(LoadBinaryMirvaTest, AnEmptyFileLoadsNothing) {
  ScratchDirectory scratch;
  WriteBytes("LEER.BIN", {});
  MemoryImage image;
  EXPECT_EQ(Load(image, Mirva("LEER.BIN", 0x10, 0xFF)).exitCode, -1);
  EXPECT_EQ(image.fileLength, 0u);
  EXPECT_EQ(image.bytes, std::vector<std::uint8_t>(0x101, 0));
}

// The upper limit for PEXO: $101 + 32511 = 257 + 32511 = 32768 = $8000, so the last byte lands on
// $7FFF. With one byte more the load fails, see PexoOneByteTooLong.
TEST(LoadBinaryPexoTest, AFileUpToTheTopLoadsAtTheDefaultOrg) {
  ScratchDirectory scratch;
  const std::vector<std::uint8_t> bytes = Counting(32511);
  WriteBytes("TEST.BIN", bytes);
  MemoryImage image;
  const LoadOutcome outcome = Load(image, Pexo("TEST.BIN", 0x101));
  EXPECT_EQ(outcome.exitCode, -1);
  EXPECT_EQ(outcome.transcript, "");
  // Unlike the MIRVA image this one has no extra byte behind the last valid address.
  ASSERT_EQ(image.bytes.size(), 0x8000u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.bytes.begin() + 0x101));
  EXPECT_EQ(image.bytes[0x100], 0);
  EXPECT_EQ(image.bytes[0x7FFF], bytes.back());
  EXPECT_EQ(image.fileLength, 32511u);
}

// One load that must end the program. `fileName` is the file the test writes and `loader` has its
// own copy of the name it opens; the two must agree, or the case ends with the message for a
// missing file instead of its own. `name` becomes part of the test's name, so it may hold letters
// and digits but no blanks or dots.
struct LoadFailure {
  const char* name;
  std::string fileName;
  std::string contents;
  Loader loader;
  std::string transcript;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, it
// would dump the raw bytes of the struct.
void PrintTo(const LoadFailure& c, std::ostream* out) { *out << c.name; }

// A raw image of `length` counting bytes, named TEST.BIN.
LoadFailure RawFailure(const char* name, std::size_t length, Loader loader, std::string transcript) {
  // The string is built from iterators and not from a C string, since the counting bytes include
  // zeros that would cut it short.
  const std::vector<std::uint8_t> bytes = Counting(length);
  return {name, "TEST.BIN", std::string(bytes.begin(), bytes.end()), std::move(loader),
          std::move(transcript)};
}

// Instantiated twice below: OutOfRange for raw images that do not fit and BadRecords for record
// files.
class LoadFailureTest : public ::testing::TestWithParam<LoadFailure> {};

// Compares the whole transcript, including the line breaks that the console's wrapping puts in. A
// change to a message's wording can therefore move the breaks in every line after it.
TEST_P(LoadFailureTest, EndsTheProgramWithTheMessage) {
  const LoadFailure& c = GetParam();
  ScratchDirectory scratch;
  testing_support::WriteFile(c.fileName, c.contents);
  MemoryImage image;
  const LoadOutcome outcome = Load(image, c.loader);
  EXPECT_EQ(outcome.transcript, c.transcript);
  // Also tells a load that went through, which would leave -1, from one that ended the program.
  EXPECT_EQ(outcome.exitCode, 255);
}

// A line that fills all 80 columns (the fourth of the first message) moves
// the cursor to the next line at once.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, LoadFailureTest,
    ::testing::Values(
        RawFailure("MirvaOrgOne", 8192, Mirva("TEST.BIN", 1, 0x1FFF),
                   "\n"
                   "Es wurde versucht den Inhalt der Datei TEST.BIN in den Speicher ab Adresse $1 \n"
                   "bis $2000 zu laden. Dieser Bereich liegt ausserhalb des gueltigen Adressraums \n"
                   "der an Adresse $0 beginnt und bis Adresse $1FFF reicht. Bitte die Groesse der \n"
                   "Datei (8192), deren Offset im Speicher (Org=$1) und die Groesse des Adressraums \n"
                   "(MaxAddr) ueberpruefen. \n"),
        RawFailure("MirvaLongerThanTheSpace", 0x101, Mirva("TEST.BIN", 0, 0xFF),
                   "\n"
                   "Es wurde versucht den Inhalt der Datei TEST.BIN in den Speicher ab Adresse $0 \n"
                   "bis $100 zu laden. Dieser Bereich liegt ausserhalb des gueltigen Adressraums \n"
                   "der an Adresse $0 beginnt und bis Adresse $FF reicht. Bitte die Groesse der \n"
                   "Datei (257), deren Offset im Speicher (Org=$0) und die Groesse des Adressraums \n"
                   "(MaxAddr) ueberpruefen. \n"),
        RawFailure("MirvaOrgBelowZero", 1, Mirva("TEST.BIN", -1, 0x1FFF),
                   "\n"
                   "Es wurde versucht den Inhalt der Datei TEST.BIN in den Speicher ab Adresse \n"
                   "$FFFFFFFF bis $FFFFFFFF zu laden. Dieser Bereich liegt ausserhalb des gueltigen \n"
                   "Adressraums der an Adresse $0 beginnt und bis Adresse $1FFF reicht. Bitte die \n"
                   "Groesse der Datei (1), deren Offset im Speicher (Org=$FFFFFFFF) und die Groesse \n"
                   "des Adressraums (MaxAddr) ueberpruefen. \n"),
        RawFailure("PexoOneByteTooLong", 32512, Pexo("TEST.BIN", 0x101),
                   "\n"
                   "Es wurde versucht den Inhalt der Datei TEST.BIN in den Speicher ab Adresse $101 \n"
                   "bis $8000 zu laden. Dieser Bereich liegt ausserhalb des gueltigen Adressraums \n"
                   "der an Adresse $0 beginnt und bis Adresse $7fff reicht. Bitte die Groesse der \n"
                   "Datei (32512) und deren Offset im Speicher (Org=$101) ueberpruefen. \n"),
        RawFailure("PexoOrgBelowZero", 1, Pexo("TEST.BIN", -1),
                   "\n"
                   "Es wurde versucht den Inhalt der Datei TEST.BIN in den Speicher ab Adresse \n"
                   "$FFFFFFFF bis $FFFFFFFF zu laden. Dieser Bereich liegt ausserhalb des gueltigen \n"
                   "Adressraums der an Adresse $0 beginnt und bis Adresse $7fff reicht. Bitte die \n"
                   "Groesse der Datei (1) und deren Offset im Speicher (Org=$FFFFFFFF) \n"
                   "ueberpruefen. \n"),
        RawFailure("PexoEmptyFileAboveTheTop", 0, Pexo("TEST.BIN", 0x8000),
                   "\n"
                   "Es wurde versucht den Inhalt der Datei TEST.BIN in den Speicher ab Adresse \n"
                   "$8000 bis $7FFF zu laden. Dieser Bereich liegt ausserhalb des gueltigen \n"
                   "Adressraums der an Adresse $0 beginnt und bis Adresse $7fff reicht. Bitte die \n"
                   "Groesse der Datei (0) und deren Offset im Speicher (Org=$8000) ueberpruefen. \n")),
    [](const auto& info) { return std::string(info.param.name); });

// The same cases for both programs' loaders.
class BothLoadersTest : public ::testing::TestWithParam<bool> {
 protected:
  // True stands for MIRVA with the space 0 to $7FF, false for PEXO with 0 to $7FFF. The two Orgs
  // differ, $100 and $101, so tests that depend on Org or on the image's size must choose the
  // expected value by GetParam().
  Loader LoaderFor(const std::string& name) const {
    return GetParam() ? Mirva(name, 0x100, 0x7FF) : Pexo(name, 0x101);
  }
};

// Both names must give the same message, so a check that the path merely exists would not do:
// ORDNER.BIN exists but is a directory.
TEST_P(BothLoadersTest, AMissingFileOrADirectoryOfThatNameIsNotFound) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("ORDNER.BIN");
  for (const std::string name : {"FEHLT.BIN", "ORDNER.BIN"}) {
    MemoryImage image;
    const LoadOutcome outcome = Load(image, LoaderFor(name));
    EXPECT_EQ(outcome.transcript, "\nIch konnte die Datei " + name + " nicht finden! \n");
    EXPECT_EQ(outcome.exitCode, 255);
  }
}

// A leading dot marks a file as hidden on Unix-like systems; the name is taken like any other.
TEST_P(BothLoadersTest, AHiddenFileIsFound) {
  ScratchDirectory scratch;
  WriteBytes(".versteckt.bin", {0x42});
  MemoryImage image;
  EXPECT_EQ(Load(image, LoaderFor(".versteckt.bin")).exitCode, -1);
  EXPECT_EQ(image.fileLength, 1u);
}

// Two data records with a gap between them, behind a header and before the
// count and the termination.
const char* const kRecordsWithGap =
    "S00600004844521B\r\n"
    "S107020001020304EC\r\n"  // $0200: 01 02 03 04
    "S10502080506E5\r\n"      // $0208: 05 06
    "S5030002FA\r\n"
    "S9030200FA\r\n";

// The range runs from the lowest to the highest address given, $200 to $209, which makes 10 bytes
// although the records hold only 6. The 4 missing ones, $204 to $207, are zero in the image and
// are reported as one gap with both ends included. The header, count and termination records add
// no bytes.
TEST_P(BothLoadersTest, PlacesTheDataAtTheirAddressesWhateverTheOrg) {
  ScratchDirectory scratch;
  testing_support::WriteFile("TEST.S19", kRecordsWithGap);
  MemoryImage image;
  const LoadOutcome outcome = Load(image, LoaderFor("TEST.S19"));
  EXPECT_EQ(outcome.exitCode, -1);
  EXPECT_EQ(outcome.transcript, "");
  ASSERT_EQ(image.bytes.size(), GetParam() ? 0x801u : 0x8000u);
  // Compared as a whole image, so a byte that also landed at Org ($100 or $101) would fail the
  // test.
  std::vector<std::uint8_t> expected(image.bytes.size(), 0);
  for (int i = 0; i < 4; ++i) expected[0x200 + i] = static_cast<std::uint8_t>(i + 1);
  expected[0x208] = 5;
  expected[0x209] = 6;
  EXPECT_EQ(image.bytes, expected);
  EXPECT_EQ(image.start, 0x200);
  EXPECT_EQ(image.fileLength, 10u);
  ASSERT_EQ(image.gaps.size(), 1u);
  EXPECT_EQ(image.gaps[0].first, 0x204);
  EXPECT_EQ(image.gaps[0].last, 0x207);
}

// The file holds an extended address record and the end record but no data. With no lowest address
// to take, start is 0 and not Org.
TEST_P(BothLoadersTest, AFileWithoutDataLoadsAnEmptyRangeAtZero) {
  ScratchDirectory scratch;
  testing_support::WriteFile("LEER.HEX", ":020000040000FA\n:00000001FF\n");
  MemoryImage image;
  EXPECT_EQ(Load(image, LoaderFor("LEER.HEX")).exitCode, -1);
  EXPECT_EQ(image.start, 0);
  EXPECT_EQ(image.fileLength, 0u);
  EXPECT_TRUE(image.gaps.empty());
}

// A data record of length zero gives no byte and no address, wherever it
// says it lies (a fuzz finding: it was placed before it was looked at).
TEST_P(BothLoadersTest, DataRecordsOfLengthZeroGiveNoAddress) {
  // NULL.HEX has a single data record of length 0 at $0204 and loads as an empty range at 0. In
  // MIT.HEX the empty records lie at $FFFF and $0700, around two real bytes at $0100. Counting
  // $FFFF would push the range beyond both programs' spaces and end the load; counting $0700 would
  // stretch the range and leave a gap.
  ScratchDirectory scratch;
  testing_support::WriteFile("NULL.HEX", ":00020400FA\n");
  testing_support::WriteFile("MIT.HEX", ":00FFFF0002\n:02010000AABB98\n:00070000F9\n:00000001FF\n");
  MemoryImage empty;
  EXPECT_EQ(Load(empty, LoaderFor("NULL.HEX")).exitCode, -1);
  EXPECT_EQ(empty.start, 0);
  EXPECT_EQ(empty.fileLength, 0u);
  MemoryImage image;
  EXPECT_EQ(Load(image, LoaderFor("MIT.HEX")).exitCode, -1);
  EXPECT_EQ(image.start, 0x100);
  EXPECT_EQ(image.fileLength, 2u);
  EXPECT_EQ(image.bytes[0x100], 0xAA);
  EXPECT_EQ(image.bytes[0x101], 0xBB);
  EXPECT_TRUE(image.gaps.empty());
}

// The line begins like an S1 record, but the byte $81 is no hex digit. The file is therefore
// copied to Org as it is, with its line feed: 8 characters, $81 and the line feed make 10 bytes,
// and $81 lies at Org + 8.
TEST_P(BothLoadersTest, AFileThatOnlyStartsLikeARecordIsARawImage) {
  ScratchDirectory scratch;
  testing_support::WriteFile("TEST.BIN", "S1234567\x81\n");
  MemoryImage image;
  EXPECT_EQ(Load(image, LoaderFor("TEST.BIN")).exitCode, -1);
  EXPECT_EQ(image.start, GetParam() ? 0x100 : 0x101);
  EXPECT_EQ(image.fileLength, 10u);
  EXPECT_EQ(image.bytes[image.start + 8], 0x81);
  EXPECT_TRUE(image.gaps.empty());
}

// The names make a failing test show which program's loader it ran.
INSTANTIATE_TEST_SUITE_P(BothPrograms, BothLoadersTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mirva" : "Pexo"; });

INSTANTIATE_TEST_SUITE_P(
    BadRecords, LoadFailureTest,
    ::testing::Values(
        LoadFailure{"Checksum", "TEST.S19", "S00600004844521B\nS10501001122C7\n",
                    Mirva("TEST.S19", 0, 0x7FF),
                    "\n"
                    "Fehler in Zeile 2 der Datei TEST.S19: Die Pruefsumme des Datensatzes stimmt \n"
                    "nicht. \n"},
        LoadFailure{"TruncatedLine", "TEST.HEX", ":02001000A1A2AB\r\n:02001000A1\r\n",
                    Pexo("TEST.HEX", 0x101),
                    "\n"
                    "Fehler in Zeile 2 der Datei TEST.HEX: Die Laenge des Datensatzes stimmt nicht. \n"},
        LoadFailure{"NoSRecord", "TEST.S19", "S10501001122C6\n\n:00000001FF\n",
                    Mirva("TEST.S19", 0, 0x7FF),
                    "\n"
                    "Fehler in Zeile 3 der Datei TEST.S19: Die Zeile ist kein gueltiger S-Record. \n"},
        LoadFailure{"NoIntelRecord", "TEST.HEX", ":02001000A1A2AB\nS9030100FB\n",
                    Mirva("TEST.HEX", 0, 0x7FF),
                    "\n"
                    "Fehler in Zeile 2 der Datei TEST.HEX: Die Zeile ist kein gueltiger \n"
                    "Intel-HEX-Datensatz. \n"},
        // The loaded range takes the place of Org and the file's length.
        LoadFailure{"MirvaBeyondMaxAddr", "TEST.S19", "S10501001122C6\nS10507FFAABB8F\n",
                    Mirva("TEST.S19", 0, 0x7FF),
                    "\n"
                    "Es wurde versucht den Inhalt der Datei TEST.S19 in den Speicher ab Adresse $100 \n"
                    "bis $800 zu laden. Dieser Bereich liegt ausserhalb des gueltigen Adressraums \n"
                    "der an Adresse $0 beginnt und bis Adresse $7FF reicht. Bitte die Groesse der \n"
                    "Datei (1793), deren Offset im Speicher (Org=$100) und die Groesse des \n"
                    "Adressraums (MaxAddr) ueberpruefen. \n"},
        LoadFailure{"PexoBeyondItsSpace", "TEST.S19", "S10501001122C6\nS1057FFFAABB17\n",
                    Pexo("TEST.S19", 0x101),
                    "\n"
                    "Es wurde versucht den Inhalt der Datei TEST.S19 in den Speicher ab Adresse $100 \n"
                    "bis $8000 zu laden. Dieser Bereich liegt ausserhalb des gueltigen Adressraums \n"
                    "der an Adresse $0 beginnt und bis Adresse $7fff reicht. Bitte die Groesse der \n"
                    "Datei (32513) und deren Offset im Speicher (Org=$100) ueberpruefen. \n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Address 2 is the first one behind a two-byte image, and -1 must be caught before the conversion
// to an unsigned index.
TEST(ImageByteTest, ReadsZeroOutsideTheImage) {
  MemoryImage image;
  image.bytes = {0x10, 0x20};
  EXPECT_EQ(ImageByte(image, 0), 0x10);
  EXPECT_EQ(ImageByte(image, 1), 0x20);
  EXPECT_EQ(ImageByte(image, 2), 0);
  EXPECT_EQ(ImageByte(image, -1), 0);
}

}  // namespace
}  // namespace common
