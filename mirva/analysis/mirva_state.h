// Everything a MIRVA run knows: settings, tables, stacks and flags. One
// instance lives in main and is passed by reference to every operation.
#pragma once

#include "common/console/console.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace mirva {

// The analysis abort: unwinds out of the tracer or the overlap check into the
// run driver, which goes on with an incomplete listing.
struct AnalysisAbort {};

inline constexpr int kAddressStackTop = 300;  // highest index: 301 entries
inline constexpr int kWarningStackTop = 1000;  // highest index: 1001 entries

// What the listing is written as: a listing, or source text for the assembler.
enum class ListingKind { Normal, Asm };

// A switch of the configuration. It keeps the number it stands for, which
// the debug status shows: -1 switched on in the configuration file, 1 on by
// the program's own choice (the defaults, MarkLabels in asm mode), 0 off.
class Flag {
 public:
  static constexpr Flag SwitchedOn() { return Flag(-1); }
  static constexpr Flag On() { return Flag(1); }
  static constexpr Flag Off() { return Flag(0); }

  constexpr bool IsOn() const { return value_ != 0; }
  constexpr int Value() const { return value_; }
  friend constexpr bool operator==(Flag, Flag) = default;

 private:
  explicit constexpr Flag(int value) : value_(value) {}
  int value_;
};

struct Settings {
  int org = 0;
  int maxAddr = 0x1fff;
  std::string inputFile;
  std::string mnemonicFile;  // default set by the configuration reader
  std::string outputFile;
  ListingKind listing = ListingKind::Normal;
  Flag readWrite = Flag::On();
  Flag species = Flag::On();
  Flag markLabels = Flag::On();
  int breakpoint = -1;  // no breakpoint
  // An access or flow target outside the address space aborts the analysis;
  // off, it becomes a warning and the analysis goes on.
  Flag rangeAbort = Flag::On();
};

// How the analysis shows itself while it runs: not at all, silently (the
// debug screen stands but nothing is written), every step shown, or every
// step shown with a wait for a key after it.
enum class DebugState { Off, Silent, Shown, SingleStep };

// In the shown states the tracer, the stacks and the warnings write what
// they do to the console.
constexpr bool IsShown(DebugState state) {
  return state == DebugState::Shown || state == DebugState::SingleStep;
}

// Per-address bits tested and changed by bit instructions.
struct BitUse {
  std::uint8_t read = 0;
  std::uint8_t written = 0;
};

// The kinds of cross reference; each is the number of the attribute bit
// that the reference sets at its target.
enum class RefKind : std::uint8_t {
  Jsr = 2,
  Jmp = 3,
  Bsr = 4,
  Branch = 5,
  TableCall = 6,
  TableJump = 7,
  ByteRead = 8,
  ByteWritten = 9,
  BitRead = 10,
  BitWritten = 11,
};

// The source of a start address given in the configuration.
inline constexpr int kFromConfiguration = -1;

// Who refers to an address, and how.
struct CrossReference {
  RefKind kind = RefKind::Jsr;
  std::uint8_t bit = 0;    // the bit of a bit access
  std::uint16_t from = 0;  // the referring instruction or table entry; $ffff: the configuration

  constexpr bool FromConfiguration() const {
    return from == static_cast<std::uint16_t>(kFromConfiguration);
  }
  friend bool operator==(const CrossReference&, const CrossReference&) = default;
};

// The kinds of warnings. The error list sorts by kind first, so the kinds
// stand in the order of its groups.
enum class WarningKind : std::uint8_t {
  IllegalOpcode,  // errors while disassembling
  CodeInData,     // code running into data
  Overlap,        // contradictory assignments found after the analysis
  Exclude,        // flow into the excluded area or beyond the address space
  IndexedFlow,    // jumps and calls through the index register
  IndexedData,    // data accesses through the index register
  OutsideSpace,   // accesses and targets outside the address space, passed over
};

struct Warning {
  WarningKind kind = WarningKind::IllegalOpcode;
  std::string text;
  // By kind, then by text in the order of its character codes.
  friend auto operator<=>(const Warning&, const Warning&) = default;
};

// The registers the traced code used.
struct RegisterUse {
  bool readsA = false, writesA = false, readsX = false, writesX = false;
};

struct MirvaState {
  explicit MirvaState(common::Console& c) : console(c) {}

  common::Console& console;
  std::string version = "0.1999.1111.2253";
  std::string configArgument;  // configuration path from the command line
  std::string configName;      // its file-name part

  Settings settings;

  // Run flags.
  DebugState debugState = DebugState::Off;
  bool abortTrap = false;  // an analysis abort unwinds to the run instead of ending it
  bool errorOccurred = false;
  RegisterUse registers;

  // Instruction model.
  common::OpcodeTable opcodes;
  common::MemoryImage image;  // addresses 0..maxAddr+1

  // Per-address tables, indices 0..maxAddr+1.
  std::vector<std::uint16_t> attributes;
  std::vector<BitUse> bitUse;
  std::vector<std::vector<CrossReference>> xrefs;
  std::vector<std::uint16_t> savedAttributes;
  std::vector<BitUse> savedBitUse;
  std::vector<std::string> names;

  // Stacks.
  std::array<int, kAddressStackTop + 1> addressStack{};
  int addressTop = -1;
  std::array<Warning, kWarningStackTop + 1> warnings;
  int warningTop = -1;
};

// The debug screen stands when the debug mode is on or a breakpoint waits.
inline bool DebugScreenWanted(const MirvaState& state) {
  return state.debugState != DebugState::Off || state.settings.breakpoint > 0;
}

// Creates the memory image's companion tables for 0..maxAddr+1, all empty.
void CreateTables(MirvaState& state, int maxAddr);

}  // namespace mirva
