// The terminal backend's byte stream, fed to a small terminal: what it shows
// must be the model, and a frame must reach it in one write.
#include "common/console/console.h"

#include "common/host/cp437.h"
#include "tests/terminal_emulator.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common {
namespace {

using testing_support::TerminalEmulator;

// SGR foreground number of each DOS colour (DOS order: black, blue, green,
// cyan, red, magenta, brown, light grey, then the bright ones).
constexpr int kSgrForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

struct TerminalRig {
  explicit TerminalRig(int rows, std::vector<Key> keys = {})
      : terminal(rows, kConsoleColumns),
        console(CreateTerminalConsoleForTest(
            rows, kConsoleColumns,
            [this](std::string_view bytes) {
              writes.emplace_back(bytes);
              terminal.Feed(bytes);
            },
            std::move(keys))) {}

  std::vector<std::string> writes;
  TerminalEmulator terminal;
  std::unique_ptr<Console> console;
};

// Every cell (a blank shows only its background), the cursor and its state.
void ExpectTerminalShowsModel(const TerminalEmulator& terminal, const Console& model) {
  for (int row = 1; row <= model.Rows(); ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) {
      const Cell& cell = model.CellAt(row, column);
      const TerminalEmulator::Cell& shown = terminal.At(row, column);
      ASSERT_EQ(shown.glyph, Cp437Glyph(cell.ch)) << "row " << row << ", column " << column;
      ASSERT_EQ(shown.background, kSgrForeground[cell.background] + 10)
          << "row " << row << ", column " << column;
      if (cell.ch != ' ') {
        ASSERT_EQ(shown.foreground, kSgrForeground[cell.foreground])
            << "row " << row << ", column " << column;
      }
    }
  }
  EXPECT_EQ(terminal.Row(), model.CursorRow());
  EXPECT_EQ(terminal.Column(), model.CursorColumn());
  EXPECT_EQ(terminal.CursorVisible(), model.CursorVisible());
  EXPECT_EQ(terminal.BlockCursor(), model.BlockCursor());
  EXPECT_EQ(terminal.Top(), model.TextWindowFirst());
  EXPECT_EQ(terminal.Bottom(), model.TextWindowLast());
}

// Writing, scrolling the whole screen and a text window, positioned writes,
// clearing, colours and the cursor's state: used inside and outside frames.
void DrawScreenWithScrolling(Console& console) {
  console.SetColours(kLightGrey, kBlack);
  console.ClearScreen();
  for (int line = 1; line <= 9; ++line) console.WriteLine("line " + std::to_string(line));
  console.Write(std::string(79, '\xc4') + "\xb3");  // the 80th column moves to the next row
  console.Write("after the wrap");
  console.SetTextWindow(2, 4);
  console.MoveCursor(4, 1);
  console.SetColours(kLightRed, kBlue);
  console.Write("one\ntwo\nthree\nfour");
  console.WriteAt(6, 75, "positioned beyond the edge", kBlack, kLightGrey);
  console.LineEnd();  // the window scrolls, although the last write was elsewhere
  console.Write("five");
  console.WriteAt(4, 1, "\x10", 14, 4);
  console.SetColours(kLightGrey, kBlue);
  console.ClearRows(5, 5);
  console.SetTextWindow(1, 6);
  console.MoveCursor(6, 3);
  console.Write("end");
  console.ShowCursor(false);
  console.SetBlockCursor(true);
}

TEST(TerminalBackend, OutsideAFrameEveryChangeReachesTheTerminalAsTheModelHasIt) {
  TerminalRig rig(6);
  DrawScreenWithScrolling(*rig.console);
  rig.console->Flush();
  ExpectTerminalShowsModel(rig.terminal, *rig.console);

  // A frame afterwards relies on what the terminal was sent before: the rows
  // get back the texts that scrolling moved away.
  rig.console->BeginFrame();
  rig.console->SetColours(kLightGrey, kBlack);
  rig.console->ClearScreen();
  for (int row = 1; row <= 6; ++row) {
    rig.console->WriteAt(row, 1, "line " + std::to_string(row), kLightGrey, kBlack);
  }
  rig.console->PresentFrame();
  ExpectTerminalShowsModel(rig.terminal, *rig.console);
}

TEST(TerminalBackend, AFrameReachesTheTerminalInOneWriteAndShowsTheModel) {
  TerminalRig rig(20);
  rig.console->BeginFrame();
  rig.console->BeginFrame();  // an inner frame only counts
  DrawScreenWithScrolling(*rig.console);
  for (int row = 7; row <= 20; ++row) {  // more than a buffer's worth of bytes
    rig.console->WriteAt(row, 1, std::string(80, '\xdb'), row % 16, 15 - row % 16);
  }
  rig.console->WriteAt(3, 5, "over the blocks", kLightGrey, kBlack);
  rig.console->Beep();
  rig.console->PresentFrame();
  EXPECT_TRUE(rig.writes.empty());
  rig.console->PresentFrame();
  ASSERT_EQ(rig.writes.size(), 1u);
  EXPECT_GT(rig.writes[0].size(), 4096u);
  ExpectTerminalShowsModel(rig.terminal, *rig.console);
  EXPECT_EQ(rig.terminal.Bells(), 1);
}

TEST(TerminalBackend, AFrameSendsOnlyTheCellsThatDifferFromWhatTheTerminalShows) {
  TerminalRig rig(3);
  rig.console->BeginFrame();
  rig.console->ShowCursor(false);
  rig.console->ClearScreen();
  rig.console->Write("abc");
  rig.console->PresentFrame();
  ASSERT_EQ(rig.writes.size(), 1u);

  rig.console->BeginFrame();
  rig.console->WriteAt(1, 1, "abc", kLightGrey, kBlack);  // what the terminal already shows
  rig.console->PresentFrame();
  EXPECT_EQ(rig.writes.size(), 1u);

  rig.console->BeginFrame();
  rig.console->WriteAt(2, 10, "x", kLightGrey, kBlack);
  rig.console->PresentFrame();
  ASSERT_EQ(rig.writes.size(), 2u);
  EXPECT_EQ(rig.writes[1], "\x1b[2;10Hx\x1b[1;4H");
  ExpectTerminalShowsModel(rig.terminal, *rig.console);
}

TEST(TerminalBackend, AKeyWaitInsideAFrameShowsTheFrameFirst) {
  TerminalRig rig(3, {CharKey('j')});
  rig.console->BeginFrame();
  rig.console->ClearScreen();
  rig.console->Write("Frage? ");
  EXPECT_EQ(rig.console->PollKey(), CharKey('j'));
  EXPECT_TRUE(rig.writes.empty());  // a poll keeps the frame together
  rig.console->Write("Ja");
  EXPECT_EQ(rig.console->WaitKey(), CharKey(kKeyEscape));
  ASSERT_EQ(rig.writes.size(), 1u);
  ExpectTerminalShowsModel(rig.terminal, *rig.console);
  rig.console->PresentFrame();
  EXPECT_EQ(rig.writes.size(), 1u);
}

TEST(TerminalBackend, AfterASizeChangeTheNextFrameSendsEveryCell) {
  for (bool notice : {false, true}) {
    TerminalRig rig(4, {SpecialKey(kScanResize), CharKey('x')});
    rig.console->SetResizeNotice(notice);
    rig.console->BeginFrame();
    rig.console->SetTextWindow(2, 3);
    rig.console->ClearRows(1, 4);
    rig.console->WriteAt(1, 1, "title", kLightGrey, kBlue);
    rig.console->PresentFrame();
    // The terminal reflows its content and resets its scroll region.
    rig.terminal.Feed("\x1b[r\x1b[1;1Hgarbage\r\ngarbage");
    if (notice) {
      EXPECT_EQ(rig.console->WaitKey(), SpecialKey(kScanResize));
    }
    EXPECT_EQ(rig.console->WaitKey(), CharKey('x')) << notice;
    rig.console->BeginFrame();
    rig.console->PresentFrame();
    ExpectTerminalShowsModel(rig.terminal, *rig.console);
  }
}

}  // namespace
}  // namespace common
