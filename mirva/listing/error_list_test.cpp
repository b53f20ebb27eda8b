// The error list: introduction, frame, sorting and category headings.
#include "mirva/listing/error_list.h"

#include "mirva/analysis/warnings.h"
#include "mirva/listing/listing_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

using testing::FileText;
using testing::kFrame;
using testing::ListingFixture;

// The head of the list when it has entries: the lines of WriteIntroduction with some set, then the
// frame of WriteErrorList. The code ends the "; Datei" line with a blank, which is missing here
// because the text read back has no blanks at line ends. The one empty line at the end stands for
// two calls, the one after the frame and the one that opens the first group, since empty lines in
// a row come out as one.
std::vector<std::string> IntroductionWithWarnings() {
  return {"; Dieses Textfile wurde automatisch mit dem Disassembler MIRVA.EXE aus der",
          "; Datei DEMO.BIN generiert. Es folgt eine Liste der Fehler und Warnungen",
          "; die beim Disassemblieren aufgetreten sind. Die Information in dieser",
          "; Fehlerliste soll dazu dienen, festzustellen an welchen Adressen im Speicher",
          "; Tabellen oder zusaetzlicher Programmcode zu finden ist. Z.B. kann der",
          "; Disassembler nicht feststellen welcher Inhalt zu einem bestimmten Zeitpunkt",
          "; im Index-Register steht. Jede Stelle an der das Maschinenspracheprogramm",
          "; Daten oder Unterprogrammroutinen ueber das Index Register adressiert ist",
          "; deshalb hier vermerkt, damit der Anwender diese Bereiche untersuchen, und",
          "; entsprechende zusaetzliche Definitionen in der Konfigurationsdatei hinzu-",
          "; fuegen kann.",
          "",
          kFrame,
          ";      FEHLERLISTE",
          kFrame,
          ""};
}

// A warning as it is shown whole: the kind letter, then the text.
Warning FromShownText(const std::string& shown) {
  // The letter is looked up by trying the kinds in turn, so a kind that is missing from this list
  // ends in the failure below. The text must not be empty, as front() is taken from it.
  // "@Illegaler Opcode $9e an Adresse $1300." becomes an IllegalOpcode warning whose text begins
  // at "Illegaler".
  for (WarningKind kind : {WarningKind::IllegalOpcode, WarningKind::CodeInData,
                           WarningKind::Overlap, WarningKind::Exclude, WarningKind::IndexedFlow,
                           WarningKind::IndexedData, WarningKind::OutsideSpace}) {
    // Kind and text are filled in, but not the address of the instruction. Warnings made here suit
    // tests of order and headings, not tests of NoWarn, which compares that address.
    if (KindLetter(kind) == shown.front()) return Warning{kind, shown.substr(1)};
  }
  // ADD_FAILURE marks the test as failed and lets it run on, so a warning has to be returned all
  // the same.
  ADD_FAILURE() << "no kind letter: " << shown;
  return {};
}

// Runs WriteErrorList over the given warnings in the given order, with no NoWarn set here, and
// returns the text that was written. Sorting is left to the code under test.
std::string ErrorListOf(const std::vector<std::string>& warnings) {
  ListingFixture f;
  for (const auto& w : warnings) {
    f.state.warnings.push_back(FromShownText(w));
    // warningTop is the index of the last warning, not their number: SortedWarnings reads from 0
    // up to and including it. It has to rise with each push_back, or the last entries would be
    // left out.
    ++f.state.warningTop;
  }
  f.Open();
  WriteErrorList(f.listing());
  return f.Close();
}

// With neither warnings nor unplaced notes the explanation is dropped from the introduction and
// the closing sentence takes the place of the groups. The empty line after the frame and the one
// before that sentence come out as one.
TEST(WriteErrorList, NoWarnings) {
  EXPECT_EQ(ErrorListOf({}),
            FileText({"; Dieses Textfile wurde automatisch mit dem Disassembler MIRVA.EXE aus der",
                      "; Datei DEMO.BIN generiert.", "", kFrame, ";      FEHLERLISTE", kFrame, "",
                      "; beim Disassemblieren sind keine Fehler oder Warnungen aufgetreten", ""}));
}

// The warning on the indexed jump goes in first and comes out last, as the kind decides before the
// text. Headings without warnings, such as the one on overlaps, must not appear at all.
TEST(WriteErrorList, SortedUnderTheirHeadings) {
  auto lines = IntroductionWithWarnings();
  lines.insert(lines.end(),
               {"; FEHLER BEIM DISASSEMBLIEREN", "; (illegale Opcodes und aehnliches)", "",
                "; Illegaler Opcode $9e an Adresse $1300.", "",
                "; ADRESSIERUNG VON SPRUNGZIELEN UEBER DAS INDEX REGISTER",
                "; (die zusaetzlichen Startadressen koennen in der Konf.datei definiert werden)",
                "", "; Sprung an Adresse $0040+x von Adresse $1234 aus.", ""});
  EXPECT_EQ(ErrorListOf({"DSprung an Adresse $0040+x von Adresse $1234 aus.",
                         "@Illegaler Opcode $9e an Adresse $1300."}),
            FileText(lines));
}

// The letters A and B share the heading on overlaps, which must therefore stand once. Within it
// "Codeausfuehrung" comes before "Bitte", against the alphabet, because the kind is compared
// first. Inside one kind the text decides: $0010 before $00a0, "Lesender" before "Schreibender",
// $AB07 before $FFFFFFFE. The illegal opcode that is given twice is listed twice, since equal
// warnings are not merged.
TEST(WriteErrorList, EveryCategoryOnceInCharacterCodeOrder) {
  auto lines = IntroductionWithWarnings();
  lines.insert(lines.end(),
               {"; FEHLER BEIM DISASSEMBLIEREN", "; (illegale Opcodes und aehnliches)", "",
                "; Illegaler Opcode $31 an Adresse $0123.",
                "; Illegaler Opcode $31 an Adresse $0123.", "",
                "; UNLOGISCHE DOPPELBELEGUNGEN",
                "; (Code- und Datenbereiche die sich ueberschneiden)", "",
                "; Codeausfuehrung innerhalb Datenbereich!? PC=$0200",
                "; Bitte pruefen: Die Datenadresse $0010 wird ausgefuehrt.",
                "; Bitte pruefen: Die Datenadresse $00a0 wird ausgefuehrt.", "",
                "; SPRUENGE IN DEN EXCLUDE BEREICH",
                "; (der Exclude Bereich kann in der Konfigurationsdatei geaendert werden)", "",
                "; Codeausfuehrung innerhalb Excludebereich!? PC=$0300", "",
                "; ADRESSIERUNG VON DATEN UEBER DAS INDEX REGISTER",
                "; (hiermit werden z.B. Tabellen angesprochen)", "",
                "; Lesender Zugriff auf Adresse $0000+x von Adresse $0105 aus.",
                "; Schreibender Zugriff auf Adresse $0000+x von Adresse $0104 aus.", "",
                "; ZUGRIFFE AUSSERHALB DES ADRESSRAUMS",
                "; (nicht vermerkt; mit RangeAbort = on bricht die Analyse hier ab)", "",
                "; Zugriff auf die Adresse $AB07 ausserhalb des gueltigen Adressraums von "
                "Adresse $0FD8 aus",
                "; Zugriff auf die Adresse $FFFFFFFE ausserhalb des gueltigen Adressraums von "
                "Adresse $0001 aus",
                ""});
  // The input is shuffled so that no group arrives in its final order. The blanks at the end of
  // the warning on $0010 check that they do not reach the written line.
  EXPECT_EQ(ErrorListOf({"FZugriff auf die Adresse $FFFFFFFE ausserhalb des gueltigen "
                         "Adressraums von Adresse $0001 aus",
                         "CCodeausfuehrung innerhalb Excludebereich!? PC=$0300",
                         "FZugriff auf die Adresse $AB07 ausserhalb des gueltigen Adressraums "
                         "von Adresse $0FD8 aus",
                         "@Illegaler Opcode $31 an Adresse $0123.",
                         "BBitte pruefen: Die Datenadresse $00a0 wird ausgefuehrt.",
                         "ESchreibender Zugriff auf Adresse $0000+x von Adresse $0104 aus.",
                         "BBitte pruefen: Die Datenadresse $0010 wird ausgefuehrt.   ",
                         "ACodeausfuehrung innerhalb Datenbereich!? PC=$0200",
                         "ELesender Zugriff auf Adresse $0000+x von Adresse $0105 aus.",
                         "@Illegaler Opcode $31 an Adresse $0123."}),
            FileText(lines));
}

// Fills the stack up to its highest index. The numbers start at 10000 so that all have five digits
// and sorting them as text gives their numeric order; 11000 is then the last entry.
TEST(WriteErrorList, AllEntriesOfAFullWarningStack) {
  std::vector<std::string> warnings;
  for (int i = 0; i <= kWarningStackTop; ++i) {
    warnings.push_back("EZugriff " + std::to_string(10000 + i));
  }
  const std::string text = ErrorListOf(warnings);
  // The line end in the search text ties each hit to the start of a line. The first entry is found
  // too, as the empty line above it supplies that line end.
  std::size_t count = 0;
  for (auto at = text.find("\r\n; Zugriff "); at != std::string::npos;
       at = text.find("\r\n; Zugriff ", at + 1)) {
    ++count;
  }
  // The indices run from 0 to kWarningStackTop inclusive, which makes one entry more than the top
  // index: 1000 + 1.
  EXPECT_EQ(count, 1001u);
  // The empty line that closes the list must follow the last entry directly, so nothing is cut off
  // or added behind it.
  EXPECT_NE(text.find("; Zugriff 11000\r\n\r\n"), std::string::npos);
}

// NoWarn keeps the warnings of its kind whose instruction lies in its range
// out of the list and counts them in a line at the end of their group; a
// group whose warnings are all kept out still stands with its count.
TEST(WriteErrorList, SilencedWarningsAreCountedInTheirGroup) {
  ListingFixture f;
  // For the indexed accesses and the jump the first argument is the base and the second the
  // address of the instruction, which is the one NoWarn tests. The -1 of the last warning lies
  // below every range and is shown as $ffff.
  const std::vector<Warning> warnings = {
      IndexedRead(0x0000, 0x0200),   IndexedRead(0x0010, 0x0210), IndexedWrite(0x0000, 0x02ff),
      IndexedRead(0x0000, 0x0300),   IndexedJump(0x0040, 0x0200), IllegalOpcode(0x31, 0x0250),
      IllegalOpcode(0x32, 0x0260),   CodeInData(0x0255),          JumpIntoExclude(0x0700, -1),
  };
  for (const Warning& w : warnings) {
    f.state.warnings.push_back(w);
    ++f.state.warningTop;
  }
  // A range includes both ends, so the first filter takes the accesses at $0200, $0210 and $02ff.
  // The third filter covers these as well but counts just the one at $0300, because a warning goes
  // to the first filter that fits. The indexed jump at $0200 stays, being of another kind. The
  // last two filters match a kind but not its address: -1 is below $0000 and $0255 above $00ff.
  f.state.settings.noWarn = {{WarningKind::IndexedData, 0x0200, 0x02ff},
                             {WarningKind::IllegalOpcode, 0x0000, 0x1fff},
                             {WarningKind::IndexedData, 0x0000, 0x0fff},
                             {WarningKind::Exclude, 0x0000, 0x1fff},
                             {WarningKind::CodeInData, 0x0000, 0x00ff}};
  f.Open();
  WriteErrorList(f.listing());
  auto lines = IntroductionWithWarnings();
  // Two groups consist of their counts alone, yet keep heading and explanation. Filters that took
  // nothing, here those for Exclude and CodeInData, get no line. The counts of one group follow
  // the order of the settings, not that of the addresses.
  lines.insert(lines.end(),
               {"; FEHLER BEIM DISASSEMBLIEREN", "; (illegale Opcodes und aehnliches)", "",
                "; (2 Warnungen in $0000-$1fff unterdrueckt)", "",
                "; UNLOGISCHE DOPPELBELEGUNGEN",
                "; (Code- und Datenbereiche die sich ueberschneiden)", "",
                "; Codeausfuehrung innerhalb Datenbereich!? PC=$0255", "",
                "; SPRUENGE IN DEN EXCLUDE BEREICH",
                "; (der Exclude Bereich kann in der Konfigurationsdatei geaendert werden)", "",
                "; Sprung an Adresse $0700 des Exclude-Bereichs von Adresse $ffff aus.", "",
                "; ADRESSIERUNG VON SPRUNGZIELEN UEBER DAS INDEX REGISTER",
                "; (die zusaetzlichen Startadressen koennen in der Konf.datei definiert werden)",
                "", "; Sprung an Adresse $0040+x von Adresse $0200 aus.", "",
                "; ADRESSIERUNG VON DATEN UEBER DAS INDEX REGISTER",
                "; (hiermit werden z.B. Tabellen angesprochen)", "",
                "; (3 Warnungen in $0200-$02ff unterdrueckt)",
                "; (1 Warnungen in $0000-$0fff unterdrueckt)", ""});
  EXPECT_EQ(f.Close(), FileText(lines));
}

}  // namespace
}  // namespace mirva
