// The state of the viewer: the loaded image and opcode table, the addresses
// that the commands move, the address buffers, and the pending input.
#pragma once

#include "common/console/console.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"
#include "pexo/viewer/viewer_symbols.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pexo {

// Every address of the viewer is taken modulo $8000.
inline constexpr int kAddressMask = 0x7FFF;
inline constexpr int kDefaultOrg = 0x101;
inline constexpr int kAddressBuffers = 3;
// The message line's answer to a key or key combination that means nothing.
inline constexpr std::string_view kUnassignedKeyMessage = "unbelegte Tastenkombination";

struct PexoState {
  explicit PexoState(common::Console& console) : console(console) {}

  common::Console& console;
  common::OpcodeTable opcodes;
  common::MemoryImage image;
  std::string binaryName;  // as given on the command line, upper-cased
  std::optional<ViewerSymbols> symbols;  // from the file of --symbols

  int org = kDefaultOrg;
  int unassembleAddress = kDefaultOrg;
  int dumpAddress = kDefaultOrg;
  int unassembleHome = kDefaultOrg;  // targets of SHIFT+F1, never changed
  int dumpHome = kDefaultOrg;
  std::optional<int> backAddress;  // where b returns to
  std::array<int, kAddressBuffers> addressBuffers{};

  std::string lastCommand = "u";  // what an empty input line repeats
  std::string lastSearch;         // what s alone looks for again
  bool firstDraw = true;          // the first message carries the F1 hint
  int unassembleHeight = 10;      // H: the window shows H + 1 rows

  std::string pendingMessage;  // shown once in the message line
  std::string inputText;       // kept while special keys are handled
  int inputCursor = 0;         // in the editor's form: 0 the end, n before the n-th character
};

}  // namespace pexo
