// The address stack of pending start addresses and the warning stack, with
// the console lines they write when they echo.
#include "mirva/analysis/stacks.h"

#include <string_view>
#include <utility>

#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"

namespace mirva {
namespace {

// The line "<before>$<address><after>", formatted only when it is shown.
void Echo(MirvaState& state, const Recording& recording, std::string_view before, int address,
          std::string_view after) {
  if (!recording.echo) return;
  state.console.WriteLine(std::string(before) + "$" + common::HexText(address) + std::string(after));
}

void Echo(MirvaState& state, const Recording& recording, std::string_view text) {
  if (recording.echo) state.console.WriteLine(text);
}

// A full stack aborts the analysis step inside the trap and ends the program
// outside it.
[[noreturn]] void Overflow(MirvaState& state, std::string_view message) {
  state.console.WriteLine(message);
  if (state.abortTrap) throw AnalysisAbort{};
  throw common::ProgramEnd{common::kExitFailure};
}

bool OnStack(const MirvaState& state, int address) {
  for (int i = 0; i <= state.addressTop; ++i) {
    if (state.addressStack[static_cast<std::size_t>(i)] == address) return true;
  }
  return false;
}

}  // namespace

void PushAddress(MirvaState& state, int address, const Recording& recording) {
  if (HasBits(state, address, CODE)) {
    Echo(state, recording, "Die Adresse ", address, " mu\xE1 nicht mehr untersucht werden!");
    return;
  }
  if (HasBits(state, address, EXCLUDE)) {
    Echo(state, recording, "Die Adresse ", address, " liegt im Excludebereich!");
    return;
  }
  if (OnStack(state, address)) {
    Echo(state, recording, "Die Adresse ", address, " ist schon auf dem Stack!");
    return;
  }
  // The top never moves past the last entry, so every reader of 0..top
  // stays inside the stack even after an overflow.
  if (state.addressTop + 1 > kAddressStackTop) Overflow(state, "ADDRESS STACK OVERFLOW");
  ++state.addressTop;
  state.addressStack[static_cast<std::size_t>(state.addressTop)] = address;
  Echo(state, recording, "Ich bringe die Adresse ", address, " auf den Stack.");
}

int PopAddress(MirvaState& state, const Recording& recording) {
  int address = -1;
  while (state.addressTop >= 0) {
    const int taken = state.addressStack[static_cast<std::size_t>(state.addressTop)];
    --state.addressTop;
    if (!HasBits(state, taken, CODE)) {
      address = taken;
      break;
    }
    Echo(state, recording, "Die vom Stack geholte Adresse ", taken,
         " mu\xE1 nicht mehr untersucht werden!");
  }
  if (address < 0) {
    Echo(state, recording, "Der Stack ist leer.");
  } else {
    Echo(state, recording, "Ich hole die Adresse ", address, " vom Stack.");
  }
  return address;
}

void PushWarning(MirvaState& state, Warning warning, const Recording& recording) {
  if (!recording.warnings) return;
  if (state.warningTop + 1 > kWarningStackTop) Overflow(state, "WARN STACK OVERFLOW");
  ++state.warningTop;
  Warning& stored = state.warnings[static_cast<std::size_t>(state.warningTop)];
  stored = std::move(warning);
  if (recording.echo) state.console.WriteLine(KindLetter(stored.kind) + stored.text);
}

}  // namespace mirva
