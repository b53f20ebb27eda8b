// Step 3 of a run: contradicting attributes become "B" warnings, and the
// cross-reference store is checked against the attribute and bit-use maps.
#include <cstdint>
#include <string>

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/listing.h"

namespace mirva {
namespace {

constexpr std::uint16_t kTargetBits = 0x00FC;
constexpr std::uint16_t kDataBits = 0x7F00;
constexpr std::uint16_t kReferenceBits = 0x0FFC;
constexpr unsigned kHighestKindByte = 127;
constexpr std::size_t kEntrySize = 3;

// One pass of the overlap check: its condition and the text around the address.
struct OverlapPass {
  bool (*holds)(std::uint16_t attr);
  const char* before;
  const char* after;
};

const OverlapPass kOverlapPasses[] = {
    {[](std::uint16_t a) { return (a & kTargetBits) && (a & kDataBits); },
     "BBitte pruefen: Auf Datenadresse $", " liegt ein Sprungziel."},
    {[](std::uint16_t a) { return (a & CODE) && (a & kDataBits); },
     "BBitte pruefen: Die Datenadresse $", " wird ausgefuehrt."},
    {[](std::uint16_t a) { return (a & CODE) && (a & EXCLUDE); },
     "BBitte pruefen: Die Exclude-Adresse $", " wird ausgefuehrt."},
};

void CheckReferences(MirvaState& state, int address) {
  const std::string& entries = state.xrefs[address];
  if (entries.size() % kEntrySize != 0) InternalError(state, "VW-1");
  std::uint16_t kinds = 0;
  std::uint8_t reads = 0;
  std::uint8_t writes = 0;
  for (std::size_t i = 0; i < entries.size(); i += kEntrySize) {
    const unsigned kindByte = static_cast<unsigned char>(entries[i]);
    if (kindByte > kHighestKindByte) InternalError(state, "VW-2");
    const unsigned kind = kindByte % 16;
    const unsigned bit = kindByte / 16;
    kinds |= static_cast<std::uint16_t>(1u << kind);
    if (kind == kRefBitRead) reads |= static_cast<std::uint8_t>(1u << bit);
    if (kind == kRefBitWritten) writes |= static_cast<std::uint8_t>(1u << bit);
  }
  if (kinds != (state.attributes[address] & kReferenceBits)) InternalError(state, "VW-3");
  if (reads != state.bitUse[address].read) InternalError(state, "VW-4");
  if (writes != state.bitUse[address].written) InternalError(state, "VW-5");
}

}  // namespace

void CheckOverlaps(MirvaState& state) {
  const int maxAddr = state.settings.maxAddr;
  for (const auto& pass : kOverlapPasses) {
    for (int address = 0; address <= maxAddr; ++address) {
      if (pass.holds(state.attributes[address])) {
        PushWarning(state, pass.before + common::HexDigits(address, 4) + pass.after);
      }
    }
  }
  for (int address = 0; address <= maxAddr; ++address) CheckReferences(state, address);
}

}  // namespace mirva
