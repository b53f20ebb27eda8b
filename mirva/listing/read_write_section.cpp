// The read/write section: the routine is traced again on the live maps, and
// the bytes, bits and registers it reaches are listed.
#include "mirva/listing/read_write_section.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/tracer.h"
#include "mirva/listing/line_writer.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

constexpr int kAccessLineWidth = 60;  // 74 - label length - 9
// Room for the access lists of a routine that reaches much of a 32 KB image.
constexpr std::size_t kAccessListCapacity = 4096;

void ShowProgress(MirvaState& state, int entry) {
  auto& console = state.console;
  console.Write("generating read/write section for routine $" + common::HexDigits(entry, 4));
  console.MoveCursor(console.CursorRow(), 1);
}

// The block of AddressSet::kBlock addresses from `first`, as far as it lies
// in the address space; a whole block in loops of fixed length, which the
// compiler turns into vector operations.
void ResetBlock(MirvaState& state, int first) {
  const int maxAddr = state.settings.maxAddr;
  std::uint16_t* attributes = state.attributes.data() + first;
  BitUse* bitUse = state.bitUse.data() + first;
  if (first + AddressSet::kBlock - 1 <= maxAddr) {
    for (int i = 0; i < AddressSet::kBlock; ++i) attributes[i] &= kConfigurationMask;
    for (int i = 0; i < AddressSet::kBlock; ++i) bitUse[i] = BitUse{};
    return;
  }
  for (int i = 0; first + i <= maxAddr; ++i) {
    attributes[i] &= kConfigurationMask;
    bitUse[i] = BitUse{};
  }
}

// Only the configured definitions survive; code, target and access marks go.
// The first section finds the marks of the analysis everywhere; every later
// one finds marks only where the re-trace before it put them, and resets
// the blocks that hold them (an address without marks stays as it is).
void ResetLiveMaps(Listing& listing) {
  MirvaState& state = listing.state;
  const auto reset = [&state](int first) { ResetBlock(state, first); };
  if (!listing.liveMapsReset) {
    for (int first = 0; first <= state.settings.maxAddr; first += AddressSet::kBlock) reset(first);
    listing.liveMapsReset = true;
  } else {
    listing.retraceMarks.flow.ForEachBlock(reset);
    listing.retraceMarks.access.ForEachBlock(reset);
  }
  listing.retraceMarks.Clear();
}

// The eight binary digits of every mask, highest bit first.
constexpr auto kBitDigits = [] {
  std::array<std::array<char, 8>, 256> digits{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    for (unsigned bit = 0; bit < 8; ++bit) digits[mask][7 - bit] = ((mask >> bit) & 1u) ? '1' : '0';
  }
  return digits;
}();

// One piece of an access list, formatted in place and appended at once: the
// two characters before an address, the address in lower-case hexadecimal
// digits without leading zeros, and for a bit access "(%" and the mask.
class ListPiece {
 public:
  ListPiece(std::string_view before, int address) {
    static constexpr char kDigits[] = "0123456789abcdef";
    Put(before);
    const auto value = static_cast<unsigned>(address) & 0xFFFFu;
    const int count = value < 0x10 ? 1 : value < 0x100 ? 2 : value < 0x1000 ? 3 : 4;
    for (int i = count - 1; i >= 0; --i) text_[length_++] = kDigits[(value >> (4 * i)) & 0xFu];
  }
  ListPiece& Mask(std::uint8_t mask) {
    Put("(%");
    Put(std::string_view(kBitDigits[mask].data(), kBitDigits[mask].size()));
    Put(")");
    return *this;
  }
  void AppendTo(std::string& list) const { list.append(text_, length_); }

 private:
  void Put(std::string_view part) {
    for (const char c : part) text_[length_++] = c;
  }

  char text_[2 + 4 + 2 + 8 + 1];
  std::size_t length_ = 0;
};

}  // namespace

void WriteReadWriteSection(Listing& listing, int entry) {
  MirvaState& state = listing.state;
  ShowProgress(state, entry);
  ResetLiveMaps(listing);
  state.registers = RegisterUse{};
  // The re-trace starts from the entry alone, whatever an earlier trace left.
  state.addressTop = -1;
  listing.retraceStack.Clear();
  // It only marks the maps: it keeps no warnings and no cross references,
  // and it shows nothing and never stops.
  const Recording retrace{false, false, false, &listing.retraceMarks, &listing.retraceStack};
  PushAddress(state, entry, retrace);
  TraceCode(state, TraceOptions{retrace, nullptr});
  const AddressSet& marked = listing.retraceMarks.access;
  WriteAccessLines(listing, "read ", AccessList(state, marked, READBYTE, READBIT, 0));
  WriteAccessLines(listing, "write", AccessList(state, marked, WRITEBYTE, WRITEBIT, 1));
}

std::string AccessList(const MirvaState& state, const AddressSet& addresses, std::uint16_t byteBit,
                       std::uint16_t bitBit, int side) {
  std::string list;
  list.reserve(kAccessListCapacity);
  const RegisterUse& registers = state.registers;
  if (side == 0 ? registers.readsA : registers.writesA) list += ",a";
  if (side == 0 ? registers.readsX : registers.writesX) list += ",x";
  int runStart = -1;
  int runEnd = -1;
  auto closeRun = [&] {
    if (runStart >= 0 && runStart < runEnd) ListPiece("-$", runEnd).AppendTo(list);
    runStart = -1;
  };
  int previous = -1;
  addresses.ForEach([&](int address) {
    if (address > state.settings.maxAddr) return;
    // The addresses left out in between carry no access.
    if (address != previous + 1) closeRun();
    previous = address;
    const std::uint16_t attr = state.attributes[address];
    if ((attr & (byteBit | bitBit)) == 0) {
      closeRun();
      return;
    }
    if (attr & byteBit) {
      if (runStart < 0) {
        runStart = address;
        ListPiece(",$", address).AppendTo(list);
      }
      runEnd = address;
    }
    if (attr & bitBit) {
      closeRun();
      const auto& use = state.bitUse[address];
      ListPiece(",$", address).Mask(side == 0 ? use.read : use.written).AppendTo(list);
    }
  });
  closeRun();
  return list.empty() ? "-" : list.substr(1);
}

void WriteAccessLines(Listing& listing, std::string_view label, std::string_view list) {
  std::string line = ";      ";
  const std::size_t labelColumn = line.size();
  line += label;
  line += ": ";
  const std::size_t itemColumn = line.size();
  do {
    const common::ListChunk chunk = common::NextListChunk(list, kAccessLineWidth);
    line.resize(itemColumn);
    line += chunk.text;
    if (chunk.cut) line += '>';
    WriteListLine(listing, line);
    list.remove_prefix(chunk.rest);
    // Continuation lines have blanks under the label.
    line.replace(labelColumn, itemColumn - labelColumn, itemColumn - labelColumn, ' ');
  } while (!list.empty());
}

}  // namespace mirva
