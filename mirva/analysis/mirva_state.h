// Everything a MIRVA run knows: settings, tables, stacks and flags. One
// instance lives in main and is passed by reference to every operation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"
#include "common/host/clock.h"
#include "common/host/files.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"

namespace mirva {

// The analysis abort: unwinds out of the tracer or the overlap check into the
// run driver, which goes on with an incomplete listing.
struct AnalysisAbort {};

inline constexpr int kAddressStackTop = 300;  // highest index: 301 entries
inline constexpr int kWarningStackTop = 1000;  // highest index: 1001 entries

inline constexpr int kListingNormal = 0;
inline constexpr int kListingAsm = 1;

struct Settings {
  int org = 0;
  int maxAddr = 0x1fff;
  std::string inputFile;
  std::string mnemonicFile;  // default set by the configuration reader
  std::string outputFile;
  int listing = kListingNormal;
  int readWrite = 1;  // flags: non-zero is on (-1 from the file, 1 default)
  int species = 1;
  int markLabels = 1;
  int breakpoint = -1;
};

// Per-address bits tested and changed by bit instructions.
struct BitUse {
  std::uint8_t read = 0;     // mask 0
  std::uint8_t written = 0;  // mask 1
};

// One unpacked cross reference of the current listing address.
struct Reference {
  std::uint8_t kindByte = 0;  // low nibble kind 2..11, high nibble bit number
  std::uint16_t from = 0;     // $ffff for a start address of the configuration
};

// State of the listing being written.
struct ListingState {
  std::unique_ptr<common::TextFileWriter> file;
  bool lastLineBlank = false;
  std::vector<Reference> references;  // of the address being listed
};

// Points where the analysis reaches the debug mode above it.
struct DebugHooks {
  std::function<void()> showStatus;  // the debug status display
  // Offers the status dump; `wait` asks for the key wait with break after it.
  std::function<void(std::string_view situation, bool wait)> offerStatusDump;
};

struct MirvaState {
  explicit MirvaState(common::Console& c) : console(c) {}

  common::Console& console;
  std::string version = "0.1999.1111.2253";
  std::string configArgument;  // configuration path from the command line
  std::string configName;      // its file-name part

  Settings settings;

  // Run flags.
  int debugState = 0;  // 0 off, 1 silent, 2 shown, 3 single step
  bool abortTrap = false;
  bool warningsOn = true;
  bool xrefsOn = true;
  bool errorOccurred = false;
  bool readsA = false, writesA = false, readsX = false, writesX = false;

  // Instruction model.
  common::OpcodeTable opcodes;
  common::MemoryImage image;  // addresses 0..maxAddr+1

  // Per-address tables, indices 0..maxAddr+1.
  std::vector<std::uint16_t> attributes;
  std::vector<BitUse> bitUse;
  std::vector<std::string> xrefs;  // 3-byte entries: kind, from low, from high
  std::vector<std::uint16_t> savedAttributes;
  std::vector<BitUse> savedBitUse;
  std::vector<std::string> names;

  // Stacks.
  std::array<int, kAddressStackTop + 1> addressStack{};
  int addressTop = -1;
  std::array<std::string, kWarningStackTop + 1> warnings;
  int warningTop = -1;

  ListingState listing;
  DebugHooks debug;
  std::function<common::LocalTime()> clock = common::CurrentLocalTime;
};

// Creates the memory image's companion tables for 0..maxAddr+1, all empty.
void CreateTables(MirvaState& state, int maxAddr);

}  // namespace mirva
