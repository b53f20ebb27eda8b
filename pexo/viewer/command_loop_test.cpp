// The viewer on the virtual console: scripted keys in, screen rows out.
#include "pexo/viewer/command_loop.h"

#include "pexo/viewer/help_box.h"
#include "pexo/viewer/operand_address.h"
#include "pexo/viewer/search.h"
#include "pexo/viewer/viewer_test_fixture.h"

#include <gtest/gtest.h>

namespace pexo {
namespace {

using common::CharKey;
using common::Key;
using common::SpecialKey;

// Drives the viewer with scripted keys on a virtual console and compares whole screen rows. Most
// tests build a Viewer over an image filled with nops, send keys with Press or a line with
// Command, and then read the windows, the input row, the message row or the state. Because a nop
// is one byte long, the address of every row can be worked out from the first. Later tests add
// images with jumps, search targets and symbols, change the terminal's size, and at the end count
// the writes to a terminal backend.
const std::string kSeparator(80, '\xc4');
const std::string kTitle = "Disassembler f\x81r MC6805 V1.0 - T.BIN";  // 36 characters
// The bar fills all 80 columns: 22 blanks, 36 characters of title and 22 blanks.
const std::string kTitleRow = std::string(22, ' ') + kTitle + std::string(22, ' ');
const std::string kStatusRow = std::string(29, ' ') + "F1 fuer Hilfe druecken" + std::string(29, ' ');
// The range comes from the image's start and length: 0 + $8000 - 1 is $7FFF. The F1 hint is not
// part of it, since it follows only on the first draw.
const std::string kLoaded = "Speicher von $0 bis $7FFF geladen";
const Key kUp = SpecialKey(common::kScanUp);
const Key kDown = SpecialKey(common::kScanDown);
const Key kTab = CharKey(common::kKeyTab);

// Counts on from the scan code of F1, so F(5) is that code plus 4. F11 is not reached this way and
// has its own constant.
Key F(int n, bool shift = false, bool ctrl = false) {
  return SpecialKey(static_cast<std::uint8_t>(common::kScanF1 + n - 1), shift, ctrl);
}

// The cast keeps bytes above $7F positive. Control characters in the text become keys too, so "\r"
// at the end runs the line and "\x1b" is ESC.
std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char ch : text) keys.push_back(CharKey(static_cast<std::uint8_t>(ch)));
  return keys;
}

// One row per byte holds for nops alone, and the addresses are not wrapped, so the range must end
// by $7FFF.
std::vector<std::string> NopRows(int address, int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back(NopRow(address + i));
  return rows;
}

std::vector<std::string> NopDumpRows(int address, int count) {
  std::vector<std::string> rows;
  // The mask repeats the wrap of the dump window: the row behind $7ff0 is $0000.
  for (int i = 0; i < count; ++i) rows.push_back(NopDumpRow((address + 16 * i) & 0x7FFF));
  return rows;
}

// Rows 2..12 of a 25-row screen with H = 10.
std::vector<std::string> UnassembleWindow(const Viewer& viewer) { return viewer.Rows(2, 12); }
// Rows 17..24.
std::vector<std::string> DumpWindow(const Viewer& viewer) { return viewer.Rows(17, 24); }
// The row is fixed for H = 10, as the message stands in row H + 5. Tests that change the height
// read their row directly.
std::string MessageLine(const Viewer& viewer) { return viewer.Row(15); }

// H = 16 on 25 rows, nops from $0100 in both windows: unassemble rows 2..18,
// separators 19 and 22, the loaded message, dump rows 23..24.
void ExpectTheLayoutOfH16On25Rows(const Viewer& viewer) {
  // The window shows H + 1 rows, here 17. The extra one is the row that a page down moves to the
  // top.
  EXPECT_EQ(viewer.Rows(2, 18), NopRows(0x100, 17));
  EXPECT_EQ(viewer.Row(19), kSeparator);
  EXPECT_EQ(viewer.Row(20), Padded(">"));
  EXPECT_EQ(viewer.Row(21), Padded(kLoaded));
  EXPECT_EQ(viewer.Row(22), kSeparator);
  EXPECT_EQ(viewer.Rows(23, 24), NopDumpRows(0x100, 2));
  EXPECT_EQ(viewer.Row(25), kStatusRow);
}
// Like the message row this holds for H = 10 only, because the input stands in row H + 4.
std::string InputLine(const Viewer& viewer) { return viewer.Row(14); }

// Compares all 25 rows at once, so that a window one row too high or too low shows up here before
// the tests that read single windows.
TEST(ViewerScreenTest, TheFirstScreenOn25Rows) {
  Viewer viewer(NopImage());
  std::vector<std::string> expected = {kTitleRow};
  for (const std::string& row : NopRows(0x100, 11)) expected.push_back(row);
  expected.push_back(kSeparator);
  expected.push_back(Padded(">"));
  expected.push_back(Padded(kLoaded + " - F1 fuer Hilfe druecken!"));
  expected.push_back(kSeparator);
  for (const std::string& row : NopDumpRows(0x100, 8)) expected.push_back(row);
  expected.push_back(kStatusRow);
  EXPECT_EQ(viewer.Rows(1, 25), expected);

  // One cell of the bar and one of a window stand for their areas; the row comparison above covers
  // characters but no colours.
  const common::Cell& bar = viewer.console().CellAt(25, 1);
  EXPECT_EQ(bar.foreground, common::kLightGrey);
  EXPECT_EQ(bar.background, common::kBlue);
  const common::Cell& window = viewer.console().CellAt(2, 1);
  EXPECT_EQ(window.foreground, common::kLightGrey);
  EXPECT_EQ(window.background, common::kBlack);
}

// The last argument switches the bars from light grey on blue to black on light grey. 50 rows
// start with H = 27, so the unassemble window ends in row 29 and the dump has rows 34 to 49.
TEST(ViewerScreenTest, BarsOnAMonochromeDisplayAndTheLayoutOf50Rows) {
  Viewer viewer(NopImage(), "0 $100", 50, false);
  const common::Cell& bar = viewer.console().CellAt(1, 40);
  EXPECT_EQ(bar.foreground, common::kBlack);
  EXPECT_EQ(bar.background, common::kLightGrey);
  EXPECT_EQ(viewer.Rows(2, 29), NopRows(0x100, 28));
  EXPECT_EQ(viewer.Row(30), kSeparator);
  EXPECT_EQ(viewer.Row(31), Padded(">"));
  EXPECT_EQ(viewer.Row(32), Padded(kLoaded + " - F1 fuer Hilfe druecken!"));
  EXPECT_EQ(viewer.Row(33), kSeparator);
  EXPECT_EQ(viewer.Rows(34, 49), NopDumpRows(0x100, 16));
  EXPECT_EQ(viewer.Row(50), kStatusRow);
}

// An empty line repeats the last command, which is u from the start on. It moves by H = 10, so
// $010a goes from the last row to the first.
TEST(ViewerCommandTest, ReturnAfterTheStartShowsTheNextPage) {
  Viewer viewer(NopImage());
  viewer.Command("");
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x10a, 11));
  EXPECT_EQ(MessageLine(viewer), Padded(""));
}

// b exchanges the shown address with the remembered one, so a second b leads back again. Paging
// with RETURN does not touch the remembered $0200, but b then stores the page reached, $010a.
TEST(ViewerCommandTest, UnassembleReturnAndBackTwice) {
  Viewer viewer(NopImage(), "0 $200");
  viewer.Command("u 100");
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x100, 11));
  EXPECT_EQ(MessageLine(viewer), Padded("mit b kann nach $0200 zurueckgekehrt werden"));
  viewer.Command("");
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x10a, 11));
  viewer.Command("b");
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x200, 11));
  EXPECT_EQ(MessageLine(viewer), Padded("mit b kann nach $010a zurueckgekehrt werden"));
  viewer.Command("b");
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x10a, 11));
  EXPECT_EQ(MessageLine(viewer), Padded("mit b kann nach $0200 zurueckgekehrt werden"));
  EXPECT_EQ(InputLine(viewer), Padded(">"));
}

// A line of blanks counts as empty and repeats the last command, even one that was unknown.
TEST(ViewerCommandTest, BackWithoutAnAddressAndUnknownCommandsRepeated) {
  Viewer viewer(NopImage());
  viewer.Command("b");
  EXPECT_EQ(MessageLine(viewer), Padded("keine Adresse gemerkt"));
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x100, 11));
  viewer.Command("x1");
  EXPECT_EQ(MessageLine(viewer), Padded("unbekannter Befehl: x1"));
  // TAB ends the line editor without running anything, which gives the tests a way to start a new
  // cycle.
  viewer.Press(kTab);  // a new cycle: the message line is cleared
  EXPECT_EQ(MessageLine(viewer), Padded(""));
  viewer.Command("   ");
  EXPECT_EQ(MessageLine(viewer), Padded("unbekannter Befehl: x1"));
}

// The decimal #256 is $0100. Paging is by 7 of the 8 rows, 112 bytes: $0100 goes to $0170, and
// $7fff goes to $806f, which is $006f modulo $8000.
TEST(ViewerCommandTest, DumpCommands) {
  Viewer viewer(NopImage(), "0 $200");
  viewer.Command("d #256");
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x100, 8));
  viewer.Command("d");  // on by 16 x DH = 7 rows
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x170, 8));
  viewer.Command("m 7ff0");
  EXPECT_EQ(viewer.Row(17), NopDumpRow(0x7ff0));
  EXPECT_EQ(viewer.Row(18), NopDumpRow(0x0000));
  viewer.Command("mem ffff");  // a negative reading is taken as $FFFF modulo $8000
  EXPECT_EQ(viewer.Row(17), NopDumpRow(0x7fff));
  viewer.Command("");
  EXPECT_EQ(viewer.Row(17), NopDumpRow(0x006f));
  // The unassemble window has kept its address through all the dump commands.
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x200, 11));
}

TEST(ViewerCommandTest, TypedLettersAreLowered) {
  Viewer viewer(NopImage());
  std::vector<Key> keys = Typed("U 1F0");
  // TAB keeps the text in the input row, so its lowered form can be read there before RETURN runs
  // it.
  keys.push_back(kTab);
  viewer.Press(keys);
  EXPECT_EQ(InputLine(viewer), Padded(">u 1f0"));
  viewer.Command("");
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x1f0, 11));
  // The command is remembered without its address. A repeat therefore pages on and does not jump
  // to $01f0 again.
  EXPECT_EQ(viewer.state().lastCommand, "u");
}

// The single letter x quits, although x1 is an unknown command.
TEST(ViewerCommandTest, QuitWordsAndEscape) {
  for (const std::vector<Key>& keys :
       {Typed("q\r"), Typed("quit\r"), Typed("x\r"), Typed("exit\r"), Typed("\x1b")}) {
    Viewer viewer(NopImage());
    EXPECT_EQ(viewer.PressUntilEnd(keys), 0);
    // Quit clears the screen and writes one line end before its text, so the text stands in row 2
    // and the cursor ends in row 3.
    std::vector<std::string> expected(25, Padded(""));
    expected[1] = Padded("Auf Wiedersehen!");
    EXPECT_EQ(viewer.Rows(1, 25), expected);
    EXPECT_EQ(viewer.console().CursorRow(), 3);
  }
}

// Closing the box redraws the whole screen, which clears typed text such as abc and shows the
// loaded message without the hint of the first draw.
TEST(ViewerCommandTest, TheHelpWordsAndF1ShowTheBoxAndRedraw) {
  std::vector<Key> textThenF1 = Typed("abc");
  textThenF1.push_back(F(1));
  for (const std::vector<Key>& keys :
       {Typed("h\r"), Typed("hilfe\r"), Typed("help\r"), Typed("?\r"), textThenF1}) {
    Viewer viewer(NopImage());
    viewer.Press(keys);  // the box takes the next key and goes
    EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x100, 11));
    EXPECT_EQ(MessageLine(viewer), Padded(kLoaded));
    EXPECT_EQ(InputLine(viewer), Padded(">"));
    // Help does not become the last command, so RETURN afterwards pages on and does not open the
    // box again.
    EXPECT_EQ(viewer.state().lastCommand, "u");
  }
}

// The keys left in the input row tell how many the help took. In the first case F1 opens it, F1
// turns the page and x closes it, so nothing is left.
TEST(ViewerCommandTest, F1WhileTheBoxIsShownTurnsToTheSecondPageAnyOtherKeyCloses) {
  struct HelpCase {
    std::vector<Key> keys;
    std::string input;  // what is left for the input line
  };
  const std::vector<HelpCase> cases = {
      {{F(1), F(1), CharKey('x')}, ">"},           // the second page takes the x
      {{F(1), F(1), F(1), CharKey('x')}, ">x"},    // F1 there closes it too
      {{F(1), F(1, true), CharKey('x')}, ">x"},    // SHIFT+F1 closes the first page
      {{F(1), CharKey('x'), CharKey('y')}, ">y"},  // as does any other key
  };
  for (const HelpCase& c : cases) {
    Viewer viewer(NopImage());
    viewer.Press(c.keys);
    EXPECT_EQ(InputLine(viewer), Padded(c.input));
    EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x100, 11));
    EXPECT_EQ(MessageLine(viewer), Padded(kLoaded));
  }
}

// The second page is drawn over the first. Its empty rows are compared too, which would show any
// text of the first page left standing.
TEST(HelpBoxTest, TheSecondPageInTheSameFrame) {
  Viewer viewer(NopImage(), "0 $100", 50);
  DrawHelpBox(viewer.console());
  DrawSecondHelpPage(viewer.console());
  auto text = [](std::string_view line) {
    // A row of the box has 73 characters: a border, 71 blanks and a border. The text starts behind
    // three of the blanks.
    std::string row = "\xb3" + std::string(71, ' ') + "\xb3";
    row.replace(4, line.size(), line);
    return row;
  };
  const std::vector<std::string> box = {
      "\xda" + std::string(71, '\xc4') + "\xbf",
      text("SHORT HELP, PAGE 2"),
      "\xc3" + std::string(71, '\xc4') + "\xb4",
      text("s a6 1f             search bytes behind the memory dump address"),
      text("s \"text\"            search text as typed"),
      text("s                   search again"),
      text(""),
      text("F8                  follow the operand of the first row"),
      text("b                   back from there"),
      text(""),
      text("pexo --symbols FILE IMAGE [ORG [START]]"),
      text("                    names of the symbol file in the disassembly"),
      text("u NAME, d NAME      a name in place of an address"),
      text(""),
      text("u $1a29, u 0x1a29   hex addresses behind $ or 0x too"),
      text(""), text(""), text(""), text(""), text(""),
      "\xc0" + std::string(71, '\xc4') + "\xd9",
  };
  // Only the 73 columns of the box are compared, from column 5 on. Its 21 rows leave 14 above and
  // 15 below.
  for (int i = 0; i < 21; ++i) {  // rows 15 to 35 of 50
    EXPECT_EQ(viewer.Row(15 + i).substr(4, 73), box[static_cast<std::size_t>(i)]) << 15 + i;
  }
  // The row directly above the box still shows the nop at $010c, so the box begins no higher than
  // row 15.
  EXPECT_EQ(viewer.Row(14), NopRow(0x100 + 12));
}

TEST(HelpBoxTest, TheBoxOverTheScreen) {
  Viewer viewer(NopImage());
  DrawHelpBox(viewer.console());
  const std::string top = "\xda" + std::string(71, '\xc4') + "\xbf";
  const std::string bottom = "\xc0" + std::string(71, '\xc4') + "\xd9";
  // Builds each expected row at full width, so the blanks behind a text are checked as well as the
  // text.
  auto text = [](std::string_view line) {
    std::string row = "\xb3" + std::string(71, ' ') + "\xb3";
    row.replace(4, line.size(), line);
    return row;
  };
  const std::vector<std::string> box = {
      top,
      text("SHORT HELP"),
      "\xc3" + std::string(71, '\xc4') + "\xb4",
      text("u [address]         unassemble"),
      text("b                   back to last address"),
      text("d [address]         memory dump"),
      text("q or ESC            quit"),
      text(""),
      text("\x18\x19                  scroll disassemble window"),
      text("SHIFT+\x18\x19            scroll memory dump window"),
      text("CTRL+\x18\x19             change sizes of windows"),
      text("RETURN              last command"),
      text(""),
      text("F2,F3 or F4         load address buffer with disassemble address"),
      text("F5,F6 or F7         load disassemble address with address buffer"),
      text(""),
      text("SHIFT+F2,F3 or F4   load address buffer with memory dump address"),
      text("SHIFT+F5,F6 or F7   load memory dump address with address buffer"),
      text(""),
      text("SHIFT+F1            both addresses to start values"),
      bottom,
  };
  // Rows 3 to 23, columns 5 to 77; what the screen shows stays beside it.
  for (int i = 0; i < 21; ++i) {
    const int row = 3 + i;
    // Works out what the screen shows beneath each row of the box: nops down to row 12, separators
    // in rows 13 and 16, the input and message rows between them, and the dump from row 17.
    std::string under = row <= 12 ? NopRow(0x101 + i) : row == 13 || row == 16 ? kSeparator
                                    : row == 14 ? Padded(">") : row == 15 ? Padded(kLoaded + " - F1 fuer Hilfe druecken!")
                                                : NopDumpRow(0x100 + 16 * (row - 17));
    // Four columns of the screen, 73 of the box and the last three of the screen make up the 80.
    EXPECT_EQ(viewer.Row(row), under.substr(0, 4) + box[static_cast<std::size_t>(i)] + under.substr(77))
        << row;
  }
  EXPECT_EQ(viewer.Row(2), NopRow(0x100));
  EXPECT_EQ(viewer.Row(24), NopDumpRow(0x170));
  // The box has the screen's colours exchanged, black on light grey, which the row comparison
  // cannot see.
  const common::Cell& cell = viewer.console().CellAt(3, 5);
  EXPECT_EQ(cell.foreground, common::kBlack);
  EXPECT_EQ(cell.background, common::kLightGrey);
}

// The rts is followed by an empty row. One step down passes both and puts $0101 on top; one step
// up brings both back, which leaves room for nine nops.
TEST(ViewerKeyTest, ScrollingTheUnassembleWindow) {
  // A return at $0100: its break row is skipped by the next line.
  Viewer viewer(NopImage(0x100, {0x81}));
  viewer.Press(kDown);
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x101, 11));
  viewer.Press(kUp);
  EXPECT_EQ(viewer.Row(2), Padded("0100 : 81     rts                 ; Rueckkehr aus dem Unterprogramm"));
  EXPECT_EQ(viewer.Row(3), Padded(""));
  EXPECT_EQ(viewer.Rows(4, 12), NopRows(0x101, 9));
  viewer.Press(kUp);  // onto $00ff
  EXPECT_EQ(viewer.Row(2), NopRow(0xff));
  // Page down puts the address of the last row on top. With the rts and its empty row in the
  // window that is $0108, not $0109.
  viewer.Press(SpecialKey(common::kScanPageDown));
  EXPECT_EQ(viewer.Row(2), NopRow(0x108));  // the last row showed $0108
  viewer.Press(SpecialKey(common::kScanPageUp));
  // Upwards the page is H = 10 instructions, from $0108 back to $00fe.
  EXPECT_EQ(viewer.Row(2), NopRow(0xfe));
}

// The unassemble window stops at $0000, where the dump window goes round to the end. A page up
// from 5 goes to 0 although fewer than ten instructions lie before it.
TEST(ViewerKeyTest, UpAndPageUpStopAtZero) {
  Viewer viewer(NopImage(), "0 5");
  viewer.Press(SpecialKey(common::kScanPageUp));
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0, 11));
  viewer.Press(SpecialKey(common::kScanPageUp));
  viewer.Press(kUp);
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0, 11));
  EXPECT_EQ(MessageLine(viewer), Padded(""));
}

// A step is one row of 16 bytes and a page seven rows, $70 bytes. From $0010 a page up gives -$60,
// which is $7fa0 modulo $8000, and two pages down from there end at $0080.
TEST(ViewerKeyTest, ScrollingTheDumpWindowWraps) {
  Viewer viewer(NopImage(), "0 0");
  viewer.Press(SpecialKey(common::kScanUp, true));
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x7ff0, 8));
  viewer.Press(SpecialKey(common::kScanDown, true));
  viewer.Press(SpecialKey(common::kScanDown, true));
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x10, 8));
  viewer.Press(SpecialKey(common::kScanPageUp, true));
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x7fa0, 8));
  viewer.Press(SpecialKey(common::kScanPageDown, true));
  viewer.Press(SpecialKey(common::kScanPageDown, true));
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x80, 8));
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0, 11));
}

// H moves between 2 and R - 9, which is 16 on 25 rows. At a limit the key changes nothing but the
// message.
TEST(ViewerKeyTest, WindowSizesWithinTheirLimits) {
  Viewer viewer(NopImage());
  const Key ctrlUp = SpecialKey(common::kScanUp, false, true);
  const Key ctrlDown = SpecialKey(common::kScanDown, false, true);
  for (int i = 0; i < 5; ++i) viewer.Press(ctrlDown);  // H = 15 = R - 10
  EXPECT_EQ(viewer.state().unassembleHeight, 15);
  viewer.Press(ctrlDown);
  EXPECT_EQ(viewer.state().unassembleHeight, 16);
  ExpectTheLayoutOfH16On25Rows(viewer);
  viewer.Press(ctrlDown);
  EXPECT_EQ(viewer.state().unassembleHeight, 16);
  // The message row moves with the height: H + 5 is row 21 at H = 16 and row 7 at H = 2.
  EXPECT_EQ(viewer.Row(21), Padded("MAXIMUM ERREICHT"));

  for (int i = 0; i < 14; ++i) viewer.Press(ctrlUp);
  EXPECT_EQ(viewer.state().unassembleHeight, 2);
  EXPECT_EQ(viewer.Row(5), kSeparator);
  viewer.Press(ctrlUp);
  EXPECT_EQ(viewer.state().unassembleHeight, 2);
  EXPECT_EQ(viewer.Row(7), Padded("MAXIMUM ERREICHT"));
  // At the smallest height the dump gains what the other window gave up, 16 rows in place of 8.
  EXPECT_EQ(viewer.Rows(9, 24), NopDumpRows(0x100, 16));
}

// F2 to F4 store an address and F5 to F7 fetch it, with SHIFT choosing the dump window. F2 stores
// $0200 from the unassemble window and SHIFT+F5 puts that same value into the dump.
TEST(ViewerKeyTest, AddressBuffersAreSharedByBothWindows) {
  Viewer viewer(NopImage(), "0 $200");
  viewer.Command("d 300");
  viewer.Press(F(2));
  EXPECT_EQ(MessageLine(viewer),
            Padded("die aktuelle Disassemblierungsadresse kann mit F5 zurueckgeholt werden"));
  viewer.Press(F(5, true));
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x200, 8));
  EXPECT_EQ(MessageLine(viewer), Padded(""));

  viewer.Command("d 440");
  // The other direction: $0440 is stored from the dump and F7 brings it into the unassemble
  // window.
  viewer.Press(F(4, true));
  EXPECT_EQ(MessageLine(viewer),
            Padded("die aktuelle Memorydumpadresse kann mit SHIFT+F7 zurueckgeholt werden"));
  viewer.Press(F(7));
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x440, 11));
  viewer.Press(F(3));
  EXPECT_EQ(MessageLine(viewer),
            Padded("die aktuelle Disassemblierungsadresse kann mit F6 zurueckgeholt werden"));
  viewer.Press(F(3, true));
  EXPECT_EQ(MessageLine(viewer),
            Padded("die aktuelle Memorydumpadresse kann mit SHIFT+F6 zurueckgeholt werden"));
  // Both windows stood at $0440 when they stored into this buffer, so the window stays where it
  // is.
  viewer.Press(F(6));
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x440, 11));

  // The start address serves both windows, so both return to $0200 whatever the buffers hold.
  viewer.Press(F(1, true));  // both windows home
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x200, 11));
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x200, 8));
}

// Special keys without a meaning leave the typed text and the cursor alone, while a control
// character goes through the default branch of React, which empties both.
TEST(ViewerKeyTest, UnassignedKeysKeepTheTextControlCharactersDropIt) {
  Viewer viewer(NopImage());
  std::vector<Key> keys = Typed("u 12");
  keys.push_back(SpecialKey(common::kScanLeft));
  keys.push_back(F(9));
  viewer.Press(keys);
  EXPECT_EQ(MessageLine(viewer), Padded("unbelegte Tastenkombination"));
  EXPECT_EQ(InputLine(viewer), Padded(">u 12"));
  // Positions count from 1 here: the 2 is the fourth character, and one step left from behind it
  // lands on 4.
  EXPECT_EQ(viewer.state().inputCursor, 4);  // still before the "2"
  // CTRL+TAB is a plain character with the ctrl flag set, and React tells it from TAB by that flag
  // alone.
  for (const Key& key : {F(5, false, true), SpecialKey(common::kScanPageUp, false, true),
                         SpecialKey(common::kScanShiftTab, true), Key{common::kKeyTab, 0, false, true},
                         SpecialKey(common::kScanF11)}) {
    viewer.Press(key);
    EXPECT_EQ(MessageLine(viewer), Padded("unbelegte Tastenkombination"));
    EXPECT_EQ(InputLine(viewer), Padded(">u 12"));
  }
  viewer.Press(CharKey(1));  // CTRL+A
  EXPECT_EQ(MessageLine(viewer), Padded("unbelegte Tastenkombination"));
  EXPECT_EQ(InputLine(viewer), Padded(">"));
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x100, 11));
}

// ALT+u must not act as u, nor ALT+RETURN as RETURN, or half a command would run.
TEST(ViewerKeyTest, AltKeysAreUnassignedAndKeepTheText) {
  Viewer viewer(NopImage());
  std::vector<Key> keys = Typed("d 40");
  keys.push_back(common::AltKey('u'));
  viewer.Press(keys);
  // Each round first checks the key pressed before it and then presses its own. What follows the
  // loop covers the last one, ALT+RETURN.
  for (const char alt : {'d', '1', 'Q', static_cast<char>(common::kKeyReturn)}) {
    EXPECT_EQ(MessageLine(viewer), Padded("unbelegte Tastenkombination"));
    EXPECT_EQ(InputLine(viewer), Padded(">d 40"));
    viewer.Press(common::AltKey(static_cast<std::uint8_t>(alt)));
  }
  EXPECT_EQ(UnassembleWindow(viewer), NopRows(0x100, 11));
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x100, 8));
  viewer.Press(CharKey(common::kKeyReturn));  // the kept text still works
  EXPECT_EQ(DumpWindow(viewer), NopDumpRows(0x40, 8));
}

// Walks a chain of operands, each of another kind: a jump target, a branch target, an indexed
// address and at last an immediate value that leads nowhere.
TEST(ViewerKeyTest, F8FollowsTheOperandOfTheFirstRowAndBReturns) {
  // $0100 jsr $0200; $0200 brset 3,$82 to $0210; $0210 lda $0300,x; $0300 lda #$41.
  std::vector<std::uint8_t> image = NopImage(0x100, {0xcd, 0x02, 0x00});
  for (const auto& [address, bytes] : std::vector<std::pair<int, std::vector<std::uint8_t>>>{
           {0x200, {0x06, 0x82, 0x0d}}, {0x210, {0xd6, 0x03, 0x00}}, {0x300, {0xa6, 0x41}}}) {
    // The branch at $0200 is three bytes long with offset $0d, so its target is $0203 + $0d =
    // $0210. The direct address $82 in the same instruction is not followed.
    std::copy(bytes.begin(), bytes.end(), image.begin() + address);
  }
  Viewer viewer(image);
  const std::vector<std::string> dump = DumpWindow(viewer);
  viewer.Press(F(8));
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0200 : ");
  EXPECT_EQ(MessageLine(viewer), Padded("mit b kann nach $0100 zurueckgekehrt werden"));
  viewer.Press(F(8));
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0210 : ");
  viewer.Press(F(8));
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0300 : ");
  EXPECT_EQ(MessageLine(viewer), Padded("mit b kann nach $0210 zurueckgekehrt werden"));
  EXPECT_EQ(DumpWindow(viewer), dump);  // the dump stays

  // Prepared here but pressed only below, after F8 has been tried once with an empty input row.
  std::vector<Key> typed = Typed("u 1");
  viewer.Press(F(8));  // an immediate names no address; the window stays
  EXPECT_EQ(MessageLine(viewer), Padded("keine Adresse im Operanden"));
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0300 : ");
  typed.push_back(F(8));
  viewer.Press(typed);  // the typed text stays
  EXPECT_EQ(InputLine(viewer), Padded(">u 1"));
  // Drops the text that F8 left in place, so that the next Command starts on an empty line.
  viewer.Press({Key{common::kKeyCtrlBackspace, 0, false, true, 0}, kTab});

  // One address is remembered and not a stack of them: b returns to $0210, the last place left,
  // and the earlier $0100 and $0200 are gone.
  viewer.Command("b");
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0210 : ");
  EXPECT_EQ(MessageLine(viewer), Padded("mit b kann nach $0300 zurueckgekehrt werden"));
  viewer.Command("u 180");  // a nop
  viewer.Press(F(8));
  EXPECT_EQ(MessageLine(viewer), Padded("keine Adresse im Operanden"));
}

// A relative target counts from the next instruction with a signed offset: bra with $fe is $1002 -
// 2 = $1000, and bsr with $80 is $1002 - $80 = $0f82. Where an instruction has both a direct
// address and a target, as brset does, the target wins.
TEST(OperandAddressTest, TargetsFirstThenTheAddressAnOperandNames) {
  struct OperandCase {
    std::vector<std::uint8_t> bytes;
    std::optional<int> address;
  };
  const std::vector<OperandCase> cases = {
      {{0x20, 0xfe}, 0x1000},          // bra to itself
      {{0x26, 0x10}, 0x1012},          // bne
      {{0xad, 0x80}, 0x0f82},          // bsr back
      {{0xcc, 0x12, 0x34}, 0x1234},    // jmp extended
      {{0xbd, 0x40}, 0x0040},          // jsr direct
      {{0xcd, 0x9a, 0x29}, 0x1a29},    // jsr $9a29, modulo $8000
      {{0xb6, 0x80}, 0x0080},          // lda $80
      {{0x1e, 0x44}, 0x0044},          // bset 7,$44
      {{0x06, 0x82, 0x03}, 0x1006},    // brset 3,$82: the target
      {{0xd6, 0x03, 0x00}, 0x0300},    // lda $0300,x
      {{0xe6, 0x10}, 0x0010},          // lda $10,x
      {{0xf6}, std::nullopt},          // lda ,x
      {{0xa6, 0x41}, std::nullopt},    // lda #$41
      {{0x9d}, std::nullopt},          // nop
      {{0x81}, std::nullopt},          // rts
  };
  common::OpcodeTable opcodes;
  auto console = common::VirtualConsole::Create();
  // Uses the mnemonic file from the program's directory, so the operand kinds come from the same
  // table as in the viewer.
  common::LoadOpcodeTable(*console, opcodes, (testing_support::BinaryDir() / "PEXO.MNE").string());
  for (const OperandCase& c : cases) {
    common::MemoryImage image;
    // The image has the full $8000 bytes, and the instruction stands at $1000, far enough from
    // both ends for the backward branch.
    image.bytes.assign(0x8000, 0);
    std::copy(c.bytes.begin(), c.bytes.end(), image.bytes.begin() + 0x1000);
    EXPECT_EQ(AddressInOperand(opcodes, image, 0x1000), c.address) << int{c.bytes[0]};
  }
}

// The pair a6 1f occurs twice, at $0200 and $7ff0, so that repeated searches have somewhere to go.
// The bytes $12 at $7fff and $34 at $0000 form a match that lies across the end of the space.
std::vector<std::uint8_t> SearchImage() {
  std::vector<std::uint8_t> image = NopImage(0x200, {0xa6, 0x1f});
  for (const auto& [address, bytes] : std::vector<std::pair<int, std::string>>{
           {0x7ff0, "\xa6\x1f"}, {0x400, "ERROR"}, {0x7fff, "\x12"}, {0x0000, "\x34"}}) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + address);
  }
  return image;
}

// A search starts one byte behind the dump address, otherwise a repeat would find the same place
// again. From $0200 it goes to $7ff0 and from there round the end back to $0200.
TEST(ViewerSearchTest, BytesFromBehindTheDumpAddressRoundTheEndIntoBothWindows) {
  Viewer viewer(SearchImage());
  viewer.Command("s a6 1f");
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $0200"));
  EXPECT_EQ(viewer.Row(17).substr(0, 16), "0200 :  a6 1f 9d");
  EXPECT_EQ(viewer.Row(2).substr(0, 12), "0200 : a61f ");
  EXPECT_EQ(viewer.state().dumpAddress, 0x200);
  EXPECT_EQ(viewer.state().unassembleAddress, 0x200);
  // A hit moves both windows but leaves nothing for b to return to, unlike u and F8.
  EXPECT_FALSE(viewer.state().backAddress.has_value());
  viewer.Command("s");  // again, from $0201 on
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $7ff0"));
  viewer.Command("");  // RETURN repeats the last command
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $0200"));
  // Four digits without a blank are two bytes, $12 and $34.
  viewer.Command("s 1234");  // over the end of the space
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $7fff"));
  EXPECT_EQ(viewer.Row(17).substr(0, 16), "7fff :  12 34 9d");
  viewer.Command("s a61f9d");
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $0200"));
  viewer.Command("s a6 1e");
  EXPECT_EQ(MessageLine(viewer), Padded("nicht gefunden: a6 1e"));
  EXPECT_EQ(viewer.state().dumpAddress, 0x200);  // nothing moves
  // A term that cannot be read is not remembered, but one that was not found is, so the bare s
  // below looks for a6 1e once more.
  viewer.Command("s a6 zz");
  EXPECT_EQ(MessageLine(viewer), Padded("ungueltiger Suchbegriff: zz"));
  viewer.Command("s");  // the last valid search
  EXPECT_EQ(MessageLine(viewer), Padded("nicht gefunden: a6 1e"));
}

// The input field lowers letters as they are typed, except between the quotes of a line that
// begins as a search. S becomes s here while ERROR stays.
TEST(ViewerSearchTest, TextInQuotesKeepsTheCaseItIsTypedIn) {
  Viewer viewer(SearchImage());
  viewer.Command("s");
  EXPECT_EQ(MessageLine(viewer), Padded("kein Suchbegriff gemerkt"));
  std::vector<Key> keys = Typed("S \"ERROR\"");
  keys.push_back(kTab);
  viewer.Press(keys);
  EXPECT_EQ(InputLine(viewer), Padded(">s \"ERROR\""));
  viewer.Press(CharKey(common::kKeyReturn));
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $0400"));
  EXPECT_EQ(viewer.Row(17).substr(0, 80), Padded("0400 :  45 52 52 4f 52 9d 9d 9d  --  9d 9d 9d 9d 9d 9d 9d 9d   ERROR" +
                                                  std::string(11, '\x9d')));
  // The search starts at $0401 and goes all the way round, and the start itself is the last place
  // it tries.
  viewer.Command("s \"ERROR\"");  // the only one: round to itself
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $0400"));
  viewer.Command("s \"error\"");
  EXPECT_EQ(MessageLine(viewer), Padded("nicht gefunden: \"error\""));
  // The word ERROR begins at $0400, so RR stands at $0401 and the $4f behind it is the letter O.
  viewer.Command("s \"RR\" 4f");  // text and bytes together
  EXPECT_EQ(MessageLine(viewer), Padded("gefunden bei $0401"));
  // Outside the quotes of a search letters are lowered as ever.
  keys = Typed("U \"AB\" S \"CD");
  keys.push_back(kTab);
  viewer.Press(keys);
  EXPECT_EQ(InputLine(viewer), Padded(">u \"ab\" s \"cd"));
}

// One digit is a byte of its own, longer words are read in pairs, and an odd count such as a61 is
// refused. Each word may have its own $ or 0x. A quoted text needs no closing quote but must not
// be empty.
TEST(SearchPatternTest, HexWordsAndQuotedTexts) {
  struct PatternCase {
    std::string argument;
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string bad;
  };
  const std::vector<PatternCase> cases = {
      {"a6 1f", std::vector<std::uint8_t>{0xa6, 0x1f}, ""},
      {"a61f", std::vector<std::uint8_t>{0xa6, 0x1f}, ""},
      {"8 0", std::vector<std::uint8_t>{0x08, 0x00}, ""},
      {"$a6 0x1f 0Xa61f", std::vector<std::uint8_t>{0xa6, 0x1f, 0xa6, 0x1f}, ""},
      {"a6 $", std::nullopt, "$"},
      {"0x", std::nullopt, "0x"},
      {"\"Hi\"", std::vector<std::uint8_t>{'H', 'i'}, ""},
      {"\"a b", std::vector<std::uint8_t>{'a', ' ', 'b'}, ""},
      {"00\"ok\"0d", std::vector<std::uint8_t>{0, 'o', 'k', 0x0d}, ""},
      {"a61", std::nullopt, "a61"},
      {"a6 g1", std::nullopt, "g1"},
      {"\"\"", std::nullopt, "\"\""},
  };
  for (const PatternCase& c : cases) {
    std::string bad;
    EXPECT_EQ(ReadSearchPattern(c.argument, bad), c.bytes) << c.argument;
    // On failure this holds the one word at fault, not the whole argument: "a6 g1" gives g1. On
    // success it stays empty.
    EXPECT_EQ(bad, c.bad) << c.argument;
  }
}

// $0100 jsr $0200, lda $80, lda #$41, bra $0100; at $0200 rts.
std::vector<std::uint8_t> SymbolImage() {
  // The offset $f7 is -9, so the bra at $0107 leads to $0109 - 9 = $0100, the address named START.
  std::vector<std::uint8_t> image = NopImage(0x100, {0xcd, 0x02, 0x00, 0xb6, 0x80, 0xa6, 0x41, 0x20, 0xf7});
  image[0x200] = 0x81;
  return image;
}
// The values may be shorter than four digits, the lines end in CR LF, and one name has mixed case
// to show that it is displayed as written.
const std::string kSymbols = "START = $0100\r\nSUB = $0200\r\nCOUNT = $80\r\nMain_Loop = $0105\r\n";

// A label takes the comment's place in its row, and a row without one keeps its comment. The $41
// of lda # stays a number, since it is a value and not an address.
TEST(ViewerSymbolsTest, OperandsByNameAndLabelsInTheCommentColumn) {
  Viewer viewer(SymbolImage(), "0 $100", 25, true, kSymbols);
  const std::vector<std::string> expected = {
      Padded("0100 : cd0200 jsr SUB             START:"),
      Padded("0103 : b680   lda COUNT           ; Akku laden"),
      Padded("0105 : a641   lda #$41            Main_Loop:"),
      Padded("0107 : 20f7   bra START           ; Verzweige immer"),
      Padded(""),
      NopRow(0x109),
  };
  EXPECT_EQ(viewer.Rows(2, 7), expected);
  viewer.Command("u 180");  // no symbols there: the rows as ever
  EXPECT_EQ(viewer.Row(2), NopRow(0x180));
}

// Names go through the same u and d as numbers, with the same remembered address for b. An unknown
// name changes neither window and is reported by its first word alone.
TEST(ViewerSymbolsTest, UAndDTakeNamesFollowAndBackStayAsTheyAre) {
  Viewer viewer(SymbolImage(), "0 $100", 25, true, kSymbols);
  viewer.Command("u sub");  // letters are lowered as typed: names match in any case
  EXPECT_EQ(viewer.Row(2), Padded("0200 : 81     rts                 SUB:"));
  EXPECT_EQ(MessageLine(viewer), Padded("mit b kann nach $0100 zurueckgekehrt werden"));
  viewer.Command("b");
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0100 : ");
  viewer.Press(F(8));
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0200 : ");
  viewer.Command("u main_loop and more");  // the first word names the address
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0105 : ");
  viewer.Command("d count");
  EXPECT_EQ(DumpWindow(viewer)[0].substr(0, 7), "0080 : ");
  viewer.Command("u nowhere");
  EXPECT_EQ(MessageLine(viewer), Padded("unbekanntes Symbol: nowhere"));
  viewer.Command("u nowhere 12");
  EXPECT_EQ(MessageLine(viewer), Padded("unbekanntes Symbol: nowhere"));
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0105 : ");
  viewer.Command("d nowhere");
  EXPECT_EQ(MessageLine(viewer), Padded("unbekanntes Symbol: nowhere"));
  EXPECT_EQ(DumpWindow(viewer)[0].substr(0, 7), "0080 : ");
  // A word of hexadecimal digits is read as a number even when symbols are loaded, so abc goes to
  // $0abc.
  viewer.Command("u abc");  // hexadecimal digits stay a number
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0abc : ");
  viewer.Command("u $1a0");
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "01a0 : ");
}

// Without a symbol file there is no "unknown symbol" message: sub has no hex digit at its start
// and reads as 0.
TEST(ViewerSymbolsTest, WithoutSymbolsANameIsReadAsANumberAsEver) {
  Viewer viewer(SymbolImage());
  viewer.Command("u sub");
  EXPECT_EQ(viewer.Row(2).substr(0, 7), "0000 : ");
  viewer.Command("u 100");
  EXPECT_EQ(viewer.Row(2), Padded("0100 : cd0200 jsr $0200           ; Unterprogramm aufrufen"));
}

TEST(ViewerSymbolsTest, ABadLineOrAMissingFileEndsTheStartWithExitCode1) {
  testing_support::ScratchDirectory scratch;
  testing_support::WriteBytes("T.BIN", SymbolImage());
  testing_support::WriteFile("BAD.SYM", "START = $0100\r\n\r\nSUB = $10000\r\n");
  struct BadCase {
    std::string tail;
    std::string transcript;
  };
  for (const BadCase& c :
       {BadCase{"--symbols bad.sym T.BIN 0",
                "\n\nFehler in Zeile 3 der Datei BAD.SYM: Der Wert des Symbols ist groesser als \n$FFFF. \n"},
        BadCase{"--symbols NONE.SYM T.BIN 0", "\n\nIch konnte die Datei NONE.SYM nicht finden! \n"}}) {
    auto console = common::VirtualConsole::Create();
    PexoState state(*console);
    int exitCode = -1;
    try {
      StartPexo(state, c.tail, true);
    } catch (const common::ProgramEnd& end) {
      exitCode = end.exitCode;
    }
    EXPECT_EQ(exitCode, 1) << c.tail;
    EXPECT_EQ(console->Transcript(), c.transcript) << c.tail;
  }
}

// The field is 79 columns wide and keeps one for the cursor behind the text. Of the 100 characters
// the last 78 are visible, from index 22 on, and then a blank.
TEST(ViewerKeyTest, ALongInputScrollsInItsField) {
  Viewer viewer(NopImage());
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('0' + i % 10);
  std::vector<Key> keys = Typed(text);
  keys.push_back(kTab);
  viewer.Press(keys);
  EXPECT_EQ(InputLine(viewer), ">" + text.substr(22) + " ");
}

// At an unchanged size AdaptToTerminalSize returns early, so the typed text survives. A full
// redraw would have cleared it.
TEST(ViewerKeyTest, AResizedTerminalGetsTheSameScreenAgain) {
  Viewer viewer(NopImage());
  std::vector<Key> keys = Typed("d 7");
  keys.push_back(kTab);
  viewer.Press(keys);
  const std::vector<std::string> before = viewer.Rows(1, 25);
  viewer.console().SimulateResize();
  // No further key is needed: this only lets the viewer take up the queued resize.
  viewer.Press(std::vector<Key>{});
  EXPECT_EQ(viewer.Rows(1, 25), before);
  EXPECT_EQ(viewer.state().inputText, "d 7");
}

const std::string kTooSmall = "Das Terminal ist kleiner als 80 x 25 Zeichen.";  // 46 characters

// Screen 0 is recorded before anything happens. Screens 1 to 3 belong to the 24 rows, after the
// resize, x and the arrow key; screen 4 has 60 columns, and the sixth is the redrawn viewer.
TEST(ViewerResizeTest, BelowTheSmallestTerminalOneLineUntilItGrowsThenTheLayoutOfTheNewSize) {
  Viewer viewer(NopImage(), "0 $100", 50);  // H = 27
  common::VirtualConsole& console = viewer.console();
  // Switched on before the events are queued, because the intermediate screens are gone once Press
  // returns.
  console.RecordScreensAtKeyWaits();
  console.QueueResize(24, 80);
  console.QueueKeys({CharKey('x'), kDown});  // passed over while the terminal is too small
  console.QueueResize(30, 60);               // narrower than 80: still too small
  console.QueueResize(25, 80);
  viewer.Press(std::vector<Key>{});

  const auto& screens = console.ScreensAtKeyWaits();
  ASSERT_GE(screens.size(), 6u);
  std::vector<std::string> small24(24, Padded(""));
  // The 46 characters are centred: (80 - 46) / 2 = 17 blanks stand before them, and 7 in the 60
  // columns below.
  small24[11] = Padded(std::string(17, ' ') + kTooSmall);  // row 12, from column 18
  for (std::size_t wait : {1u, 2u, 3u}) EXPECT_EQ(screens[wait], small24) << wait;
  std::vector<std::string> small30(30, Padded(""));
  small30[14] = Padded(std::string(7, ' ') + kTooSmall);  // row 15, centred in 60 columns
  EXPECT_EQ(screens[4], small30);

  // 80 x 25 again: H = 27 is more than R - 9 = 16.
  EXPECT_EQ(console.Rows(), 25);
  EXPECT_EQ(viewer.state().unassembleHeight, 16);
  ExpectTheLayoutOfH16On25Rows(viewer);
  EXPECT_EQ(viewer.Row(1), kTitleRow);
}

// H is only brought within its limits and not chosen anew: 10 lies between 2 and 41 and stays, so
// the 25 added rows all go to the dump.
TEST(ViewerResizeTest, AGrownTerminalGetsTheLayoutOfItsSizeAndHStays) {
  Viewer viewer(NopImage());
  std::vector<Key> keys = Typed("d 7");
  keys.push_back(kTab);
  viewer.Press(keys);
  viewer.console().QueueResize(50, 100);
  viewer.Press(std::vector<Key>{});
  EXPECT_EQ(viewer.console().Rows(), 50);
  EXPECT_EQ(viewer.state().unassembleHeight, 10);
  EXPECT_EQ(viewer.Rows(2, 12), NopRows(0x100, 11));
  EXPECT_EQ(viewer.Row(13), kSeparator);
  EXPECT_EQ(InputLine(viewer), Padded(">"));  // a full redraw clears the input
  EXPECT_EQ(MessageLine(viewer), Padded(kLoaded));
  EXPECT_EQ(viewer.Rows(17, 49), NopDumpRows(0x100, 33));
  EXPECT_EQ(viewer.Row(50), kStatusRow);
  viewer.Press(SpecialKey(common::kScanDown, false, true));  // CTRL+down: up to R - 9 = 41
  // The key had nothing to do with the resize; it shows that the new limit is in use and the
  // window can grow on.
  EXPECT_EQ(viewer.state().unassembleHeight, 11);
}

// While the notice is shown only ESC and a new size count. The q is passed over and does not quit.
TEST(ViewerResizeTest, EscapeQuitsWhileTheTerminalIsTooSmall) {
  Viewer viewer(NopImage());
  viewer.console().QueueResize(20, 80);
  EXPECT_EQ(viewer.PressUntilEnd({CharKey('q'), CharKey(common::kKeyEscape)}), 0);
  EXPECT_EQ(viewer.Row(2), Padded("Auf Wiedersehen!"));
}

}  // namespace
}  // namespace pexo

namespace pexo {
namespace {

// The run on the terminal backend's byte stream: the number of writes the
// terminal gets for the keys, up to the end of the program.
int WritesForKeys(const std::vector<common::Key>& keys) {
  testing_support::ScratchDirectory scratch;
  testing_support::WriteBytes("T.BIN", NopImage());
  int writes = 0;
  // The counter is captured by reference and declared before the console, so it is still there
  // when the console writes for the last time during its destruction.
  auto console = common::CreateTerminalConsoleForTest(
      25, 80, [&](std::string_view) { ++writes; }, keys);
  PexoState state(*console);
  // RunPexo leaves by ProgramEnd, which is why every list of keys has to end with one that quits.
  try {
    RunPexo(state, "T.BIN 0 $100", true);
  } catch (const common::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  return writes;
}

// The writes of the start and the end are measured with ESC alone and taken as the base. Each of
// the four other keys changes the screen and must add exactly one write, however many cells it
// draws.
TEST(ViewerFramesTest, EveryKeyRedrawsInOneWrite) {
  using common::SpecialKey;
  const common::Key escape = common::CharKey(common::kKeyEscape);
  const int quitAtOnce = WritesForKeys({escape});
  EXPECT_EQ(WritesForKeys({SpecialKey(common::kScanDown), SpecialKey(common::kScanDown, true),
                           SpecialKey(common::kScanPageDown), SpecialKey(common::kScanDown, false, true),
                           escape}),
            quitAtOnce + 4);
}

}  // namespace
}  // namespace pexo
