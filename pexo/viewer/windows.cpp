// Drawing the unassemble and memory-dump windows and the bars.
#include "pexo/viewer/windows.h"

#include "common/host/text.h"
#include "common/instruction/formatter.h"
#include "common/instruction/instruction_set.h"
#include "pexo/viewer/numbers.h"
#include "pexo/viewer/screen_layout.h"

namespace pexo {
namespace {

using common::kConsoleColumns;

// Builds the rows of both windows and the bars as strings of full screen width, then writes them
// to the console. UnassembleRows, DumpRow and BarRow touch no console, so their results can be
// compared as text; the Draw functions place them, and DrawScreen puts the whole picture together
// from the layout. AddressShownAtRow goes the other way and reads an address back from the screen,
// so a row has to keep its four hex digits in the first four columns.
constexpr char kHorizontalLine = '\xc4';  // ─
constexpr int kFirstByteColumn = 9;    // bytes 0..7
constexpr int kSecondByteColumn = 38;  // bytes 8..15
constexpr int kMiddleMarkColumn = 34;
constexpr int kCharacterColumn = 64;
constexpr unsigned char kFirstShownCharacter = 0x20;
constexpr std::size_t kLongestBar = 80;
// 77 characters and the three dots fill the bar's 80 exactly.
constexpr std::size_t kCutBar = 77;
constexpr std::string_view kStatusText = "F1 fuer Hilfe druecken";

// The unconditional branch, the two returns and the five unconditional jumps.
bool BreaksFlow(std::uint8_t opcode) { return !common::FallsThrough(common::FactsOf(opcode).flow); }

// Pads short text and cuts long text, so a written row covers whatever stood there before.
std::string ScreenRow(std::string text) {
  text.resize(kConsoleColumns, ' ');
  return text;
}

// Columns count from 1. The text must end inside the row, as replacing beyond its end would make
// the row longer.
void Place(std::string& row, int column, std::string_view text) {
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

void WriteRow(common::Console& console, int row, const std::string& text) {
  console.WriteAt(row, 1, text, common::kLightGrey, common::kBlack);
}

}  // namespace

std::vector<std::string> UnassembleRows(const common::OpcodeTable& opcodes,
                                        const common::MemoryImage& image, int address,
                                        int height, const ViewerSymbols* symbols) {
  std::vector<std::string> rows;
  const std::size_t count = static_cast<std::size_t>(height) + 1;
  while (rows.size() < count) {
    // Read before formatting, because the formatter moves `address` on to the next instruction.
    const std::uint8_t opcode = common::ImageByte(image, address);
    rows.push_back(ScreenRow(symbols != nullptr
                                 ? FormatWithSymbols(opcodes, image, *symbols, address)
                                 : common::FormatInstructionPexo(opcodes, image, address)));
    // The blank row is added only while there is room, so the result has exactly height + 1 rows:
    // a return in the last row gets no blank row after it.
    if (rows.size() < count && BreaksFlow(opcode)) rows.push_back(ScreenRow({}));
  }
  return rows;
}

std::string DumpRow(const common::MemoryImage& image, int address) {
  std::string row(kConsoleColumns, ' ');
  // Masked here as well, so callers may pass an address that has run past $7FFF.
  Place(row, 1, common::HexDigits(address & kAddressMask, 4) + " :");
  Place(row, kMiddleMarkColumn, "--");
  for (int k = 0; k < kDumpBytesPerRow; ++k) {
    const std::uint8_t byte = common::ImageByte(image, (address + k) & kAddressMask);
    // Byte 7 stands at column 9 + 21 = 30 and byte 8 at 38, which leaves the gap for the mark at
    // 34; byte 15 stands at 59.
    const int column = k < 8 ? kFirstByteColumn + 3 * k : kSecondByteColumn + 3 * (k - 8);
    Place(row, column, common::HexDigits(byte, 2));
    // Control codes below $20 show as a dot; other bytes go out unchanged as characters. The
    // sixteen fill columns 64 to 79, so column 80 stays blank.
    row[static_cast<std::size_t>(kCharacterColumn - 1 + k)] =
        byte < kFirstShownCharacter ? '.' : static_cast<char>(byte);
  }
  return row;
}

std::string BarRow(std::string_view text) {
  std::string shown(text);
  if (shown.size() > kLongestBar) shown = shown.substr(0, kCutBar) + "...";
  std::string row(kConsoleColumns, ' ');
  // With an odd remainder the division rounds down and the extra blank goes to the right: three
  // characters get 38 blanks before and 39 behind.
  row.replace((kConsoleColumns - shown.size()) / 2, shown.size(), shown);
  return row;
}

std::string TitleText(const PexoState& state) {
  return "Disassembler f\x81r MC6805 V1.0 - " + state.binaryName;
}

void DrawUnassembleWindow(PexoState& state, int address, int top, int height) {
  const std::vector<std::string> rows =
      UnassembleRows(state.opcodes, state.image, address, height,
                     state.symbols ? &*state.symbols : nullptr);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    WriteRow(state.console, top + static_cast<int>(i), rows[i]);
  }
}

void DrawDumpWindow(PexoState& state, int address, int top, int height) {
  // The bound is inclusive, so height + 1 rows are drawn. The address may grow past $7FFF here, as
  // DumpRow wraps it.
  for (int row = top; row <= top + height; ++row) {
    WriteRow(state.console, row, DumpRow(state.image, address));
    address += kDumpBytesPerRow;
  }
}

void DrawBar(common::Console& console, std::string_view text, int row) {
  // Without colour the bar stands out by inversion, black on light grey.
  const bool colour = console.IsColourDisplay();
  console.WriteAt(row, 1, BarRow(text), colour ? common::kLightGrey : common::kBlack,
                  colour ? common::kBlue : common::kLightGrey);
}

void DrawScreen(PexoState& state) {
  // With 25 rows and a height of 10, the unassemble window takes rows 2 to 12, the separators 13
  // and 16, input and message 14 and 15, the dump 17 to 24 and the status bar 25.
  const ScreenLayout layout = LayoutOf(state);
  const std::string separator(kConsoleColumns, kHorizontalLine);
  const std::string blank(kConsoleColumns, ' ');
  WriteRow(state.console, layout.Separator(), separator);
  WriteRow(state.console, layout.InputRow(), blank);
  WriteRow(state.console, layout.MessageRow(), blank);
  WriteRow(state.console, layout.LowerSeparator(), separator);
  DrawUnassembleWindow(state, state.unassembleAddress, layout.top, layout.height);
  DrawDumpWindow(state, state.dumpAddress, layout.DumpTop(), layout.DumpHeight());
  DrawBar(state.console, TitleText(state), 1);
  DrawBar(state.console, kStatusText, layout.StatusRow());
}

int AddressShownAtRow(const common::Console& console, int row, Direction direction) {
  // Reads the text now on the screen, so the window must have been drawn first; a blank row yields
  // an empty string.
  auto shownAddress = [&](int r) { return common::TrimBlanks(console.RowText(r).substr(0, 4)); };
  std::string text = shownAddress(row);
  // One step is enough: UnassembleRows puts an instruction on both sides of a blank row, and
  // neither begins nor ends a window with one.
  if (text.empty()) text = shownAddress(direction == Direction::Up ? row - 1 : row + 1);
  return AddressOf(ReadHexNumber(text));
}

}  // namespace pexo
