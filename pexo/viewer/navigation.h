// Moving the two windows: the steps that commands and keys share.
#pragma once

#include "pexo/viewer/pexo_state.h"

namespace pexo {

// An address moved by a distance, wrapped into $0000..$7FFF.
inline int Wrapped(int address) { return address & kAddressMask; }

// The unassemble window (or the dump window) shown from the address on.
void ShowUnassembleAt(PexoState& state, int address);
void ShowDumpAt(PexoState& state, int address);

// The next page of the unassemble window: from the address its last row shows.
void NextUnassemblePage(PexoState& state);
// The dump window moved by a number of its rows (negative: backwards).
void MoveDumpRows(PexoState& state, int rows);
// The dump window's page: its height value DH in rows.
int DumpPageRows(const PexoState& state);

// "mit b kann nach $xxxx zurueckgekehrt werden" for the back address.
void AnnounceBackAddress(PexoState& state);

// The unassemble window shown from the address, the address it showed kept
// as the back address and announced: what u with an address does.
void UnassembleWithReturn(PexoState& state, int address);

// F8: the unassemble window follows the operand of its first row (as u to
// that address), or "keine Adresse im Operanden".
void FollowOperand(PexoState& state);

}  // namespace pexo
