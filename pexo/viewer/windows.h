// The two windows of the viewer, its bars and separators: the unassemble
// window (one instruction a row), the memory-dump window (16 bytes a row),
// and reading an address back from a row of the unassemble window.
#pragma once

#include "common/console/console.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"
#include "pexo/viewer/pexo_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace pexo {

enum class Direction { Up, Down };

inline constexpr int kDumpBytesPerRow = 16;  // the bytes of one row of the dump window

// The height + 1 rows of 80 characters that the unassemble window shows from
// the address on: a row after an unconditional change of flow stays blank,
// except at the window's last row.
// With symbols the rows are written by their names.
std::vector<std::string> UnassembleRows(const common::OpcodeTable& opcodes,
                                        const common::MemoryImage& image, int address, int height,
                                        const ViewerSymbols* symbols = nullptr);

// One row of the dump window: the address, 16 bytes in hex and as characters.
std::string DumpRow(const common::MemoryImage& image, int address);

// A bar's 80 characters: the text centred, cut to 77 characters and "..."
// when it is longer than 80.
std::string BarRow(std::string_view text);

// "Disassembler für MC6805 V1.0 - " and the name of the binary.
std::string TitleText(const PexoState& state);

// Drawing leaves the cursor where it was.
void DrawUnassembleWindow(PexoState& state, int address, int top, int height);
void DrawDumpWindow(PexoState& state, int address, int top, int height);
void DrawBar(common::Console& console, std::string_view text, int row);
// Separators, both windows at the state's addresses, both bars; the input
// and message rows blank.
void DrawScreen(PexoState& state);

// The address that the unassemble window shows at the row; a blank break
// row gives the address of the row above or below it.
int AddressShownAtRow(const common::Console& console, int row, Direction direction);

}  // namespace pexo
