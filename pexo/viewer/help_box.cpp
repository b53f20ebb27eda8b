// The help box: a framed box of short help texts over the screen, until a
// key is pressed.
#include "pexo/viewer/help_box.h"

#include "pexo/viewer/command_loop.h"

#include <array>
#include <string>

namespace pexo {
namespace {

// Every box row is 73 characters wide, the 71 inner ones plus a border on each side, so from
// column 5 the box reaches column 77.
constexpr int kBoxColumn = 5;
constexpr int kBoxInnerWidth = 71;
constexpr int kTextOffset = 4;  // the text starts at the row's fifth character
constexpr int kBoxTexts = 19;
// A text equal to this is not printed but becomes a horizontal rule joined to both borders.
constexpr std::string_view kDivider = "-";

// CP437 box characters and the arrows $18 ↑, $19 ↓.
constexpr char kHorizontal = '\xc4';
constexpr char kVertical = '\xb3';

// Both pages share this array type, so they have the same height, and a page with fewer entries
// would end in blank rows. Each arrow escape is a single character, which matters when aligning
// the second column.
constexpr std::array<std::string_view, kBoxTexts> kHelpTexts = {
    "SHORT HELP",
    kDivider,
    "u [address]         unassemble",
    "b                   back to last address",
    "d [address]         memory dump",
    "q or ESC            quit",
    "",
    "\x18\x19                  scroll disassemble window",
    "SHIFT+\x18\x19            scroll memory dump window",
    "CTRL+\x18\x19             change sizes of windows",
    "RETURN              last command",
    "",
    "F2,F3 or F4         load address buffer with disassemble address",
    "F5,F6 or F7         load disassemble address with address buffer",
    "",
    "SHIFT+F2,F3 or F4   load address buffer with memory dump address",
    "SHIFT+F5,F6 or F7   load memory dump address with address buffer",
    "",
    "SHIFT+F1            both addresses to start values",
};

// F1 while the box is shown turns to this page.
constexpr std::array<std::string_view, kBoxTexts> kSecondPageTexts = {
    "SHORT HELP, PAGE 2",
    kDivider,
    "s a6 1f             search bytes behind the memory dump address",
    "s \"text\"            search text as typed",
    "s                   search again",
    "",
    "F8                  follow the operand of the first row",
    "b                   back from there",
    "",
    "pexo --symbols FILE IMAGE [ORG [START]]",
    "                    names of the symbol file in the disassembly",
    "u NAME, d NAME      a name in place of an address",
    "",
    "u $1a29, u 0x1a29   hex addresses behind $ or 0x too",
    "",
    "",
    "",
    "",
    "",
};

std::string FrameRow(char left, char right) {
  return left + std::string(kBoxInnerWidth, kHorizontal) + right;
}

// Replacing exactly as many blanks as the text has characters keeps the row at 73. From offset 4
// there is room for 68 characters before the right border at index 72; a longer text would
// overwrite it.
std::string TextRow(std::string_view text) {
  if (text == kDivider) return FrameRow('\xc3', '\xb4');  // ├ ┤
  std::string row = kVertical + std::string(kBoxInnerWidth, ' ') + kVertical;
  row.replace(kTextOffset, text.size(), text);
  return row;
}

// The box takes kBoxTexts + 2 rows. On a 25-row console top is (25 - 19) / 2 = 3, the texts fill
// rows 4 to 22 and the bottom border lands on row 23.
void DrawBox(common::Console& console, const std::array<std::string_view, kBoxTexts>& texts) {
  const int top = (console.Rows() - kBoxTexts) / 2;
  auto writeBoxRow = [&](int row, const std::string& text) {
    console.WriteAt(row, kBoxColumn, text, common::kBlack, common::kLightGrey);
  };
  writeBoxRow(top, FrameRow('\xda', '\xbf'));  // ┌ ┐
  for (int i = 0; i < kBoxTexts; ++i) writeBoxRow(top + 1 + i, TextRow(texts[i]));
  writeBoxRow(top + 1 + kBoxTexts, FrameRow('\xc0', '\xd9'));  // └ ┘
}

}  // namespace

void DrawHelpBox(common::Console& console) { DrawBox(console, kHelpTexts); }
// Covers the first page completely, since both boxes have the same place and size, so nothing is
// erased in between.
void DrawSecondHelpPage(common::Console& console) { DrawBox(console, kSecondPageTexts); }

// F1 turns the page only once; on the second page it closes the box like any other key. The
// closing key is used up here and not passed on as a command.
void ShowHelpBox(PexoState& state) {
  common::Console& console = state.console;
  const common::Key resize = common::SpecialKey(common::kScanResize);
  DrawHelpBox(console);
  common::Key key = console.WaitKey();
  if (key == common::SpecialKey(common::kScanF1)) {
    DrawSecondHelpPage(console);
    key = console.WaitKey();
  }
  console.SetColours(common::kLightGrey, common::kBlack);
  FullRedraw(state);
  // key holds the last key read, so a resize on either page ends the box and is still handled here
  // instead of being lost.
  if (key == resize) AdaptToTerminalSize(state);  // the box goes with the change of size
}

}  // namespace pexo
