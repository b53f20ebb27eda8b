// Reading the values of a configuration line by their kind.
#include "mirva/config/config_values.h"

#include "common/host/cp437.h"
#include "common/host/text.h"
#include "mirva/config/config_syntax.h"

#include <array>
#include <cmath>
#include <string_view>

namespace mirva {
namespace {

// Turns the value list of one configuration line into a typed result, or into nothing when the
// number of values or their form does not fit. Numbers, whether alone, as the ends of a range or
// as an address, pass through IntegerFromText; flag and listing words are looked up in tables by
// WordFromList. The functions share no state and print nothing, so reporting a bad line is left to
// the caller, which for ranges also gets a failure kind.
constexpr float kSmallest = -32768.0f;
constexpr float kLargest = 32767.0f;

std::optional<int> IntegerFromText(std::string_view text) {
  std::optional<float> number = ParseNumber(common::LowerCase(text));
  // The range is tested before rounding, so the rounded value stays inside.
  if (!number || !(*number >= kSmallest && *number <= kLargest)) return std::nullopt;
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A value such as 32767.4 was
  // already refused above, although it would round to 32767.
  return static_cast<int>(std::lround(*number));
}

template <class Value>
struct WordValue {
  std::string_view word;
  Value value;
};

constexpr Flag kOn = Flag::SwitchedOn();
constexpr Flag kOff = Flag::Off();

// Entries must be lower case, because WordFromList lowers the value but not the table. The digits
// are compared as text, so "01" matches nothing.
constexpr std::array<WordValue<Flag>, 10> kFlagWords{{
    {"1", kOn},
    {"ja", kOn},
    {"yes", kOn},
    {"an", kOn},
    {"on", kOn},
    {"0", kOff},
    {"nein", kOff},
    {"no", kOff},
    {"aus", kOff},
    {"off", kOff},
}};

constexpr std::array<WordValue<ListingKind>, 2> kListingWords{{
    {"normal", ListingKind::Normal},
    {"asm", ListingKind::Asm},
}};

template <class Value, std::size_t N>
std::optional<Value> WordFromList(const ValueList& values,
                                  const std::array<WordValue<Value>, N>& words) {
  if (values.size() != 1) return std::nullopt;
  std::string word = common::LowerCase(values[0]);
  for (const WordValue<Value>& entry : words) {
    if (entry.word == word) return entry.value;
  }
  return std::nullopt;
}

std::optional<std::string> SecondValue(const ValueList& values) {
  if (values.size() < 2) return std::nullopt;
  return values[1];
}

}  // namespace

std::optional<int> ReadInteger(const ValueList& values) {
  if (values.size() != 1) return std::nullopt;
  return IntegerFromText(values[0]);
}

std::optional<std::string> ReadText(const ValueList& values) {
  if (values.size() != 1) return std::nullopt;
  return values[0];
}

std::optional<Flag> ReadFlag(const ValueList& values) { return WordFromList(values, kFlagWords); }

std::optional<ListingKind> ReadListingWord(const ValueList& values) {
  return WordFromList(values, kListingWords);
}

RangeResult ReadRange(const ValueList& values) {
  RangeResult result;
  if (values.empty() || values.size() > 2) return result;
  const std::string& text = values[0];
  // The first minus splits the text, so a leading minus leaves the lower end empty.
  std::size_t minus = text.find('-');
  if (minus == std::string::npos) return result;
  std::optional<int> from = IntegerFromText(common::TrimBlanks(text.substr(0, minus)));
  std::optional<int> to = IntegerFromText(common::TrimBlanks(text.substr(minus + 1)));
  if (!from || !to) return result;
  // Equal ends pass and give a range of one number.
  if (*from > *to) {
    result.failure = RangeFailure::Reversed;
    return result;
  }
  result.range = RangeValue{*from, *to, SecondValue(values)};
  return result;
}

std::optional<AddressValue> ReadAddress(const ValueList& values) {
  if (values.empty() || values.size() > 2) return std::nullopt;
  std::optional<int> address = IntegerFromText(values[0]);
  if (!address) return std::nullopt;
  return AddressValue{*address, SecondValue(values)};
}

std::optional<AddressValue> ReadAddressAndName(const ValueList& values) {
  if (values.size() != 2) return std::nullopt;
  return ReadAddress(values);
}

}  // namespace mirva
