// The special keys of the command loop, one table row per key: cursor keys
// scroll the windows, CTRL+cursor keys resize them, function keys store and
// recall addresses.
#include "pexo/viewer/key_commands.h"

#include "pexo/viewer/command_loop.h"
#include "pexo/viewer/help_box.h"
#include "pexo/viewer/navigation.h"
#include "pexo/viewer/screen_layout.h"
#include "pexo/viewer/windows.h"

#include <algorithm>
#include <array>
#include <string>

namespace pexo {
namespace {

using common::kScanF1;

// Turns a special key into one action on the viewer state. HandleSpecialKey reduces the modifiers
// to one Held value, looks in kKeys for the row with that value and the key's scan code, and calls
// the row's function with its argument. The actions share one signature so that a row can point to
// any of them. They change what the screen shows, leave a text in pendingMessage, or do both.
enum class Held { None, Shift, Ctrl };

Held HeldWith(const common::Key& key) {
  if (key.ctrl) return Held::Ctrl;  // CTRL+SHIFT+key is the CTRL key to DOS
  return key.shift ? Held::Shift : Held::None;
}

void LineUp(PexoState& state, int) {
  // Steps back by one address, not by one instruction. At 0 the key does nothing, because -1 would
  // be wrapped to the top end of the address range.
  if (state.unassembleAddress > 0) ShowUnassembleAt(state, state.unassembleAddress - 1);
}

void LineDown(PexoState& state, int) {
  const ScreenLayout layout = LayoutOf(state);
  // The new start is the address found at the second row of the window, so a step down skips the
  // whole first row, however many bytes it covers.
  ShowUnassembleAt(state, AddressShownAtRow(state.console, layout.top + 1, Direction::Down));
}

void PageUp(PexoState& state, int) {
  const int address = state.unassembleAddress;
  // Goes back one address per row of the window and stops at 0: from address 5 with a height of 10
  // the step is 5.
  if (address > 0) ShowUnassembleAt(state, address - std::min(state.unassembleHeight, address));
}

void PageDown(PexoState& state, int) { NextUnassemblePage(state); }

void DumpRows(PexoState& state, int rows) { MoveDumpRows(state, rows); }
void DumpPages(PexoState& state, int pages) { MoveDumpRows(state, pages * DumpPageRows(state)); }

void Resize(PexoState& state, int change) {
  const int height = state.unassembleHeight + change;
  // The new height is tested before it is stored, so a refused change leaves the window as it was.
  if (height < kMinimumUnassembleHeight || height > MaximumUnassembleHeight(state.console.Rows())) {
    state.pendingMessage = "MAXIMUM ERREICHT";
    return;
  }
  // Has to be stored before the redraw, which is given nothing but the state.
  state.unassembleHeight = height;
  FullRedraw(state);
}

void Help(PexoState& state, int) { ShowHelpBox(state); }
void Follow(PexoState& state, int) { FollowOperand(state); }

void Home(PexoState& state, int) {
  ShowUnassembleAt(state, state.unassembleHome);
  ShowDumpAt(state, state.dumpHome);
}

// F2..F4 store into buffers 1..3; F5..F7 read them back.
std::string RecallKey(int buffer) { return "F" + std::to_string(5 + buffer); }

void StoreUnassembleAddress(PexoState& state, int buffer) {
  // Buffers count from 0, so F2 passes 0 and the message names F5. The dump window stores into the
  // same buffers: SHIFT+F2 replaces what F2 stored, and SHIFT+F5 can show the dump at an address
  // stored with F2.
  state.addressBuffers[static_cast<std::size_t>(buffer)] = state.unassembleAddress;
  state.pendingMessage = "die aktuelle Disassemblierungsadresse kann mit " + RecallKey(buffer) +
                         " zurueckgeholt werden";
}

void StoreDumpAddress(PexoState& state, int buffer) {
  state.addressBuffers[static_cast<std::size_t>(buffer)] = state.dumpAddress;
  state.pendingMessage = "die aktuelle Memorydumpadresse kann mit SHIFT+" + RecallKey(buffer) +
                         " zurueckgeholt werden";
}

void RecallUnassembleAddress(PexoState& state, int buffer) {
  ShowUnassembleAt(state, state.addressBuffers[static_cast<std::size_t>(buffer)]);
}

void RecallDumpAddress(PexoState& state, int buffer) {
  ShowDumpAt(state, state.addressBuffers[static_cast<std::size_t>(buffer)]);
}

// Scan code and held key together select a row. The argument is a signed step or a buffer index,
// depending on the action; actions with an unnamed int ignore it.
struct KeyRow {
  std::uint8_t scan;
  Held held;
  void (*action)(PexoState&, int);
  int argument;
};

// The size must match the number of rows: with fewer rows the array would be filled up with
// entries whose action is null. Function keys count on from kScanF1, so kScanF1 + 7 is F8.
constexpr std::array<KeyRow, 25> kKeys = {{
    {common::kScanUp, Held::None, LineUp, 0},
    {common::kScanUp, Held::Shift, DumpRows, -1},
    {common::kScanDown, Held::None, LineDown, 0},
    {common::kScanDown, Held::Shift, DumpRows, 1},
    {common::kScanPageUp, Held::None, PageUp, 0},
    {common::kScanPageUp, Held::Shift, DumpPages, -1},
    {common::kScanPageDown, Held::None, PageDown, 0},
    {common::kScanPageDown, Held::Shift, DumpPages, 1},
    {common::kScanUp, Held::Ctrl, Resize, -1},
    {common::kScanDown, Held::Ctrl, Resize, 1},
    {kScanF1, Held::None, Help, 0},
    {kScanF1 + 1, Held::None, StoreUnassembleAddress, 0},
    {kScanF1 + 2, Held::None, StoreUnassembleAddress, 1},
    {kScanF1 + 3, Held::None, StoreUnassembleAddress, 2},
    {kScanF1 + 4, Held::None, RecallUnassembleAddress, 0},
    {kScanF1 + 5, Held::None, RecallUnassembleAddress, 1},
    {kScanF1 + 6, Held::None, RecallUnassembleAddress, 2},
    {kScanF1 + 7, Held::None, Follow, 0},
    {kScanF1, Held::Shift, Home, 0},
    {kScanF1 + 1, Held::Shift, StoreDumpAddress, 0},
    {kScanF1 + 2, Held::Shift, StoreDumpAddress, 1},
    {kScanF1 + 3, Held::Shift, StoreDumpAddress, 2},
    {kScanF1 + 4, Held::Shift, RecallDumpAddress, 0},
    {kScanF1 + 5, Held::Shift, RecallDumpAddress, 1},
    {kScanF1 + 6, Held::Shift, RecallDumpAddress, 2},
}};

}  // namespace

void HandleSpecialKey(PexoState& state, const common::Key& key) {
  const Held held = HeldWith(key);
  for (const KeyRow& row : kKeys) {
    // Both parts must match, so SHIFT+F8, which has no row, ends in the message for unassigned
    // keys and does not act as F8.
    if (row.scan == key.scan && row.held == held) {
      row.action(state, row.argument);
      return;
    }
  }
  state.pendingMessage = kUnassignedKeyMessage;
}

}  // namespace pexo
