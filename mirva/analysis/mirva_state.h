// Everything a MIRVA run knows: settings, tables, stacks and flags. One
// instance lives in main and is passed by reference to the operations that
// need the whole run; the per-address tables and the stacks are parts of
// their own, for the operations that need only them.
#pragma once

#include "common/console/console.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"
#include "mirva/analysis/address_tables.h"
#include "mirva/analysis/analysis_abort.h"
#include "mirva/analysis/analysis_stacks.h"
#include "mirva/analysis/annotations.h"
#include "mirva/analysis/debug_state.h"
#include "mirva/analysis/register_use.h"
#include "mirva/analysis/settings.h"

#include <string>

namespace mirva {

struct MirvaState : AddressTables, AnalysisStacks {
  explicit MirvaState(common::Console& c) : console(c) {}

  common::Console& console;
  std::string version = "0.1999.1111.2253";
  std::string configArgument;  // configuration path from the command line
  std::string configName;      // its file-name part

  Settings settings;

  RegisterUse registers;

  // Instruction model.
  common::OpcodeTable opcodes;
  common::MemoryImage image;  // addresses 0..maxAddr+1

  // Labels, comments, the symbol files and the symbol table.
  Annotations annotations;
};

// The debug screen stands when the debug mode is on or a breakpoint waits.
inline bool DebugScreenWanted(const Settings& settings) {
  return settings.debug.IsOn() || settings.breakpoint > 0;
}

// The debug state the analysis starts in: every step shown with a wait for a
// key when the debug mode is on.
constexpr DebugState InitialDebugState(const Settings& settings) {
  return settings.debug.IsOn() ? DebugState::SingleStep : DebugState::Off;
}

}  // namespace mirva
