// What the marking, stack and warning operations keep and show. The
// configuration and the analysis keep everything; the re-trace of a routine
// for its read/write section keeps only the marks of the maps.
#pragma once

#include "mirva/analysis/address_set.h"

namespace mirva {

// The addresses a trace marked: with code and as flow targets, and with
// data accesses.
struct MarkedAddresses {
  AddressSet flow;
  AddressSet access;

  void Clear() {
    flow.Clear();
    access.Clear();
  }
};

struct Recording {
  bool warnings = true;    // warnings go onto the warning stack
  bool references = true;  // cross references go into the store
  bool echo = false;       // stack operations and stored warnings are written to the console
  // When given, every address that gets a mark is added to it, so that the
  // marks can be undone and listed without visiting the whole map.
  MarkedAddresses* marked = nullptr;
  // When given, it holds exactly the live entries of the address stack, kept
  // by the stack operations, so that the test for an address already on the
  // stack needs no search. Given only for a trace that starts from a stack
  // whose entries it holds.
  AddressSet* stacked = nullptr;
};

}  // namespace mirva
