// The status display on a console of 50 rows.
#include "mirva/analysis/analysis_test_fixture.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/debug/status_display.h"
#include "tests/std_redirection.h"
#include "tests/terminal_emulator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;

// Rows first..last of the screen without their trailing blanks.
std::vector<std::string> Rows(const common::Console& console, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    std::string text = console.RowText(row);
    // In a blank row nothing is found, and npos + 1 is 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

// In the order of `kAttributeRows`, and without the blank that ends each label on the screen,
// because `Rows` cuts it off.
const std::vector<std::string> kAttributeLabels = {
    "EXCLUDE    :", "TABLESTART :", "BYTETABLE  :", "WORDTABLE  :", "STRING     :", "JMPTBTARGET:",
    "JSRTBPROC  :", "READBYTE :",   "WRITEBYTE:",   "READBIT  :",   "WRITEBIT :",   "CODE     :",
    "BRXTARGET:",   "BSRPROC  :",   "JMPTARGET:",   "JSRPROC  :"};

// Keeps `addressTop` at the index of the last element; it is -1 while the stack is empty. The new
// entry is the top only if the vector holds exactly `addressTop` + 1 elements before.
void PushEntries(MirvaState& state, int first, int last) {
  for (int address = first; address <= last; ++address) {
    state.addressStack.push_back(address);
    ++state.addressTop;
  }
}

TEST(ShowStatusDisplay, AnEmptyStateShowsTheStackLabelAndTheSixteenLabelsAlone) {
  AnalysisFixture f;
  common::Console& console = f.console();
  // The window and the cursor are set up as a trace would leave them. "Auf" ends in column 3 of
  // row 2, so the display has to bring the cursor back to row 2, column 4.
  console.SetTextWindow(1, 15);
  console.WriteLine("Schritt 2: Programm analysieren");
  console.Write("Auf");
  ShowStatusDisplay(f.state());

  std::vector<std::string> expected = {"STACK    :"};
  expected.insert(expected.end(), kAttributeLabels.begin(), kAttributeLabels.end());
  // The stack line and 16 labels fill rows 17 to 33; the rest of the 34 rows has to be blank.
  expected.resize(34);  // rows 34 to 50 stay empty
  EXPECT_EQ(Rows(console, 17, 50), expected);
  EXPECT_EQ(console.RowText(17).substr(0, 11), "STACK    : ");
  EXPECT_EQ(Rows(console, 1, 2),
            (std::vector<std::string>{"Schritt 2: Programm analysieren", "Auf"}));
  EXPECT_EQ(console.TextWindowFirst(), 1);
  EXPECT_EQ(console.TextWindowLast(), 15);
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CursorColumn(), 4);
}

TEST(ShowStatusDisplay, ThirtySevenStackEntriesShowTheTopThirtySixAndDotsWrappedAtTheRowEnd) {
  AnalysisFixture f;
  PushEntries(f.state(), 0x100, 0x124);  // 37 entries, $0124 on top
  ShowStatusDisplay(f.state());
  // The line has 11 + 36 * 6 + 3 = 230 characters, which the console breaks at 80. The first 11
  // entries end at 77, so "$0119" is split after "$01". The oldest entry, $0100, is the one left
  // out.
  EXPECT_EQ(Rows(f.console(), 17, 20),
            (std::vector<std::string>{
                "STACK    : $0124 $0123 $0122 $0121 $0120 $011f $011e $011d $011c $011b $011a $01",
                "19 $0118 $0117 $0116 $0115 $0114 $0113 $0112 $0111 $0110 $010f $010e $010d $010c",
                " $010b $010a $0109 $0108 $0107 $0106 $0105 $0104 $0103 $0102 $0101 ...",
                "EXCLUDE    :"}));

  // The next display clears what the last one left.
  f.state().addressTop = 35;  // 36 entries: no dots
  // All 37 elements are still in the vector; `addressTop` alone decides what is shown, now $0123
  // down to $0100.
  ShowStatusDisplay(f.state());
  EXPECT_EQ(
      Rows(f.console(), 19, 20),
      (std::vector<std::string>{
          " $010a $0109 $0108 $0107 $0106 $0105 $0104 $0103 $0102 $0101 $0100", "EXCLUDE    :"}));
  f.state().addressTop = -1;
  // The stack shrinks from three rows to one and everything below moves up, so text left from the
  // display before would show in these rows.
  ShowStatusDisplay(f.state());
  EXPECT_EQ(Rows(f.console(), 17, 19),
            (std::vector<std::string>{"STACK    :", "EXCLUDE    :", "TABLESTART :"}));
}

TEST(ShowStatusDisplay, LongListsContinueInColumnOneAfterAFirstRowOfTheLabelsWidth) {
  AnalysisFixture f;
  for (int address = 0x10; address <= 0x36; address += 2) {
    SetBits(f.state(), address, EXCLUDE);
    SetBits(f.state(), address, READBYTE);
  }
  ShowStatusDisplay(f.state());
  // Index 0 is the stack row. EXCLUDE takes two rows, so TABLESTART is at 3 and READBYTE, seven
  // labels after EXCLUDE, at 9 instead of 8.
  const std::vector<std::string> rows = Rows(f.console(), 17, 29);
  // Width 66 after a label of 13 characters: 16 items and their commas.
  EXPECT_EQ(rows[1],
            "EXCLUDE    : $10,$12,$14,$16,$18,$1a,$1c,$1e,$20,$22,$24,$26,$28,$2a,$2c,$2e,");
  EXPECT_EQ(rows[2], "$30,$32,$34,$36");
  EXPECT_EQ(rows[3], "TABLESTART :");
  // Width 68 after a label of 11 characters: 17 items.
  EXPECT_EQ(rows[9],
            "READBYTE : $10,$12,$14,$16,$18,$1a,$1c,$1e,$20,$22,$24,$26,$28,$2a,$2c,$2e,$30,");
  EXPECT_EQ(rows[10], "$32,$34,$36");
  EXPECT_EQ(rows[11], "WRITEBYTE:");
}

// The status area as writing every row of the display leaves it: the
// stack line, then each label with its list in chunks, each line wrapped by
// the console and the window scrolled by it.
std::vector<std::string> EveryRowWritten(const MirvaState& state) {
  // The model for the comparison: a console of its own where nothing is left out beforehand, so
  // wrapping and scrolling alone decide which rows remain.
  auto console = common::VirtualConsole::Create(50);
  console->SetTextWindow(kStatusAreaFirst, kStatusAreaLast);
  console->ClearScreen();
  std::string stack = "STACK    : ";
  // The same 36 entries at most that the display shows: with top 36, the indices 36 down to 1.
  for (int i = state.addressTop; i >= 0 && i > state.addressTop - kShownStackEntries; --i) {
    stack += "$" + common::HexDigits(state.addressStack[static_cast<std::size_t>(i)], 4) + " ";
  }
  if (state.addressTop + 1 > kShownStackEntries) stack += "...";
  console->WriteLine(stack);
  for (const AttributeRow& row : kAttributeRows) {
    console->Write(AttributeLabel(row));
    std::string list = AttributeList(state, row);
    // The cursor stands behind the label, so the width follows from it: column 12 after 11
    // characters gives 68, column 14 after 13 gives 66. One column stays free, so that no row ends
    // in the last one.
    int width = 80 - console->CursorColumn();
    // The body runs once for an empty list too, as the label's row still needs its end.
    do {
      console->WriteLine(common::TakeListChunk(list, width));
      width = 79;
    } while (!list.empty());
  }
  std::vector<std::string> rows = Rows(*console, kStatusAreaFirst, kStatusAreaLast);
  // The cursor row is compared as well, since it tells where the next text would go.
  rows.push_back("cursor " + std::to_string(console->CursorRow()));
  return rows;
}

std::vector<std::string> Shown(common::Console& console) {
  std::vector<std::string> rows = Rows(console, kStatusAreaFirst, kStatusAreaLast);
  rows.push_back("cursor " + std::to_string(console.CursorRow()));
  return rows;
}

TEST(ShowStatusDisplay, ListsLongerThanTheStatusAreaLeaveWhatWritingEveryRowLeaves) {
  // Lists of a few rows up to far more rows than the area has, and a stack
  // line that the console wraps.
  for (const int step : {40, 9, 5, 3, 2}) {
    AnalysisFixture f;
    PushEntries(f.state(), 0x100, 0x100 + step * 3);
    for (int address = 0; address <= 0x1fff; address += step) {
      SetBits(f.state(), address, READBYTE);
      if (address % 3 == 0) SetBits(f.state(), address, CODE);
      if (address < 0x100) MarkBitRead(f.state(), address, address % 8, 0x100, Recording{});
    }
    f.console().SetTextWindow(kTraceAreaFirst, kTraceAreaLast);
    f.console().MoveCursor(3, 4);
    ShowStatusDisplay(f.state());
    const std::vector<std::string> shown = Rows(f.console(), kStatusAreaFirst, kStatusAreaLast);
    std::vector<std::string> expected = EveryRowWritten(f.state());
    // The display puts the cursor back into the trace area, so the model's cursor entry has no
    // counterpart here.
    expected.pop_back();
    EXPECT_EQ(shown, expected) << "every " << step << "th address";
    EXPECT_EQ(f.console().CursorRow(), 3);
    EXPECT_EQ(f.console().CursorColumn(), 4);
  }
}

TEST(ShowStatusDisplay, ListsKeptFromDisplayToDisplayShowWhatFreshListsShow) {
  AnalysisFixture f;
  AttributeLists kept;
  // A fixed seed, so that the same steps come again in the next run with the same library.
  std::mt19937 random(4);
  for (int step = 0; step < 200; ++step) {
    const int address = std::uniform_int_distribution<int>(0, 0x2000)(random);
    const int bit = std::uniform_int_distribution<int>(0, 15)(random);
    SetBits(f.state(), address, static_cast<std::uint16_t>(1u << bit));
    if (step % 7 == 0) MarkBitWritten(f.state(), address & 0xff, step % 8, 0x100, Recording{});
    // At steps 49, 99, 149 and 199 every bit of that step's address is taken away, the one just
    // set included, by a direct write to the table instead of a call.
    if (step % 50 == 49) f.state().attributes[static_cast<std::size_t>(address)] = 0;
    ShowStatusDisplay(f.state(), kept);
    // Taken before the second display, which overwrites the same rows of the same console.
    const std::vector<std::string> withKept = Shown(f.console());
    ShowStatusDisplay(f.state());
    EXPECT_EQ(withKept, Shown(f.console())) << "step " << step;
  }
}

TEST(ShowStatusDisplay, EachRefreshReachesTheTerminalInOneWrite) {
  std::vector<std::string> writes;
  auto console = common::CreateTerminalConsoleForTest(
      50, 80, [&](std::string_view bytes) { writes.emplace_back(bytes); });
  MirvaState state(*console);
  state.settings.maxAddr = 0xff;
  // One byte more than `maxAddr` + 1, as the tables have an extra element too.
  state.image.bytes.assign(0x101, 0);
  CreateTables(state, 0xff);
  SetBits(state, 0x20, CODE);
  console->SetTextWindow(1, 15);
  console->ClearScreen();
  console->Write("ab");
  // Sends what is still pending, so that the count below starts clean and the first display's
  // write holds nothing older.
  console->Flush();
  const std::size_t before = writes.size();

  ShowStatusDisplay(state);
  // Changes the state between the two displays, so that the second has something new to send:
  // "$0020" on the stack.
  PushEntries(state, 0x20, 0x20);
  ShowStatusDisplay(state);
  ASSERT_EQ(writes.size(), before + 2);

  testing_support::TerminalEmulator terminal(50, 80);
  // The terminal gets all bytes from the start, because each write builds on the screen the
  // earlier ones left.
  for (const std::string& bytes : writes) terminal.Feed(bytes);
  EXPECT_EQ(terminal.At(17, 12).glyph + terminal.At(17, 13).glyph, "$0");
  // CODE is the twelfth label, and with the stack row at 17 it stands in row 29. Its list begins
  // in column 12, behind the 11 characters of the label.
  EXPECT_EQ(terminal.At(29, 12).glyph + terminal.At(29, 13).glyph + terminal.At(29, 14).glyph,
            "$20");
  EXPECT_EQ(terminal.Top(), 1);
  EXPECT_EQ(terminal.Bottom(), 15);
  // "ab" was written from row 1, column 1, so the cursor belongs in column 3 again.
  EXPECT_EQ(terminal.Row(), 1);
  EXPECT_EQ(terminal.Column(), 3);
}

TEST(ShowStatusDisplay, ARedirectedOutputReceivesEveryRowAlsoOfListsLongerThanTheStatusArea) {
  // 3 stack rows, 13 rows of empty lists and three lists of 128 entries in 9
  // rows each: 43 rows for an area of 34. The screen keeps the last of them,
  // but a redirected output gets each row as it is written, the first ones
  // too.
  testing_support::PipeOnStdin input;
  input.CloseWriteEnd();
  std::string written;
  {
    // The redirection has to be in place before the console is created, as the backend is chosen
    // from the standard streams found then.
    testing_support::StdoutToFile out;
    auto console = common::Console::CreateForHost();
    ASSERT_EQ(console->Backend(), common::ConsoleBackend::Stream);
    MirvaState state(*console);
    state.settings.maxAddr = 0x1ff;
    state.image.bytes.assign(0x200, 0);
    CreateTables(state, 0x1ff);
    PushEntries(state, 0x100, 0x124);  // 37 entries, $0124 on top
    // Every second address, so that no ranges form: 128 entries of 5 characters with their commas.
    // 13 in the first row, 7 rows of 15 and a last one of 10 make the 9 rows.
    for (int address = 0x100; address <= 0x1fe; address += 2) {
      SetBits(state, address, READBYTE);
      SetBits(state, address, WRITEBYTE);
      SetBits(state, address, CODE);
    }
    console->SetTextWindow(kTraceAreaFirst, kTraceAreaLast);
    ShowStatusDisplay(state);
    // The console is destroyed before the file is read, so that output it still held would be in
    // the file by then.
    console.reset();
    written = out.Text();
  }
  // After a label of 11 characters a row takes 68 characters (13 entries),
  // a continuation row 79 (15 entries).
  const std::string list =
      "$100,$102,$104,$106,$108,$10a,$10c,$10e,$110,$112,$114,$116,$118,\n"
      "$11a,$11c,$11e,$120,$122,$124,$126,$128,$12a,$12c,$12e,$130,$132,$134,$136,\n"
      "$138,$13a,$13c,$13e,$140,$142,$144,$146,$148,$14a,$14c,$14e,$150,$152,$154,\n"
      "$156,$158,$15a,$15c,$15e,$160,$162,$164,$166,$168,$16a,$16c,$16e,$170,$172,\n"
      "$174,$176,$178,$17a,$17c,$17e,$180,$182,$184,$186,$188,$18a,$18c,$18e,$190,\n"
      "$192,$194,$196,$198,$19a,$19c,$19e,$1a0,$1a2,$1a4,$1a6,$1a8,$1aa,$1ac,$1ae,\n"
      "$1b0,$1b2,$1b4,$1b6,$1b8,$1ba,$1bc,$1be,$1c0,$1c2,$1c4,$1c6,$1c8,$1ca,$1cc,\n"
      "$1ce,$1d0,$1d2,$1d4,$1d6,$1d8,$1da,$1dc,$1de,$1e0,$1e2,$1e4,$1e6,$1e8,$1ea,\n"
      "$1ec,$1ee,$1f0,$1f2,$1f4,$1f6,$1f8,$1fa,$1fc,$1fe\n";
  // The line ends within the stack entries come from the console's wrapping at 80 characters,
  // which the redirected output receives as well.
  EXPECT_EQ(written,
            "STACK    : $0124 $0123 $0122 $0121 $0120 $011f $011e $011d $011c $011b $011a $01\n"
            "19 $0118 $0117 $0116 $0115 $0114 $0113 $0112 $0111 $0110 $010f $010e $010d $010c\n"
            " $010b $010a $0109 $0108 $0107 $0106 $0105 $0104 $0103 $0102 $0101 ...\n"
            "EXCLUDE    : \nTABLESTART : \nBYTETABLE  : \nWORDTABLE  : \nSTRING     : \n"
            "JMPTBTARGET: \nJSRTBPROC  : \n"
            "READBYTE : " + list + "WRITEBYTE: " + list +
            "READBIT  : \nWRITEBIT : \n"
            "CODE     : " + list +
            "BRXTARGET: \nBSRPROC  : \nJMPTARGET: \nJSRPROC  : \n");
}

}  // namespace
}  // namespace mirva
