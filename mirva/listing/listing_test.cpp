// The listing step: header, time stamp, the walk with its dispatch, the
// closing block and message, the break and the failure to write.

#include "mirva/listing/listing.h"

#include "common/host/clock.h"
#include "common/host/program_end.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"
#include "mirva/listing/listing_test_fixture.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace mirva {
namespace {

using testing::FileText;
using testing::kDashes;
using testing::kFrame;
using testing::ListingFixture;

// Pads the text to 67 columns, so that 8 leading characters, these 67 and the closing == make the
// 77 of kFrame. The text must not be longer than 67, as the unsigned subtraction would wrap to a
// huge count.
std::string Box(const std::string& text) {
  return "; ==    " + text + std::string(67 - text.size(), ' ') + "==";
}

// Fits the fixture's clock and input name. The clock's 30 hundredths lie below the half second, so
// 13:05:09 stands as it is.
std::vector<std::string> HeaderBox() {
  return {"",
          kFrame,
          Box("Project      : Listing of DEMO.BIN"),
          Box("Made on      : 12-21-1999 at 13:05:09"),
          Box("Assembler    : AS05.EXE (as05_111.zip) von Kingswood Software"),
          Box("Disassembler : MIRVA.EXE"),
          kFrame,
          ""};
}

std::vector<std::string> EmptyErrorList() {
  return {"; Dieses Textfile wurde automatisch mit dem Disassembler MIRVA.EXE aus der",
          "; Datei DEMO.BIN generiert.",
          "",
          kFrame,
          ";      FEHLERLISTE",
          kFrame,
          "",
          "; beim Disassemblieren sind keine Fehler oder Warnungen aufgetreten",
          ""};
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

TEST(MadeOnText, RoundsToTheNearestSecondAndCarriesIntoTheDate) {
  struct Case {
    common::LocalTime time;
    const char* text;
  };
  // The hundredths decide: 49 is dropped, 50 adds a second. That second can carry through minute,
  // hour, day, month and year, as 23:59:59.50 on 12-31-1999 becomes 01-01-2000. The February rows
  // cover the leap years: 2000 is divisible by 400 and has a 29th, 1900 only by 100 and has none.
  const Case cases[] = {
      {{1999, 12, 21, 13, 5, 9, 49}, "12-21-1999 at 13:05:09"},
      {{1999, 12, 21, 13, 5, 9, 50}, "12-21-1999 at 13:05:10"},
      {{1999, 12, 21, 13, 59, 59, 99}, "12-21-1999 at 14:00:00"},
      {{2024, 3, 7, 0, 0, 0, 0}, "03-07-2024 at 00:00:00"},
      {{1999, 12, 31, 23, 59, 59, 50}, "01-01-2000 at 00:00:00"},
      {{1999, 12, 31, 23, 59, 59, 49}, "12-31-1999 at 23:59:59"},
      {{2000, 2, 28, 23, 59, 59, 75}, "02-29-2000 at 00:00:00"},
      {{1999, 2, 28, 23, 59, 59, 75}, "03-01-1999 at 00:00:00"},
      {{1900, 2, 28, 23, 59, 59, 75}, "03-01-1900 at 00:00:00"},
      {{2001, 4, 30, 23, 59, 59, 60}, "05-01-2001 at 00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(MadeOnText(c.time), c.text);
}

TEST(WriteListingHeader, WithoutErrorAndWarnings) {
  ListingFixture f;
  // Neither the directory nor the lower case may reach the file: the expected box still names
  // DEMO.BIN.
  f.state.settings.inputFile = "C:\\WORK\\demo.bin";
  f.Open();
  WriteListingHeader(f.listing(), f.madeOn);
  EXPECT_EQ(f.Close(), FileText(Joined({HeaderBox(), EmptyErrorList(),
                                        {kFrame, ";      AUSGABELISTING", kFrame, "",
                                         "              org $0", ""}})));
}

TEST(WriteListingHeader, ErrorBannerAndAsmDirectives) {
  ListingFixture f;
  f.state.settings.listing = ListingKind::Asm;
  f.Open();
  // Open() builds the options from the settings, so the cut is set on the listing afterwards, but
  // before the header is written.
  f.listing().options.cut = true;
  WriteListingHeader(f.listing(), f.madeOn);
  const std::string stars = "; " + std::string(75, '*');
  // Stands between the header box and the error list. The stack sizes 300 and 1000 are part of the
  // compared text, so a change of either in the output shows up here.
  const std::vector<std::string> banner = {
      stars,
      ";  DIESES LISTING WURDE TROTZ AUFTRETEN EINES FEHLERS GENERIERT",
      stars,
      "",
      ";  BITTE VERSUCHEN SIE DEN FEHLERGRUND ANHAND DIESES LISTINGS ZU FINDEN,",
      ";  ZU BESEITIGEN UND DANN DEN DISASSEMBLER NEU ZU STARTEN",
      "",
      ";  Z.Z. KOENNEN IN FOLGENDEN FAELLEN FEHLER AUFTRETEN:",
      "",
      ";  (A) der Disassembler hat Daten als ungueltigen Code ausgefuehrt",
      ";      in diesem Fall muss der Bereich mit Exclude von der Analyse",
      ";      ausgeschlossen werden",
      ";  (B) der Adress-Stack ist voll (aktuelle Groesse: 300 Eintraege)",
      ";      in diesem Fall kann ich leider auch nicht helfen",
      ";  (C) der Warn-Stack ist voll (aktuelle Groesse: 1000 Eintraege)",
      ";      sehr viele Warnungen bedeuten meistens, das irgendetwas nicht",
      ";      stimmt; z.B. dass sich an sehr vielen Stellen Code- und Datenbereich",
      ";      ueberlappen",
      ";      dieser Fehler kann auch auftreten, wenn ein sehr grosses Programm",
      ";      exzessiven Gebrauch von der Zeiger-Adressierung mittles Index-",
      ";      Register macht",
      "",
      stars,
      ""};
  // With the Asm kind the org line moves three columns left, from 14 blanks to 11, and a noopt
  // line follows it.
  EXPECT_EQ(f.Close(),
            FileText(Joined({HeaderBox(), banner, EmptyErrorList(),
                             {kFrame, ";      AUSGABELISTING", kFrame, "",
                              "           org $0", "           noopt", ""}})));
}

// MaxAddr 1 and nothing loaded: both bytes are one unexplored table.
struct TinyListing : ListingFixture {
  TinyListing() : ListingFixture(1) {
    // The saved attribute words are set, not the working ones, because the sections are chosen
    // from the saved ones.
    for (int a = 0; a <= 1; ++a) state.savedAttributes[a] = EXCLUDE;
  }
  static std::vector<std::string> Head() {
    return Joined({HeaderBox(), EmptyErrorList(),
                   {kFrame, ";      AUSGABELISTING", kFrame, "", "              org $0", ""}});
  }
  static std::vector<std::string> Section() {
    return {kDashes,
            ";      Unexplored byte table (maybe addressed by Index Register)",
            ";      Length: 2 byte",
            kDashes,
            "",
            "0000 :        db ??,??",
            ""};
  }
};

TEST(GenerateListing, WholeFileClosingBlockAndMessage) {
  TinyListing f;
  // Leaves a progress text on row 1 with the cursor back at its start, so that the check of row 1
  // below shows that the listing step blanks it.
  f.console->Write("generating read/write section for routine $0000");
  f.console->MoveCursor(1, 1);
  GenerateListing(f.state, f.madeOn, OptionsAsSet(f.state.settings));
  EXPECT_EQ(f.Written(),
            FileText(Joined({TinyListing::Head(), TinyListing::Section(),
                             {kDashes, ";      End of address room", kDashes, ""}})));
  EXPECT_EQ(f.console->RowText(1), std::string(80, ' '));
  const std::string message = "Das Ausgabelisting wurde in die Datei OUT.LST gespeichert.";
  EXPECT_EQ(f.console->RowText(2), message + std::string(80 - message.size(), ' '));
  EXPECT_EQ(f.console->CursorRow(), 3);
}

TEST(GenerateListing, EscapeEndsTheRunAndKeepsTheListingOfTheLastRun) {
  TinyListing f;
  // An older listing that has to survive: a run writing straight into OUT.LST would have destroyed
  // it by the time of the break.
  testing_support::WriteFile("OUT.LST", "last run\r\n");
  f.state.names.Set(1, "Second");  // a named address starts a section of its own
  // The x ahead of the Escape must neither end the run nor keep the Escape from being seen.
  f.console->QueueKeys({common::CharKey('x'), common::CharKey(common::kKeyEscape)});
  try {
    GenerateListing(f.state, f.madeOn, OptionsAsSet(f.state.settings));
    FAIL() << "no break";
  } catch (const common::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_NE(f.console->Transcript().find("**BREAK**"), std::string::npos);
  EXPECT_EQ(f.Written(), "last run\r\n");
  // Counts the entries of the scratch directory. Just the old OUT.LST may remain, so a partly
  // written file under another name must be gone as well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.scratch.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(GenerateListing, UnwritableFileIsARunTimeError) {
  struct Case {
    const char* outputFile;
    int number;
  };
  // A missing directory fails at the create, a full disk at the writes, a
  // directory of that name before anything is written.
  for (const Case c : {Case{"NOSUCHDIR/OUT.LST", 76}, Case{"/dev/full", 61}, Case{"LISTING", 75}}) {
    TinyListing f;
    std::filesystem::create_directory("LISTING");
    f.state.settings.outputFile = c.outputFile;
    try {
      GenerateListing(f.state, f.madeOn, OptionsAsSet(f.state.settings));
      ADD_FAILURE() << "no run-time error for " << c.outputFile;
    } catch (const common::RunTimeError& error) {
      EXPECT_EQ(error.number, c.number) << c.outputFile;
    }
    // The success message belongs to a completely written file, so none of these failures may show
    // it.
    EXPECT_EQ(f.console->Transcript().find("gespeichert"), std::string::npos);
  }
}

// Which section lists an address, by the first rule that holds on its
// saved attribute word.
TEST(GenerateListing, DispatchTakesTheFirstRuleThatHolds) {
  struct Case {
    std::uint16_t attr;
    analysis_test::References xrefs;  // of $0010
    // Number of bytes loaded from $0000 on: with 0x20 the address $0010 is in the image, with 0x10
    // it is the first one past it.
    std::uint32_t loaded;
    std::string line;  // a line the chosen section writes
  };
  // Cross references from $0100 by their kind bytes.
  const auto from = [](std::initializer_list<int> kindBytes) {
    // The low digit of a kind byte is the kind, and its number is also the bit in the attribute
    // word: 0x08 goes with READBYTE, 0x02 with JSRPROC.
    analysis_test::References references;
    for (int kindByte : kindBytes) references = references + analysis_test::Entry(kindByte, 0x0100);
    return references;
  };
  // Several rows also carry attributes of later rules, to prove the order: STRING with BYTETABLE
  // gives Bytes rather than String, a table wins over CODE, CODE over data accesses, data over
  // jump targets, and JSRPROC over BRXTARGET. CODE with just 0x10 bytes loaded falls through to
  // the unexplored section.
  const Case cases[] = {
      {STRING | BYTETABLE | TABLESTART | CODE, {}, 0x20, ";      Bytes (defined in DEMO.CFG)"},
      {STRING | WORDTABLE | TABLESTART, {}, 0x20, ";      Words (defined in DEMO.CFG)"},
      {STRING | TABLESTART | CODE, {}, 0x20, ";      String (defined in DEMO.CFG)"},
      {BYTETABLE | TABLESTART | READBYTE, from({0x08}), 0x20,
       ";      Byte table (defined in DEMO.CFG)"},
      {WORDTABLE | TABLESTART, {}, 0x20, ";      Word table (defined in DEMO.CFG)"},
      {CODE | READBYTE, from({0x08}), 0x20, "0010   9d     nop"},
      {CODE, {}, 0x10, ";      Unexplored byte (maybe addressed by Index Register)"},
      {READBYTE | READBIT | JSRPROC, from({0x08, 0x0a, 0x02}), 0x20, ";      Mixed size data byte"},
      {WRITEBYTE | JMPTARGET, from({0x09, 0x03}), 0x20, ";      Data byte"},
      {WRITEBIT, from({0x0b}), 0x20, ";      Data bit array"},
      {JSRPROC | BRXTARGET, from({0x02, 0x05}), 0x20, ";      Jump to subroutine in data area"},
      {BRXTARGET, from({0x05}), 0x20, ";      Jump into data area"},
  };
  for (const auto& c : cases) {
    ListingFixture f(0x1f);
    f.Load(0, std::vector<std::uint8_t>(c.loaded, 0));
    // Has to come after Load, which would overwrite the byte with 0. The opcode entry below is
    // needed because the fixture's tables start empty.
    f.state.image.bytes[0x10] = 0x9d;
    f.state.opcodes.SetEntry(0x9d, "9d     nop");
    f.state.savedAttributes[0x10] = c.attr;
    analysis_test::AddReferences(f.state, 0x10, c.xrefs);
    GenerateListing(f.state, f.madeOn, OptionsAsSet(f.state.settings));
    // The line breaks on both sides demand a whole line, so a longer line that merely contains the
    // text does not count.
    EXPECT_NE(f.Written().find("\r\n" + c.line + "\r\n"), std::string::npos) << c.line;
  }
}

}  // namespace
}  // namespace mirva
