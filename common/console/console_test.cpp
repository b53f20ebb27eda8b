// The console model on the virtual backend.
#include "common/console/console.h"
#include "common/console/small_terminal.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Drives the console through the virtual backend and checks cells, cursor, transcript, keys and
// frames; the last two tests check how HoldWhileTooSmall covers the screen and gives it back. Each
// test makes its own console, so no state passes between them. Keys and size changes are queued
// before the call that reads them, because a wait on an empty queue returns ESC at once. Padded
// brings an expected text to the 80 characters that RowText returns.
std::string Padded(std::string text) {
  text.resize(kConsoleColumns, ' ');
  return text;
}

TEST(Console, WritingTheLastColumnMovesToTheNextRowAndALineEndThenLeavesAnEmptyRow) {
  auto console = VirtualConsole::Create(25);
  // 79 characters stop one short of the wrap, so the cursor is still in row 1; the b then fills
  // column 80 and moves it on.
  console->Write(std::string(79, 'a'));
  EXPECT_EQ(console->CursorRow(), 1);
  EXPECT_EQ(console->CursorColumn(), 80);
  console->Write("b");
  EXPECT_EQ(console->CursorRow(), 2);
  EXPECT_EQ(console->CursorColumn(), 1);
  // The wrap has already led to row 2, so this line end leaves that row empty and the c lands in
  // row 3. The transcript shows the two moves as two line feeds together.
  console->LineEnd();
  console->Write("c\nd");
  EXPECT_EQ(console->RowText(1), std::string(79, 'a') + "b");
  EXPECT_EQ(console->RowText(2), Padded(""));
  EXPECT_EQ(console->RowText(3), Padded("c"));
  EXPECT_EQ(console->RowText(4), Padded("d"));
  EXPECT_EQ(console->Transcript(), std::string(79, 'a') + "b\n\nc\nd");
}

TEST(Console, TheTextWindowScrollsAloneAndTheRowsOutsideItStay) {
  auto console = VirtualConsole::Create(6);
  console->MoveCursor(1, 1);
  console->Write("top");
  console->MoveCursor(6, 1);
  console->Write("bottom");
  console->SetTextWindow(2, 4);
  // SetTextWindow left the cursor in row 6, outside the window; clearing brings it to row 2, where
  // the lines below must start.
  console->ClearScreen();
  EXPECT_EQ(console->CursorRow(), 2);
  console->WriteLine("one");
  console->WriteLine("two");
  // The three lines fill rows 2 to 4. The line end after "three" comes on the window's last row,
  // so "one" is scrolled out and row 4 is free for "four".
  console->WriteLine("three");
  console->Write("four");
  EXPECT_EQ(console->RowText(1), Padded("top"));
  EXPECT_EQ(console->RowText(2), Padded("two"));
  EXPECT_EQ(console->RowText(3), Padded("three"));
  EXPECT_EQ(console->RowText(4), Padded("four"));
  EXPECT_EQ(console->RowText(6), Padded("bottom"));
  EXPECT_EQ(console->CursorRow(), 4);
}

TEST(Console, TheWholeScreenScrollsAtItsLastRow) {
  auto console = VirtualConsole::Create(3);
  // The third line end comes on row 3 of 3 and scrolls the "1" away. The transcript still has it,
  // as it records what was written and not what is shown.
  console->Write("1\n2\n3\n4");
  EXPECT_EQ(console->RowText(1), Padded("2"));
  EXPECT_EQ(console->RowText(3), Padded("4"));
  EXPECT_EQ(console->CursorRow(), 3);
  EXPECT_EQ(console->Transcript(), "1\n2\n3\n4");
}

TEST(Console, CellsKeepTheColoursTheyWereWrittenInAndClearingUsesTheCurrentBackground) {
  auto console = VirtualConsole::Create(25);
  console->SetColours(kLightGrey, kBlue);
  console->Write("x");
  console->SetColours(kLightRed, kBlack);
  console->Write("y");
  EXPECT_EQ(console->CellAt(1, 1).ch, 'x');
  EXPECT_EQ(console->CellAt(1, 1).foreground, kLightGrey);
  EXPECT_EQ(console->CellAt(1, 1).background, kBlue);
  EXPECT_EQ(console->CellAt(1, 2).foreground, kLightRed);
  console->SetColours(kLightGrey, kBlue);
  // Row 2 is the last one cleared: its column 80 turns blue while row 3 keeps the black it started
  // with.
  console->ClearRows(1, 2);
  EXPECT_EQ(console->CellAt(1, 1).ch, ' ');
  EXPECT_EQ(console->CellAt(2, 80).background, kBlue);
  EXPECT_EQ(console->CellAt(3, 1).background, kBlack);
  EXPECT_EQ(console->CursorColumn(), 3);  // clearing rows leaves the cursor
}

TEST(Console, PositionsOutsideTheScreenAreClampedOrBlank) {
  auto console = VirtualConsole::Create(25);
  // Row 99 becomes 25 and column 0 becomes 1. CellAt below clamps in the same way, to row 1,
  // column 80, which is blank here.
  console->MoveCursor(99, 0);
  EXPECT_EQ(console->CursorRow(), 25);
  EXPECT_EQ(console->CursorColumn(), 1);
  EXPECT_EQ(console->RowText(0), Padded(""));
  EXPECT_EQ(console->RowText(26), Padded(""));
  EXPECT_EQ(console->CellAt(-5, 500).ch, ' ');
}

TEST(Console, KeysComeFromTheQueueAndAnEmptyQueueGivesEscape) {
  auto console = VirtualConsole::Create(25);
  EXPECT_FALSE(console->PollKey().has_value());
  console->QueueKeys({SpecialKey(kScanUp, true), CharKey('x')});
  console->QueueText("j\n");
  EXPECT_EQ(console->WaitKey(), SpecialKey(kScanUp, true));
  EXPECT_EQ(console->PollKey(), CharKey('x'));
  EXPECT_EQ(console->WaitKey(), CharKey('j'));
  EXPECT_EQ(console->WaitKey(), CharKey(kKeyReturn));
  // This ESC comes from the empty queue and is not stored in it, so the poll after it still finds
  // no key.
  EXPECT_EQ(console->WaitKey(), CharKey(kKeyEscape));
  EXPECT_FALSE(console->PollKey().has_value());
}

TEST(Console, CursorStateAndBeepsAreRecorded) {
  auto console = VirtualConsole::Create(50, false);
  EXPECT_EQ(console->Rows(), 50);
  EXPECT_FALSE(console->IsColourDisplay());
  EXPECT_EQ(console->Backend(), ConsoleBackend::Virtual);
  EXPECT_TRUE(console->CursorVisible());
  console->ShowCursor(false);
  EXPECT_FALSE(console->CursorVisible());
  console->Beep();
  console->Beep();
  EXPECT_EQ(console->BeepCount(), 2);
  // Beeps and cursor changes are not text and leave no mark in the transcript.
  EXPECT_EQ(console->Transcript(), "");
}

TEST(Console, APositionedWriteMovesNoCursorScrollsNothingAndIsCutAtTheEdges) {
  auto console = VirtualConsole::Create(3);
  console->Write("ab");
  // Columns 76 to 80 take "vwxyz" and the "!" is cut. Write would scroll after filling this last
  // cell, so an unchanged row 1 shows that WriteAt does not.
  console->WriteAt(3, 76, "vwxyz!", kLightRed, kBlue);  // the last cell of the screen
  // The 1 and the 2 fall on columns -1 and 0, so only the c is put, over the a in column 1.
  console->WriteAt(1, -1, "12c", kLightGrey, kBlack);
  console->WriteAt(0, 1, "off the screen", kLightGrey, kBlack);
  console->WriteAt(4, 1, "off the screen", kLightGrey, kBlack);
  EXPECT_EQ(console->CursorRow(), 1);
  EXPECT_EQ(console->CursorColumn(), 3);
  EXPECT_EQ(console->RowText(1), Padded("cb"));
  EXPECT_EQ(console->RowText(2), Padded(""));
  EXPECT_EQ(console->RowText(3), Padded(std::string(75, ' ') + "vwxyz"));
  EXPECT_EQ(console->CellAt(3, 80).foreground, kLightRed);
  EXPECT_EQ(console->CellAt(3, 80).background, kBlue);
  EXPECT_EQ(console->Transcript(), "ab");
}

TEST(Console, OnlyTheOutermostFrameIsPresented) {
  auto console = VirtualConsole::Create(25);
  // This call must neither count as a presented frame nor disturb the depth that the two calls
  // below build up.
  console->PresentFrame();  // no frame open
  console->BeginFrame();
  console->BeginFrame();
  console->Write("x");
  // The depth goes from 2 to 1 here, so nothing is presented until the second call.
  console->PresentFrame();
  EXPECT_EQ(console->PresentCount(), 0);
  console->PresentFrame();
  EXPECT_EQ(console->PresentCount(), 1);
  EXPECT_EQ(console->Transcript(), "x");
}

TEST(Console, TheResizeNoticeComesOnceBeforeTheQueuedKeysAndOnlyWhenAskedFor) {
  auto console = VirtualConsole::Create(25, true, 132);
  EXPECT_EQ(console->Columns(), 132);
  console->QueueText("a");
  // A change made while the notice is off is not kept for later: after the notice is turned on,
  // the first key is still the a.
  console->SimulateResize();  // the notice is off
  console->SetResizeNotice(true);
  EXPECT_EQ(console->WaitKey(), CharKey('a'));
  console->QueueText("b");
  // Two changes before the next read give a single notice, and it overtakes the b that was queued
  // earlier.
  console->SimulateResize();
  console->SimulateResize();
  EXPECT_EQ(console->PollKey(), SpecialKey(kScanResize));
  EXPECT_EQ(console->WaitKey(), CharKey('b'));
  EXPECT_FALSE(console->PollKey().has_value());
}

}  // namespace
}  // namespace common

namespace common {
namespace {

TEST(SmallTerminal, AScreenHeldWhileTheTerminalIsTooSmallComesBackAsItWas) {
  auto console = VirtualConsole::Create(50);
  console->SetResizeNotice(true);
  // The marks stand in the first and the last row, each in its own colours, and the window, cursor
  // and current colours all differ from their defaults. Whatever the hold fails to restore
  // therefore shows in the checks at the end.
  console->WriteAt(1, 1, "title", kLightGrey, kBlue);
  console->WriteAt(50, 75, "end", kBlack, kLightGrey);
  console->SetTextWindow(1, 15);
  console->MoveCursor(7, 12);
  console->SetColours(kLightRed, kBlack);
  std::vector<std::string> before;
  for (int row = 1; row <= 50; ++row) before.push_back(console->RowText(row));

  console->RecordScreensAtKeyWaits();
  console->QueueResize(25, 80);
  console->QueueKeys({CharKey('x'), SpecialKey(kScanUp)});  // passed over
  console->QueueResize(49, 120);                             // one row short
  console->QueueResize(60, 100);
  // This wait takes the notice for 25 x 80, so the terminal is already too small when the hold
  // begins, with x and the up key still queued. Only 60 x 100 meets both limits and ends it with
  // nullopt.
  ASSERT_EQ(console->WaitKey(), SpecialKey(kScanResize));
  EXPECT_EQ(HoldWhileTooSmall(*console, 50, 80, "zu klein"), std::nullopt);

  const auto& screens = console->ScreensAtKeyWaits();
  ASSERT_EQ(screens.size(), 5u);  // the first wait, x, up, and the two sizes too small
  // The message is centred: its 8 characters leave 72 columns, 36 on each side. The middle of 25
  // rows is row 13, index 12; for the 49 rows checked below it is row 25, index 24.
  std::vector<std::string> small(25, std::string(80, ' '));
  small[12] = std::string(36, ' ') + "zu klein" + std::string(36, ' ');  // row 13, column 37
  EXPECT_EQ(screens[1], small);
  EXPECT_EQ(screens[3], small);
  EXPECT_EQ(screens[4].size(), 49u);
  EXPECT_EQ(screens[4][24], std::string(36, ' ') + "zu klein" + std::string(36, ' '));

  // The console keeps its new height: the 50 saved rows return at the top and the added rows stay
  // blank.
  EXPECT_EQ(console->Rows(), 60);
  for (int row = 1; row <= 50; ++row) EXPECT_EQ(console->RowText(row), before[row - 1]) << row;
  EXPECT_EQ(console->RowText(60), std::string(80, ' '));
  EXPECT_EQ(console->CellAt(1, 1).background, kBlue);
  EXPECT_EQ(console->CellAt(50, 75).foreground, kBlack);
  EXPECT_EQ(console->TextWindowFirst(), 1);
  EXPECT_EQ(console->TextWindowLast(), 15);
  EXPECT_EQ(console->CursorRow(), 7);
  EXPECT_EQ(console->CursorColumn(), 12);
  EXPECT_EQ(console->Foreground(), kLightRed);
}

TEST(SmallTerminal, EscapeEndsTheHoldAndALargeEnoughTerminalIsNoHold) {
  auto console = VirtualConsole::Create(50);
  console->WriteAt(3, 1, "trace", kLightGrey, kBlack);
  console->QueueResize(50, 80);
  // A size equal to the limits is large enough, so the call returns without reading a key and the
  // queued change is left for the poll.
  EXPECT_EQ(HoldWhileTooSmall(*console, 50, 80, "zu klein"), std::nullopt);
  EXPECT_EQ(console->RowText(3).substr(0, 5), "trace");
  EXPECT_EQ(console->PollKey(), SpecialKey(kScanResize));  // nothing was waited for

  // 30 rows are fewer than the 50 asked for, so the hold waits. It returns the ESC that ends it,
  // which the caller can tell from the nullopt of a terminal that is large enough, and the text
  // comes back in this case too.
  console->SimulateResize(30, 80);
  console->QueueKeys({CharKey(kKeyEscape)});
  EXPECT_EQ(HoldWhileTooSmall(*console, 50, 80, "zu klein"), CharKey(kKeyEscape));
  EXPECT_EQ(console->RowText(3).substr(0, 5), "trace");
}

}  // namespace
}  // namespace common
