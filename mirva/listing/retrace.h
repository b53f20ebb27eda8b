// A trace from one entry alone on the live maps, which the read/write
// sections reuse while the listing reads the saved ones, and the accesses it
// leaves there.
#pragma once

#include "mirva/analysis/address_set.h"
#include "mirva/analysis/address_tables.h"
#include "mirva/analysis/recording.h"
#include "mirva/analysis/register_use.h"

#include <cstdint>
#include <vector>

namespace mirva {

struct MirvaState;
struct OwnCode;

// The accesses of one address: its access bits (READBYTE, WRITEBYTE, READBIT,
// WRITEBIT) and its bit masks. A plain value, so that lists of marks are
// copied as bytes.
struct AccessMark {
  int address;
  std::uint16_t bits;
  BitUse use;
};
static_assert(std::is_trivial_v<AccessMark>);

// What traced code reaches: the memory it accesses by address, lowest
// first, and the registers it uses.
struct ReachedAccesses {
  std::vector<AccessMark> marks;
  RegisterUse registers;
};

// The live maps under the read/write sections, those of the run given, and
// what the traces from one entry keep beside them: the maps are reset over
// the whole space once, afterwards only at the addresses the last trace
// marked.
struct Retracer {
  explicit Retracer(MirvaState& s) : state(s) {}

  MirvaState& state;
  bool liveMapsReset = false;
  MarkedAddresses marks;
  AddressSet stack;  // the entries of the address stack during a trace
};

// Resets the live maps to the configured definitions and traces from the
// entry alone, keeping no warnings and no cross references, showing nothing
// and never stopping. With `own` it traces the entry's own code only.
void TraceFromEntry(Retracer& retracer, int entry, OwnCode* own = nullptr);

// What the last trace from an entry reached, within the address space, into
// `reached`.
void AccessesOfTrace(const Retracer& retracer, ReachedAccesses& reached);

}  // namespace mirva
