// The value readers of the configuration: each takes the value list of a
// line and answers the value or nothing when the values do not fit.
#pragma once

#include "mirva/analysis/settings.h"

#include <optional>
#include <string>
#include <vector>

namespace mirva {

using ValueList = std::vector<std::string>;

// A signed 16-bit number: one value, -32768..32767 before and after rounding.
std::optional<int> ReadInteger(const ValueList& values);
std::optional<std::string> ReadText(const ValueList& values);
// Switched on (-1) or off (0).
std::optional<Flag> ReadFlag(const ValueList& values);
std::optional<ListingKind> ReadListingWord(const ValueList& values);

struct RangeValue {
  int from = 0;
  int to = 0;
  std::optional<std::string> name;  // the second value
};
enum class RangeFailure { Syntax, Reversed };
struct RangeResult {
  std::optional<RangeValue> range;
  RangeFailure failure = RangeFailure::Syntax;  // when there is no range
};
RangeResult ReadRange(const ValueList& values);

struct AddressValue {
  int address = 0;
  std::optional<std::string> name;
};
// One or two values: a number and an optional name.
std::optional<AddressValue> ReadAddress(const ValueList& values);
// Exactly two values: a number and a name.
std::optional<AddressValue> ReadAddressAndName(const ValueList& values);

}  // namespace mirva
