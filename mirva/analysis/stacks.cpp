// The address stack of pending start addresses and the warning stack, with
// the console lines they write when they echo.
#include "mirva/analysis/stacks.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"

#include <string_view>
#include <utility>

namespace mirva {
namespace {

// The line "<before>$<address><after>", formatted only when it is shown.
void EchoLine(MirvaState& state, std::string_view before, int address, std::string_view after) {
  state.console.WriteLine(std::string(before) + "$" + common::HexText(address) +
                          std::string(after));
}

// Places the entry above the top, growing the stack when it is full.
template <typename Entry>
void PushEntry(std::vector<Entry>& stack, int& top, Entry entry) {
  const auto at = static_cast<std::size_t>(top + 1);
  if (at < stack.size()) {
    stack[at] = std::move(entry);
  } else {
    stack.push_back(std::move(entry));
  }
  ++top;
}

// Whether a live entry equals the address: the recording's set of the
// entries where it keeps one, else a linear search over the live entries,
// eight at a time without a branch inside a block, so that the compiler
// compares them as vectors.
bool OnStack(const MirvaState& state, int address, const Recording& recording) {
  if (recording.stacked != nullptr) return recording.stacked->Contains(address);
  const int* entries = state.addressStack.data();
  const int count = state.addressTop + 1;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    int found = 0;
    for (int k = 0; k < 8; ++k) found |= entries[i + k] == address;
    if (found != 0) return true;
  }
  for (; i < count; ++i) {
    if (entries[i] == address) return true;
  }
  return false;
}

}  // namespace

void PushAddress(MirvaState& state, int address, const Recording& recording) {
  if (HasBits(state, address, CODE)) {
    if (recording.echo) {
      EchoLine(state, "Die Adresse ", address, " mu\xE1 nicht mehr untersucht werden!");
    }
    return;
  }
  if (HasBits(state, address, EXCLUDE)) {
    if (recording.echo) EchoLine(state, "Die Adresse ", address, " liegt im Excludebereich!");
    return;
  }
  if (OnStack(state, address, recording)) {
    if (recording.echo) EchoLine(state, "Die Adresse ", address, " ist schon auf dem Stack!");
    return;
  }
  PushEntry(state.addressStack, state.addressTop, address);
  if (recording.stacked != nullptr) recording.stacked->Add(address);
  if (recording.echo) EchoLine(state, "Ich bringe die Adresse ", address, " auf den Stack.");
}

int PopAddress(MirvaState& state, const Recording& recording) {
  int address = -1;
  while (state.addressTop >= 0) {
    const int taken = state.addressStack[static_cast<std::size_t>(state.addressTop)];
    --state.addressTop;
    if (recording.stacked != nullptr) recording.stacked->Remove(taken);
    if (!HasBits(state, taken, CODE)) {
      address = taken;
      break;
    }
    if (recording.echo) {
      EchoLine(state, "Die vom Stack geholte Adresse ", taken,
               " mu\xE1 nicht mehr untersucht werden!");
    }
  }
  if (address < 0) {
    if (recording.echo) state.console.WriteLine("Der Stack ist leer.");
  } else {
    if (recording.echo) EchoLine(state, "Ich hole die Adresse ", address, " vom Stack.");
  }
  return address;
}

void PushWarning(MirvaState& state, Warning warning, const Recording& recording) {
  if (!recording.warnings) return;
  PushEntry(state.warnings, state.warningTop, std::move(warning));
  const Warning& stored = state.warnings[static_cast<std::size_t>(state.warningTop)];
  if (recording.echo) state.console.WriteLine(KindLetter(stored.kind) + stored.text);
}

}  // namespace mirva
