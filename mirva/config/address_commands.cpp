// Marking areas, defining start addresses and tables, and naming addresses.
#include "mirva/config/address_commands.h"

#include "common/instruction/memory_image.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/warnings.h"
#include "mirva/config/config_errors.h"

#include <array>

namespace mirva {
namespace {

// Turns address commands of the configuration into attribute bits, names and start addresses in
// MirvaState, which the functions share through the reader or as a direct argument. The table
// commands read target addresses from the image and hand them to DefineEntryPoint, which pushes
// and marks the targets, while the table's own bytes are marked as data. Ranges are not checked
// while marking, so CheckAddresses has to pass first.
struct EntryRow {
  RefKind referenceKind;
  TargetKind targetKind;
};

// Indexed by EntryVariant.
constexpr std::array<EntryRow, 4> kEntryRows{{
    {RefKind::Jmp, TargetKind::Jump},
    {RefKind::Jsr, TargetKind::Call},
    {RefKind::TableJump, TargetKind::Jump},
    {RefKind::TableCall, TargetKind::Call},
}};

// Both ends belong to the range: $100-$102 is 3 bytes and odd, $100-$103 is 4 and even.
bool OddByteCount(int from, int to) { return (to - from + 1) % 2 != 0; }

// An address marked just EXCLUDE passes, so data may be laid over an excluded area, but not the
// other way round.
void CheckUndefined(const ConfigReader& reader, std::string_view displayName, int address) {
  if (HasBits(reader.state, address, kConflictMask)) {
    ConfigError(reader, displayName, kDefinedAddress, address);
  }
}

// The big-endian word at address, under the address mask: the entry of a
// jump or interrupt table.
int TableEntry(const ConfigReader& reader, std::string_view displayName, int address) {
  const MirvaState& state = reader.state;
  const int word =
      common::ImageByte(state.image, address) * 256 + common::ImageByte(state.image, address + 1);
  // Masked before the range check, so bits outside the address mask cannot push an entry over
  // maxAddr.
  const int entry = word & state.settings.addressMask;
  if (entry > state.settings.maxAddr) {
    // Reports the address of the table word, not the target it holds.
    ConfigError(reader, displayName, kEntryOutsideSpace, address);
  }
  return entry;
}

}  // namespace

// Testing one bound per end covers the whole range as long as from <= to.
void CheckAddresses(const ConfigReader& reader, std::string_view displayName, int from, int to) {
  if (from < 0 || to > reader.state.settings.maxAddr) {
    ConfigError(reader, displayName, kOutsideSpace, 0);
  }
}

void MarkArea(ConfigReader& reader, std::string_view displayName, const AreaKind& kind, int from,
              int to) {
  // Must precede the parity check: $105-$103 would count as -1 bytes, which is odd, and be
  // reported as an error.
  if (from > to) return;
  if (kind.evenCount && OddByteCount(from, to)) {
    ConfigError(reader, displayName, kOddByteCount, 0);
  }
  for (int address = from; address <= to; ++address) {
    CheckUndefined(reader, displayName, address);
    SetBits(reader.state, address, kind.bits);
  }
  // Set after the loop because TABLESTART is itself a conflict bit; set earlier, it would make the
  // first address clash with itself.
  if (kind.tableStart) SetBits(reader.state, from, TABLESTART);
}

void DefineJumpTable(ConfigReader& reader, std::string_view displayName, EntryVariant variant,
                     int from, int to) {
  MirvaState& state = reader.state;
  if (OddByteCount(from, to)) ConfigError(reader, displayName, kOddByteCount, 0);
  for (int address = from; address < to; address += 2) {
    // The target is marked before the word is checked, so an entry pointing at its own word is
    // reported as a conflict.
    DefineEntryPoint(state, variant, TableEntry(reader, displayName, address), address);
    CheckUndefined(reader, displayName, address);
    CheckUndefined(reader, displayName, address + 1);
    SetBits(state, address, WORDTABLE);
    SetBits(state, address + 1, WORDTABLE);
  }
  // Just a default: a name already present stays.
  SetName(state, from, "Jump Table", NameMode::IfEmpty);
  SetBits(state, from, TABLESTART);
}

void DefineInterruptTable(ConfigReader& reader, int from, int to) {
  constexpr std::string_view kDisplayName = "InterruptTable";
  if (OddByteCount(from, to)) ConfigError(reader, kDisplayName, kOddByteCount, 0);
  for (int address = from; address < to; address += 2) {
    // The last vector is the reset entry, which is jumped to, not called.
    EntryVariant variant = address == to - 1 ? EntryVariant::TableJump : EntryVariant::TableCall;
    DefineEntryPoint(reader.state, variant, TableEntry(reader, kDisplayName, address), address);
  }
  SetName(reader.state, from, "Interrupt Table", NameMode::IfEmpty);
  // Conflicts are therefore reported under "Words", after the targets have been defined.
  MarkArea(reader, "Words", kWordsArea, from, to);
}

void DefineEntryPoint(MirvaState& state, EntryVariant variant, int target, int from) {
  const EntryRow& row = kEntryRows[static_cast<std::size_t>(variant)];
  const Recording recording = RecordingIn(InitialDebugState(state.settings));
  if (!TargetExcluded(state, row.targetKind, target, from, recording)) {
    PushAddress(state, target, recording);
  }
  MarkFlowTarget(state, row.referenceKind, target, from, recording);
}

void SetName(MirvaState& state, int address, std::string_view text, NameMode mode) {
  if (mode == NameMode::Always || state.names[address].empty()) state.names.Set(address, text);
}

std::string DescribeAttributes(std::uint16_t word) {
  std::vector<std::string_view> phrases;
  for (const AttributeBit& bit : kAttributeBits) {
    if ((word & bit.mask) != 0) phrases.push_back(bit.phrase);
  }
  // Needed before phrases.front(), which is undefined on an empty vector.
  if (phrases.empty()) return "NICHTS";
  std::string text(phrases.front());
  for (std::size_t i = 1; i < phrases.size(); ++i) {
    // Three phrases give "a, b und c", two give "a und b".
    text += i + 1 == phrases.size() ? " und " : ", ";
    text += phrases[i];
  }
  return text;
}

}  // namespace mirva
