// Label, Comment, SymbolFile and SymbolOutput in the configuration, and the
// symbol table built from them with its order of sources.
#include "mirva/config/config_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

// 256 bytes fill $00 to $ff, the space that MaxAddr = $ff leaves in most of these tests.
const std::vector<std::uint8_t> kSmallImage(256, 0x9D);

// The console moves to the next row after column 80.
std::string LineErrorText(int line, const std::string& message) {
  std::string shown;
  // A message of 85 characters gives rows of 80 and 5; one of exactly 80 gives a full row and then
  // an empty one.
  for (std::size_t i = 0; i < message.size(); i += 80) shown += message.substr(i, 80) + "\n";
  if (message.size() % 80 == 0) shown += "\n";  // the line end after a full row
  return "\nFehler in Zeile " + std::to_string(line) + " der Konfigurationsdatei \"T.CFG\":\n" +
         shown;
}

struct ErrorCase {
  std::string lines;  // after "InputFile = T.BIN" in line 1
  int line;
  std::string message;
};

TEST(SymbolCommands, BadLabelsAndCommentsAreLineErrors) {
  // The 32 letters x can fail only by their length, since each character is valid. MaxAddr = $ff
  // makes $100 the first address outside, and -1 checks the lower end.
  const std::vector<ErrorCase> cases = {
      {"Label $10, 1abc", 2, "Der Bezeichner \"1abc\" beim Switch \"label\" ist ung\201ltig!"},
      {"Label $10, \"a b\"", 2, "Der Bezeichner \"a b\" beim Switch \"label\" ist ung\201ltig!"},
      {"Label $10, " + std::string(32, 'x'), 2,
       "Der Bezeichner \"" + std::string(32, 'x') + "\" beim Switch \"label\" ist ung\201ltig!"},
      {"Label $10, Loop\nLabel $11, Loop", 3,
       "Der Bezeichner \"Loop\" beim Switch \"label\" ist schon vergeben!"},
      {"Label $10, l0011", 2,
       "Der Bezeichner \"l0011\" ist das automatische Label einer anderen Adresse!"},
      {"Label $100, Loop", 2, "Die Adresse $0100 beim Switch \"label\" liegt nicht im Adressraum!"},
      {"Label -1, Loop", 2, "Die Adresse $ffff beim Switch \"label\" liegt nicht im Adressraum!"},
      {"Label $10", 2,
       "Beim Switch \"label\" wird als Parameter eine Integerzahl und ein String erwartet!"},
      {"Comment $100, \"x\"", 2,
       "Die Adresse $0100 beim Switch \"comment\" liegt nicht im Adressraum!"},
      {"Symbols = vielleicht", 2,
       "Beim Switch \"symbols\" wird an oder aus, ja oder nein, on oder off erwartet!"},
      {"SymbolFile", 2, "Beim Switch \"symbolfile\" wird als Parameter ein String erwartet!"},
      {"SymbolOutput = a, b", 2,
       "Beim Switch \"symboloutput\" wird als Parameter ein String erwartet!"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.lines);
    // A new fixture for each case keeps a label of one case from clashing with the next.
    ConfigFixture fixture;
    fixture.WriteImage("T.BIN", kSmallImage);
    EXPECT_EQ(fixture.Read("MaxAddr = $ff\nInputFile = T.BIN\n" + c.lines), 9);
    EXPECT_EQ(fixture.Transcript(), LineErrorText(c.line + 1, c.message));
  }
}

TEST(SymbolCommands, LabelsAndCommentsAreKeptInTheOrderOfTheirLines) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  ASSERT_EQ(fixture.Read("MaxAddr = $ff\nInputFile = T.BIN\n"
                         "Label $10, Loop\nLabel $20, Next\nLabel $10, Again\nLabel $30, Loop\n"
                         "Label $40, l0040\n"
                         "Comment $10, \"eins\"\nComment $05, \"zwei\"\nComment $10, \"drei\"\n"),
            kReturned);
  const Annotations& a = fixture.state().annotations;
  // Five Label lines leave four entries. The last is l0040, accepted because it is the automatic
  // label of its own address.
  ASSERT_EQ(a.labels.size(), 4u);  // the second Label of $10 replaced the first
  EXPECT_EQ(a.labels[0].ident, "Next");
  EXPECT_EQ(a.labels[1].ident, "Again");
  // Loop could be given again at $30 because $10 had become Again by then; the replaced label no
  // longer holds the identifier.
  EXPECT_EQ(a.labels[2].ident, "Loop");
  EXPECT_EQ(a.labels[2].address, 0x30);
  // Both comments of $10 remain, and the one of $05 stands between them: the order is that of the
  // lines, not of the addresses.
  ASSERT_EQ(a.comments.size(), 3u);
  EXPECT_EQ(a.comments[1].address, 0x05);
  EXPECT_EQ(a.comments[2].text, "drei");
  EXPECT_TRUE(a.symbols.Empty());  // the symbols are off
}

TEST(SymbolCommands, ALaterInputFileDropsTheLabelsAndCommentsBeforeIt) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // The second Loop names another address, so it would be a line error if the first one had
  // outlived the second InputFile.
  ASSERT_EQ(fixture.Read("MaxAddr = $ff\nInputFile = T.BIN\nLabel $10, Loop\nComment $10, \"x\"\n"
                         "InputFile = T.BIN\nLabel $20, Loop\n"),
            kReturned);
  const Annotations& a = fixture.state().annotations;
  ASSERT_EQ(a.labels.size(), 1u);
  EXPECT_EQ(a.labels[0].address, 0x20);
  EXPECT_TRUE(a.comments.empty());
}

TEST(SymbolCommands, LabelThenFileThenNameAndTheFirstOfEachWins) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  fixture.WriteLines("T.SYM",
                     "; Monitor\n"
                     "Fromfile = $20\n"
                     "Clash EQU $30\n"        // $30 has a Label
                     "Loop .equ $31\n"        // the Label took the name
                     "l0040: equ $40\n"       // automatic, stays so
                     "Named = $50\n");
  // Every source has an entry that loses: Clash by its address and Loop by its identifier in the
  // file, Wins by its address and Fromfile by its identifier among the names.
  ASSERT_EQ(fixture.Read("Symbols = on\nMaxAddr = $ff\nInputFile = T.BIN\n"
                         "Label $30, Loop\n"
                         "SymbolFile = T.SYM\n"
                         "Name $50, \"Wins|not this\"\n"  // the file was first
                         "Name $60, \"Start|Einsprung\"\n"
                         "Name $61, \"kein Bezeichner\"\n"
                         "Name $62, \"Fromfile\"\n"        // the name is taken
                         "JsrAddr $70, \"Service\"\n"),
            kReturned);
  // The losing entries are left out without any message.
  EXPECT_EQ(fixture.Transcript(), "");
  std::vector<std::pair<int, std::string>> symbols;
  for (const auto& [address, ident] : fixture.state().annotations.symbols.ByAddress()) {
    symbols.emplace_back(address, ident);
  }
  // Sorted by address, not by source: $20 from the file stands before $30, although the Label was
  // added first. Service shows that the name given with a JsrAddr becomes a symbol too.
  const std::vector<std::pair<int, std::string>> expected = {
      {0x20, "Fromfile"}, {0x30, "Loop"}, {0x50, "Named"}, {0x60, "Start"}, {0x70, "Service"}};
  EXPECT_EQ(symbols, expected);
}

TEST(SymbolCommands, ABadSymbolFileEndsStepOneWithNine) {
  struct Case {
    std::string file;
    std::string transcript;
  };
  // The first line of each file is valid, so the 2 in the message is the line within the symbol
  // file. These messages break between words, while line errors of the configuration are cut at
  // column 80.
  const Case cases[] = {
      {"a = 1\nb ist 2\n",
       "\nFehler in Zeile 2 der Datei T.SYM: Die Zeile ist keine gueltige \n"
       "Symboldefinition. \n"},
      {"a = 1\nl0003 = 4\n",
       "\nFehler in Zeile 2 der Datei T.SYM: Der Name des Symbols ist das automatische \n"
       "Label einer anderen Adresse. \n"},
  };
  for (const Case& c : cases) {
    ConfigFixture fixture;
    fixture.WriteImage("T.BIN", kSmallImage);
    fixture.WriteLines("T.SYM", c.file);
    EXPECT_EQ(fixture.Read("InputFile = T.BIN\nSymbolFile = T.SYM\nSymbols = on\n"), 9);
    EXPECT_EQ(fixture.Transcript(), c.transcript);
  }
}

TEST(SymbolCommands, AMissingSymbolFileIsAnErrorOfItsLine) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  EXPECT_EQ(fixture.Read("InputFile = T.BIN\nSymbolFile = NONE.SYM\nSymbols = on\n"), 9);
  EXPECT_EQ(fixture.Transcript(),
            LineErrorText(2, "Ich konnte die Symboldatei NONE.SYM nicht finden!"));
}

TEST(SymbolCommands, WithTheSymbolsOffTheSymbolFileIsNotRead) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // This line is no definition and would end the run with 9 if the file were read.
  fixture.WriteLines("T.SYM", "kaputt\n");
  // The switch comes last on purpose: its value at the end of step 1 decides, not the one in force
  // at the SymbolFile or Label line.
  EXPECT_EQ(fixture.Read("InputFile = T.BIN\nSymbolFile = T.SYM\nSymbolOutput = T.OUT\n"
                         "Label $10, Loop\nSymbols = off\n"),
            kReturned);
  EXPECT_EQ(fixture.Transcript(), "");
  EXPECT_TRUE(fixture.state().annotations.symbols.Empty());
}

}  // namespace
}  // namespace mirva
