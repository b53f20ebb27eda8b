// The warnings of the analysis: their kinds, and one warning with its text.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace mirva {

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

}  // namespace mirva
