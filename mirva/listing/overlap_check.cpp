// The overlap check after the analysis: contradicting attributes become
// overlap warnings, and the cross-reference store is checked against the
// attribute and bit-use maps.
#include "mirva/listing/overlap_check.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/warnings.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirva {
namespace {

constexpr unsigned kHighestBit = 7;
constexpr unsigned kHighestKind = 15;

// One pass of the overlap check: its condition and the text around the address.
struct OverlapPass {
  bool (*holds)(std::uint16_t attr);
  std::string_view before;
  std::string_view after;
};

constexpr OverlapPass kOverlapPasses[] = {
    {[](std::uint16_t a) { return (a & kTargetMask) && (a & kDataMask); },
     "Bitte pruefen: Auf Datenadresse $", " liegt ein Sprungziel."},
    {[](std::uint16_t a) { return (a & CODE) && (a & kDataMask); },
     "Bitte pruefen: Die Datenadresse $", " wird ausgefuehrt."},
    {[](std::uint16_t a) { return (a & CODE) && (a & EXCLUDE); },
     "Bitte pruefen: Die Exclude-Adresse $", " wird ausgefuehrt."},
};

constexpr std::size_t kPassCount = std::size(kOverlapPasses);

// The passes whose condition holds at an address, one bit each.
template <std::size_t... Pass>
unsigned PassesHolding(std::uint16_t attr, std::index_sequence<Pass...>) {
  return ((kOverlapPasses[Pass].holds(attr) ? 1u << Pass : 0u) | ...);
}

// The addresses where a pass holds, each with the passes that hold there.
struct Suspect {
  int address;
  unsigned passes;
};

// The code of the first way in which the references of the address
// disagree with the maps, empty when they agree.
std::string_view ReferenceFault(const MirvaState& state, int address, ReferenceView references) {
  std::uint16_t kinds = 0;
  std::uint8_t reads = 0;
  std::uint8_t writes = 0;
  for (const CrossReference& reference : references) {
    const unsigned kind = static_cast<unsigned>(reference.kind);
    if (reference.bit > kHighestBit || kind > kHighestKind) return "VW-2";
    kinds |= static_cast<std::uint16_t>(1u << kind);
    const auto bitMask = static_cast<std::uint8_t>(1u << reference.bit);
    if (reference.kind == RefKind::BitRead) reads |= bitMask;
    if (reference.kind == RefKind::BitWritten) writes |= bitMask;
  }
  if (kinds != (state.attributes[address] & kReferenceMask)) return "VW-3";
  if (reads != state.bitUse[address].read) return "VW-4";
  if (writes != state.bitUse[address].written) return "VW-5";
  return {};
}

}  // namespace

// Pass by pass, each over the whole space; one scan finds the few addresses
// where any pass holds and checks the references against the maps, whose
// first disagreement is reported after the warnings.
void CheckOverlaps(MirvaState& state) {
  constexpr std::uint16_t kRunMask = CODE | kTargetMask;
  constexpr std::uint16_t kStopMask = kDataMask | EXCLUDE;
  const int maxAddr = state.settings.maxAddr;
  std::vector<Suspect> suspects;
  std::string_view fault;
  const auto count = static_cast<std::size_t>(maxAddr >= 0 ? maxAddr + 1 : 0);
  state.xrefs.ForEach(count, [&](std::size_t at, ReferenceView references) {
    const int address = static_cast<int>(at);
    const std::uint16_t attr = state.attributes[at];
    if ((attr & kRunMask) != 0 && (attr & kStopMask) != 0) {
      const unsigned passes = PassesHolding(attr, std::make_index_sequence<kPassCount>());
      if (passes != 0) suspects.push_back(Suspect{address, passes});
    }
    const BitUse bitUse = state.bitUse[at];
    // Most addresses have no references and no bits, and then nothing to check.
    if (fault.empty() && (!references.empty() || (attr & kReferenceMask) != 0 ||
                          bitUse.read != 0 || bitUse.written != 0)) {
      fault = ReferenceFault(state, address, references);
    }
  });
  for (std::size_t pass = 0; pass < kPassCount; ++pass) {
    for (const Suspect& suspect : suspects) {
      if ((suspect.passes >> pass & 1u) == 0) continue;
      std::string text(kOverlapPasses[pass].before);
      text += common::HexDigits(suspect.address, 4);
      text += kOverlapPasses[pass].after;
      PushWarning(state, Warning{WarningKind::Overlap, std::move(text), suspect.address},
                  Recording{});
    }
  }
  if (!fault.empty()) InternalError(state, fault);
}

}  // namespace mirva
