// Moving the two windows.
#include "pexo/viewer/navigation.h"

#include "common/instruction/formatter.h"
#include "pexo/viewer/operand_address.h"
#include "pexo/viewer/screen_layout.h"
#include "pexo/viewer/windows.h"

namespace pexo {

// Moves the two windows by storing a new start address and drawing the window from there. The
// moves end in ShowUnassembleAt or ShowDumpAt, which wrap the address before storing it, so
// callers may pass results below 0 or past the end.
void ShowUnassembleAt(PexoState& state, int address) {
  const ScreenLayout layout = LayoutOf(state);
  state.unassembleAddress = Wrapped(address);
  DrawUnassembleWindow(state, state.unassembleAddress, layout.top, layout.height);
}

void ShowDumpAt(PexoState& state, int address) {
  const ScreenLayout layout = LayoutOf(state);
  state.dumpAddress = Wrapped(address);
  DrawDumpWindow(state, state.dumpAddress, layout.DumpTop(), layout.DumpHeight());
}

void NextUnassemblePage(PexoState& state) {
  const ScreenLayout layout = LayoutOf(state);
  // The last row becomes the first of the next page, so the two pages overlap by one row.
  ShowUnassembleAt(state, AddressShownAtRow(state.console, layout.LastUnassembleRow(), Direction::Up));
}

void MoveDumpRows(PexoState& state, int rows) {
  ShowDumpAt(state, state.dumpAddress + kDumpBytesPerRow * rows);
}

int DumpPageRows(const PexoState& state) { return LayoutOf(state).DumpHeight(); }

void AnnounceBackAddress(PexoState& state) {
  // Reads the back address without a test, so it must be set before the call.
  state.pendingMessage =
      "mit b kann nach $" + common::HexDigits(*state.backAddress, 4) + " zurueckgekehrt werden";
}

void UnassembleWithReturn(PexoState& state, int address) {
  // Has to come before ShowUnassembleAt, which overwrites the current address.
  state.backAddress = state.unassembleAddress;
  AnnounceBackAddress(state);
  ShowUnassembleAt(state, address);
}

void FollowOperand(PexoState& state) {
  const std::optional<int> address =
      AddressInOperand(state.opcodes, state.image, state.unassembleAddress);
  if (!address) {
    state.pendingMessage = "keine Adresse im Operanden";
    return;
  }
  UnassembleWithReturn(state, *address);
}

}  // namespace pexo
