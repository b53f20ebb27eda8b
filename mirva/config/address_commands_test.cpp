// The address-definition commands: marks, conflicts, tables, start addresses,
// names, range checks and their error reports.
#include "mirva/config/address_commands.h"

#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/warnings.h"
#include "mirva/config/config_test_fixture.h"

#include <gtest/gtest.h>

namespace mirva {
namespace {

using analysis_test::Entry;

// Checks what the address commands leave behind by reading short configurations against a small
// memory image. TestImage uses PutWord to lay out vectors and table entries, ReadCommands stores
// that image, runs the reader and returns exit code and console output, and the tests then compare
// these or inspect fixture.state(). The InputFile line is put in front of the commands, so the
// expected error reports count lines from 2. SetName and DescribeAttributes are also called
// directly, without a command in between.
void PutWord(std::vector<std::uint8_t>& image, int address, int word) {
  // High byte first, the order in which TableEntry puts a word together.
  image[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(word >> 8);
  image[static_cast<std::size_t>(address) + 1] = static_cast<std::uint8_t>(word & 0xff);
}

// 8 KB with an interrupt table at $1ff2 and jump-table entries at $1df6..$1e15.
std::vector<std::uint8_t> TestImage() {
  // The size makes $1fff the last valid address and $2000 the first one outside.
  std::vector<std::uint8_t> image(0x2000, 0);
  // Seven vectors at $1ff2, $1ff4 up to $1ffe, pointing to $1000, $1010 up to $1060. The distinct
  // targets let a test tell which vector caused a mark.
  for (int i = 0; i < 7; ++i) PutWord(image, 0x1ff2 + 2 * i, 0x1000 + 0x10 * i);
  // This entry and the next two lie above $1fff and must be rejected; $2000 is the closest case,
  // one past the end.
  PutWord(image, 0x1df6, 0xffff);
  PutWord(image, 0x1e00, 0x8000);
  PutWord(image, 0x1e04, 0x2000);
  // The highest target that is still accepted, the counterpart of the $2000 entry.
  PutWord(image, 0x1e08, 0x1fff);
  PutWord(image, 0x1e10, 0x0150);
  PutWord(image, 0x1e12, 0x0160);
  // A low target, so that excluding $0-$ff hits it without touching the table itself.
  PutWord(image, 0x1e14, 0x0050);
  return image;
}

// exitCode equals kReturned when the configuration was read to its end without an error; otherwise
// it is the code of the error that stopped it.
struct Outcome {
  int exitCode;
  std::string transcript;
};

// Reads "InputFile = T.BIN" followed by the lines, the command lines starting at line 2.
Outcome ReadCommands(ConfigFixture& fixture, const std::string& lines) {
  // The image has to exist before Read, since the first configuration line names it.
  fixture.WriteImage("T.BIN", TestImage());
  int exitCode = fixture.Read("InputFile = T.BIN\n" + lines);
  return {exitCode, fixture.Transcript()};
}

std::string Heading(int line) {
  return "\nFehler in Zeile " + std::to_string(line) + " der Konfigurationsdatei T.CFG:\n";
}

// The transcript is compared as a whole, so a second message after the first error would fail the
// case too.
struct ErrorCase {
  std::string commands;
  std::string transcript;
  int exitCode;
};

// The exit code tells the kind of error: 2 for an address already defined, 3 for an odd byte
// count, 6 for a table entry outside the address space and 7 for a range outside it.
TEST(AddressCommands, DefinitionErrorsWithTheirTextsAndCodes) {
  const std::vector<ErrorCase> cases = {
      {"Bytes = $100-$10f\nBytes = $100-$10f",
       Heading(3) + "Bytes: Die Adresse $0100 ist schon markiert!\n\n"
                    "Die bisherigen Definitionen besagen, das das Byte an dieser Adresse eine \n"
                    "Bytetabelle, ein String und ein Tabellen-Startmarker ist. \n\n",
       2},
      {"ByteTable = $80-$8f\nExclude = $0-$ff",
       Heading(3) + "Exclude: Die Adresse $0080 ist schon markiert!\n\n"
                    "Die bisherigen Definitionen besagen, das das Byte an dieser Adresse eine \n"
                    "Bytetabelle und ein Tabellen-Startmarker ist. \n\n",
       2},
      {"Code = $1ff4-$1ff4\nInterruptTable = $1ff2-$1fff",
       Heading(3) + "Words: Die Adresse $1ff4 ist schon markiert!\n\n"
                    "Die bisherigen Definitionen besagen, das das Byte an dieser Adresse ein \n"
                    "CODE-Byte und ein Tabellen-Startmarker ist. \n\n",
       2},
      {"String = $1e13-$1e13\nJsrTable = $1e10-$1e13",
       Heading(3) +
           "JsrTable: Die Adresse $1e13 ist schon markiert!\n\n"
           "Die bisherigen Definitionen besagen, das das Byte an dieser Adresse ein String \n"
           "und ein Tabellen-Startmarker ist. \n\n",
       2},
      {"WordTable = $100-$102",
       Heading(2) + "WordTable: Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!\n\n", 3},
      {"Words = $100-$100",
       Heading(2) + "Words: Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!\n\n", 3},
      {"JmpTable = $1e10-$1e12",
       Heading(2) + "JmpTable: Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!\n\n", 3},
      {"JsrTable = $1e10-$1e14",
       Heading(2) + "JsrTable: Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!\n\n", 3},
      {"InterruptTable = $1ff2-$1ffe",
       Heading(2) +
           "InterruptTable: Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!\n\n",
       3},
      {"JsrTable = $1df6-$1df7",
       Heading(2) + "JsrTable: An Adresse $1df6 der Sprungtabelle steht ein ungueltiges Word das\n"
                    "auf eine Routine ausserhalb des Adressraums zeigt.\n\n",
       6},
      {"JmpTable = $1e00-$1e01",
       Heading(2) + "JmpTable: An Adresse $1e00 der Sprungtabelle steht ein ungueltiges Word das\n"
                    "auf eine Routine ausserhalb des Adressraums zeigt.\n\n",
       6},
      {"\nJsrTable = $1e04-$1e09",
       Heading(3) + "JsrTable: An Adresse $1e04 der Sprungtabelle steht ein ungueltiges Word das\n"
                    "auf eine Routine ausserhalb des Adressraums zeigt.\n\n",
       6},
      {"InterruptTable = $1e00-$1e01",
       Heading(2) +
           // 81 characters: the console moves to the next row after column 80.
           "InterruptTable: An Adresse $1e00 der Sprungtabelle steht ein ungueltiges Word da\ns\n"
           "auf eine Routine ausserhalb des Adressraums zeigt.\n\n",
       6},
      {"Exclude = $1000-$2100",
       Heading(2) + "Exclude: Bereich liegt ausserhalb des gueltigen Adressraumes.\n\n", 7},
      {"Code = $1fff-$2000, \"x\"",
       Heading(2) + "Code: Bereich liegt ausserhalb des gueltigen Adressraumes.\n\n", 7},
      {"InterruptTable = $1ffe-$2001",
       Heading(2) + "InterruptTable: Bereich liegt ausserhalb des gueltigen Adressraumes.\n\n", 7},
      {"JmpAddr = $2000",
       Heading(2) + "JmpAddr: Bereich liegt ausserhalb des gueltigen Adressraumes.\n\n", 7},
      {"JsrAddr = -1, \"x\"",
       Heading(2) + "JsrAddr: Bereich liegt ausserhalb des gueltigen Adressraumes.\n\n", 7},
      {"Name $2000, \"x\"",
       Heading(2) + "Name: Bereich liegt ausserhalb des gueltigen Adressraumes.\n\n", 7},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.commands);
    // A new fixture per case, because marks left by one case would be conflicts in the next.
    ConfigFixture fixture;
    Outcome outcome = ReadCommands(fixture, c.commands);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.transcript, c.transcript);
  }
}

// The parity check comes before the marking loop, so the three bytes $100-$102 stay untouched
// instead of being marked up to the odd one.
TEST(AddressCommands, OddWordTableMarksNothing) {
  ConfigFixture fixture;
  EXPECT_EQ(ReadCommands(fixture, "WordTable = $100-$102\n").exitCode, 3);
  for (int address = 0x100; address <= 0x102; ++address) {
    EXPECT_EQ(fixture.state().attributes[address], 0);
  }
}

// Excluding the same area twice is no conflict, because EXCLUDE is not part of kConflictMask. The
// opposite order, Exclude over a byte table, is among the error cases above.
TEST(AddressCommands, ExcludedAreasTakeDefinitionsButDefinedOnesNoExclude) {
  ConfigFixture accepted;
  EXPECT_EQ(
      ReadCommands(accepted, "Exclude = $0-$ff\nExclude = $0-$ff\nByteTable = $80-$8f\n").exitCode,
      kReturned);
  // Bits are added to what is there, so EXCLUDE survives the later definition. TABLESTART appears
  // at $80 but not at $81, and $90 lies just past the table.
  EXPECT_EQ(accepted.state().attributes[0x80], EXCLUDE | BYTETABLE | TABLESTART);
  EXPECT_EQ(accepted.state().attributes[0x81], EXCLUDE | BYTETABLE);
  EXPECT_EQ(accepted.state().attributes[0x90], EXCLUDE);
}

// first is the expected word at the start of the area, rest the one at the addresses after it;
// they differ by TABLESTART, except for Exclude, which has no start marker.
struct AreaCase {
  std::string command;
  std::uint16_t first;
  std::uint16_t rest;
};

// The area $100-$103 has four bytes, so the commands that demand whole words accept it as well.
TEST(AddressCommands, MarkingCommandsWriteTheirDataKind) {
  const std::vector<AreaCase> cases = {
      {"Exclude = $100-$103", EXCLUDE, EXCLUDE},
      {"Code = $100-$103", CODE | TABLESTART, CODE},
      {"String = $100-$103", STRING | TABLESTART, STRING},
      {"Bytes = $100-$103", STRING | BYTETABLE | TABLESTART, STRING | BYTETABLE},
      {"Words = $100-$103", STRING | WORDTABLE | TABLESTART, STRING | WORDTABLE},
      {"ByteTable = $100-$103", BYTETABLE | TABLESTART, BYTETABLE},
      {"WordTable = $100-$103", WORDTABLE | TABLESTART, WORDTABLE},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.command);
    ConfigFixture fixture;
    EXPECT_EQ(ReadCommands(fixture, c.command + ", \"Bereich\"\n").exitCode, kReturned);
    const MirvaState& state = fixture.state();
    EXPECT_EQ(state.attributes[0x100], c.first);
    for (int address = 0x101; address <= 0x103; ++address) {
      EXPECT_EQ(state.attributes[address], c.rest);
    }
    // The neighbours on both sides must stay clear, which catches a loop that runs one address too
    // far.
    EXPECT_EQ(state.attributes[0xff], 0);
    EXPECT_EQ(state.attributes[0x104], 0);
    EXPECT_EQ(state.names[0x100], "Bereich");
    // -1 means an empty stack: marking an area, even as Code, does not make it a start address.
    EXPECT_EQ(state.addressTop, -1);
  }
}

// The second command is spelled JmpAdr, while other tests use JmpAddr; both spellings are
// accepted.
TEST(AddressCommands, StartAddressesArePushedMarkedAndNamed) {
  ConfigFixture fixture;
  EXPECT_EQ(ReadCommands(fixture, "JsrAddr = $1c7a, \"Start\"\nJmpAdr = $0200\n").exitCode,
            kReturned);
  const MirvaState& state = fixture.state();
  // addressTop is the index of the last entry, so two pushes give 1, in the order of the commands.
  EXPECT_EQ(state.addressTop, 1);
  EXPECT_EQ(state.addressStack[0], 0x1c7a);
  EXPECT_EQ(state.addressStack[1], 0x0200);
  EXPECT_EQ(state.attributes[0x1c7a], JSRPROC);
  EXPECT_EQ(state.attributes[0x0200], JMPTARGET);
  // The source $ffff stands in for a referring address, since the target was named by the
  // configuration and not by code or a table word. The kinds 2 and 3 separate the call from the
  // jump.
  EXPECT_EQ(state.xrefs[0x1c7a], Entry(2, 0xffff));
  EXPECT_EQ(state.xrefs[0x0200], Entry(3, 0xffff));
  EXPECT_EQ(state.names[0x1c7a], "Start");
  EXPECT_EQ(state.warningTop, -1);
}

// The warning text includes its kind letter in front, here "C", and the bit is the mark expected
// beside EXCLUDE.
struct ExcludedCase {
  std::string commands;
  std::string warning;
  int target;
  std::uint16_t bit;
  analysis_test::References xref;
};

// An excluded target is still marked and cross-referenced, but it is not pushed and a warning is
// recorded in its place.
TEST(AddressCommands, ExcludedTargetsGiveWarningsInsteadOfPushes) {
  // The targets are chosen at the edges: $02ff is the last byte of its excluded area, and the
  // interrupt cases exclude exactly one address. Vector $1ff2 leads to $1000 and must warn as a
  // call, vector $1ffe leads to $1060 and must warn as a jump. For tables the source in the text
  // is the table word, such as $1e14, instead of $ffff.
  const std::vector<ExcludedCase> cases = {
      {"Exclude = $200-$2ff\nJmpAddr = $0200",
       "CSprung an Adresse $0200 des Exclude-Bereichs von Adresse $ffff aus.", 0x200, JMPTARGET,
       Entry(3, 0xffff)},
      {"Exclude = $200-$2ff\nJsrAddr = $02ff",
       "CSprung zur Subroutine an Adr. $02ff des Exclude-Bereichs von Adr. $ffff aus.", 0x2ff,
       JSRPROC, Entry(2, 0xffff)},
      {"Exclude = $0-$ff\nJmpTable = $1e14-$1e15",
       "CSprung an Adresse $0050 des Exclude-Bereichs von Adresse $1e14 aus.", 0x50, JMPTBTARGET,
       Entry(7, 0x1e14)},
      {"Exclude = $0-$ff\nJsrTable = $1e14-$1e15",
       "CSprung zur Subroutine an Adr. $0050 des Exclude-Bereichs von Adr. $1e14 aus.", 0x50,
       JSRTBPROC, Entry(6, 0x1e14)},
      {"Exclude = $1000-$1000\nInterruptTable = $1ff2-$1fff",
       "CSprung zur Subroutine an Adr. $1000 des Exclude-Bereichs von Adr. $1ff2 aus.", 0x1000,
       JSRTBPROC, Entry(6, 0x1ff2)},
      {"Exclude = $1060-$1060\nInterruptTable = $1ff2-$1fff",
       "CSprung an Adresse $1060 des Exclude-Bereichs von Adresse $1ffe aus.", 0x1060, JMPTBTARGET,
       Entry(7, 0x1ffe)},
  };
  for (const ExcludedCase& c : cases) {
    SCOPED_TRACE(c.commands);
    ConfigFixture fixture;
    EXPECT_EQ(ReadCommands(fixture, c.commands + "\n").exitCode, kReturned);
    const MirvaState& state = fixture.state();
    // Index 0 means exactly one warning. This has to be an ASSERT, since the next check reads that
    // entry.
    ASSERT_EQ(state.warningTop, 0);
    EXPECT_EQ(KindLetter(state.warnings[0].kind) + state.warnings[0].text, c.warning);
    EXPECT_EQ(state.attributes[c.target], EXCLUDE | c.bit);
    EXPECT_EQ(state.xrefs[c.target], c.xref);
    // The interrupt cases push their six other targets, so the stack is searched for the excluded
    // one rather than expected to be empty.
    for (int i = 0; i <= state.addressTop; ++i) EXPECT_NE(state.addressStack[i], c.target);
  }
}

// For $1ff2-$1fff the loop sees seven words, and the one at $1ffe equals to - 1, which makes it
// the jump.
TEST(AddressCommands, InterruptTableDefinesSixCallsAndOneJump) {
  ConfigFixture fixture;
  EXPECT_EQ(ReadCommands(fixture, "InterruptTable = $1ff2-$1fff\n").exitCode, kReturned);
  const MirvaState& state = fixture.state();
  // Guards the loop below, which reads stack entries 0 to 6.
  ASSERT_EQ(state.addressTop, 6);
  for (int i = 0; i < 7; ++i) {
    int target = 0x1000 + 0x10 * i;
    int entry = 0x1ff2 + 2 * i;
    EXPECT_EQ(state.addressStack[i], target);
    // With i = 6 the target is $1060 and the entry $1ffe, the reset vector.
    EXPECT_EQ(state.attributes[target], i == 6 ? JMPTBTARGET : JSRTBPROC);
    EXPECT_EQ(state.xrefs[target], Entry(i == 6 ? RefKind::TableJump : RefKind::TableCall, entry));
  }
  EXPECT_EQ(state.names[0x1ff2], "Interrupt Table");
  EXPECT_EQ(state.attributes[0x1ff2], STRING | WORDTABLE | TABLESTART);
  for (int address = 0x1ff3; address <= 0x1fff; ++address) {
    EXPECT_EQ(state.attributes[address], STRING | WORDTABLE);
  }

  // A name given with the command wins over the default "Interrupt Table".
  ConfigFixture named;
  EXPECT_EQ(ReadCommands(named, "InterruptTable = $1ff2-$1fff, \"Vektoren\"\n").exitCode,
            kReturned);
  EXPECT_EQ(named.state().names[0x1ff2], "Vektoren");
}

// Unlike the interrupt table, these tables carry WORDTABLE without STRING.
TEST(AddressCommands, JumpTablesMarkWordsAndKeepAGivenName) {
  ConfigFixture fixture;
  EXPECT_EQ(ReadCommands(fixture,
                         "JsrTable = $1e10-$1e13, \"Tabelle\"\n"
                         "JmpTable = $1e08-$1e09\n")
                .exitCode,
            kReturned);
  MirvaState& state = fixture.state();
  EXPECT_EQ(state.names[0x1e10], "Tabelle");
  EXPECT_EQ(state.names[0x1e08], "Jump Table");
  EXPECT_EQ(state.attributes[0x1e10], WORDTABLE | TABLESTART);
  // $1e11 and $1e13 are low bytes and $1e12 starts the second word, so none of them may carry
  // TABLESTART; $1e09 is the low byte of the other table.
  for (int address : {0x1e11, 0x1e12, 0x1e13, 0x1e09}) {
    EXPECT_EQ(state.attributes[address], WORDTABLE);
  }
  EXPECT_EQ(state.attributes[0x0150], JSRTBPROC);
  EXPECT_EQ(state.attributes[0x0160], JSRTBPROC);
  EXPECT_EQ(state.attributes[0x1fff], JMPTBTARGET);
  // Two targets from JsrTable and then one from JmpTable, so the jump target sits at index 2.
  ASSERT_EQ(state.addressTop, 2);
  EXPECT_EQ(state.addressStack[2], 0x1fff);

  // A later Name command replaces both a name given with the table and the default "Jump Table".
  ConfigFixture renamed;
  EXPECT_EQ(ReadCommands(renamed,
                         "JsrTable = $1e10-$1e13, \"Tabelle\"\nName $1e10, \"X\"\n"
                         "JmpTable = $1e14-$1e15\nName = $1e14, \"Y\"\n")
                .exitCode,
            kReturned);
  EXPECT_EQ(renamed.state().names[0x1e10], "X");
  EXPECT_EQ(renamed.state().names[0x1e14], "Y");
}

TEST(SetName, AlwaysReplacesIfEmptyKeeps) {
  ConfigFixture fixture;
  // With no commands, address 5 has no name yet, which the first IfEmpty call relies on.
  EXPECT_EQ(ReadCommands(fixture, "").exitCode, kReturned);
  MirvaState& state = fixture.state();
  SetName(state, 5, "Erster", NameMode::IfEmpty);
  SetName(state, 5, "Zweiter", NameMode::IfEmpty);
  EXPECT_EQ(state.names[5], "Erster");
  SetName(state, 5, "Dritter", NameMode::Always);
  EXPECT_EQ(state.names[5], "Dritter");
}

TEST(DescribeAttributes, JoinsThePhrasesWithCommasAndUnd) {
  EXPECT_EQ(DescribeAttributes(0), "NICHTS");
  EXPECT_EQ(DescribeAttributes(EXCLUDE), "EXCLUDE-Bereich");
  EXPECT_EQ(DescribeAttributes(CODE | TABLESTART), "ein CODE-Byte und ein Tabellen-Startmarker");
  // Three phrases show both separators: a comma after the first and "und" before the last.
  EXPECT_EQ(DescribeAttributes(JSRTBPROC | JMPTBTARGET | READBIT),
            "eine durch eine Strungtabelle definierte Subroutine (siehe JsrTable), "
            "ein durch eine Sprungtabelle definiertes Sprungziel (siehe JmpTable) und "
            "ein Datenbit (READ)");
  // Sets all 16 bits and gets 16 phrases, which pins down the wording and the order of
  // kAttributeBits.
  EXPECT_EQ(DescribeAttributes(0xFFFF),
            "ein CODE-Byte, EXCLUDE-Bereich, eine Subroutine (JSR), ein Sprungziel (JMP), "
            "eine Subroutine (BSR), ein Sprungziel (BXX), "
            "eine durch eine Strungtabelle definierte Subroutine (siehe JsrTable), "
            "ein durch eine Sprungtabelle definiertes Sprungziel (siehe JmpTable), "
            "ein Datenbyte (READ), ein Datenbyte (WRITE), ein Datenbit (READ), "
            "ein Datenbit (WRITE), eine Bytetabelle, eine Wordtabelle, ein String und "
            "ein Tabellen-Startmarker");
}

}  // namespace
}  // namespace mirva
