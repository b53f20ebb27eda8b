// A trace from one entry alone on the live maps, which the read/write
// sections reuse while the listing reads the saved ones, and the accesses it
// leaves there.
#pragma once

#include "mirva/analysis/address_tables.h"
#include "mirva/analysis/register_use.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mirva {

struct Listing;
struct OwnCode;

// The accesses of one address: its access bits (READBYTE, WRITEBYTE, READBIT,
// WRITEBIT) and its bit masks.
struct AccessMark {
  int address = 0;
  std::uint16_t bits = 0;
  BitUse use;
};

// What traced code reaches: the memory it accesses by address, lowest
// first, and the registers it uses.
struct ReachedAccesses {
  std::vector<AccessMark> marks;
  RegisterUse registers;
};

// The lines of a read/write section, one after the other, and where each
// ends.
struct AccessLineBlock {
  std::string text;
  std::vector<std::size_t> ends;
};

// The read and the write list of a read/write section, and the lines the
// section writes of them.
struct AccessTexts {
  std::string reads;
  std::string writes;
  AccessLineBlock lines;
};

// Resets the live maps to the configured definitions and traces from the
// entry alone, keeping no warnings and no cross references, showing nothing
// and never stopping. With `own` it traces the entry's own code only.
void TraceFromEntry(Listing& listing, int entry, OwnCode* own = nullptr);

// What the last trace from an entry reached, within the address space.
ReachedAccesses AccessesOfTrace(const Listing& listing);

}  // namespace mirva
