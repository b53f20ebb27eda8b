// The help box: a framed box of short help texts over the screen, until a
// key is pressed.
#include "pexo/viewer/help_box.h"

#include "pexo/viewer/command_loop.h"

#include <array>
#include <string>

namespace pexo {
namespace {

constexpr int kBoxColumn = 5;
constexpr int kBoxInnerWidth = 71;
constexpr int kTextOffset = 4;  // the text starts at the row's fifth character
constexpr int kBoxTexts = 19;
constexpr std::string_view kDivider = "-";

// CP437 box characters and the arrows $18 ↑, $19 ↓.
constexpr char kHorizontal = '\xc4';
constexpr char kVertical = '\xb3';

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

std::string FrameRow(char left, char right) {
  return left + std::string(kBoxInnerWidth, kHorizontal) + right;
}

std::string TextRow(std::string_view text) {
  if (text == kDivider) return FrameRow('\xc3', '\xb4');  // ├ ┤
  std::string row = kVertical + std::string(kBoxInnerWidth, ' ') + kVertical;
  row.replace(kTextOffset, text.size(), text);
  return row;
}

}  // namespace

void DrawHelpBox(common::Console& console) {
  const int top = (console.Rows() - kBoxTexts) / 2;
  auto writeBoxRow = [&](int row, const std::string& text) {
    console.WriteAt(row, kBoxColumn, text, common::kBlack, common::kLightGrey);
  };
  writeBoxRow(top, FrameRow('\xda', '\xbf'));  // ┌ ┐
  for (int i = 0; i < kBoxTexts; ++i) writeBoxRow(top + 1 + i, TextRow(kHelpTexts[i]));
  writeBoxRow(top + 1 + kBoxTexts, FrameRow('\xc0', '\xd9'));  // └ ┘
}

void ShowHelpBox(PexoState& state) {
  common::Console& console = state.console;
  DrawHelpBox(console);
  console.WaitKey();
  console.SetColours(common::kLightGrey, common::kBlack);
  FullRedraw(state);
}

}  // namespace pexo
