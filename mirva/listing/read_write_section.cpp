// The read/write section: the routine is traced again on the live maps, and
// the bytes, bits and registers it reaches are listed.
#include "mirva/listing/read_write_section.h"

#include <algorithm>
#include <string>

#include "common/host/cp437.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/tracer.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing.h"

namespace mirva {
namespace {

constexpr int kAccessLineWidth = 60;  // 74 - label length - 9

void ShowProgress(MirvaState& state, int entry) {
  auto& console = state.console;
  console.Write("generating read/write section for routine $" + common::HexDigits(entry, 4));
  console.MoveCursor(console.CursorRow(), 1);
}

// Only the configured definitions survive; code, target and access marks go.
void ResetLiveMaps(MirvaState& state) {
  for (int address = 0; address <= state.settings.maxAddr; ++address) {
    state.attributes[address] &= kConfigurationMask;
    state.bitUse[address] = BitUse{};
  }
}

// The re-trace only marks the maps: it keeps no warnings and no cross
// references, and it shows nothing and never stops.
constexpr TraceOptions kRetrace{false, false, nullptr};
constexpr Recording kRetraceRecording{false, false, false};

}  // namespace

void WriteReadWriteSection(Listing& listing, int entry) {
  MirvaState& state = listing.state;
  ShowProgress(state, entry);
  ResetLiveMaps(state);
  state.registers = RegisterUse{};
  // The re-trace starts from the entry alone, whatever an earlier trace left.
  state.addressTop = -1;
  PushAddress(state, entry, kRetraceRecording);
  TraceCode(state, kRetrace);
  WriteAccessLines(listing, "read ", AccessList(state, READBYTE, READBIT, 0));
  WriteAccessLines(listing, "write", AccessList(state, WRITEBYTE, WRITEBIT, 1));
}

std::string AccessList(const MirvaState& state, std::uint16_t byteBit, std::uint16_t bitBit,
                       int side) {
  std::string list;
  int runStart = -1;
  int runEnd = -1;
  auto closeRun = [&] {
    if (runStart >= 0 && runStart < runEnd) list += "-$" + common::HexText(runEnd);
    runStart = -1;
  };
  for (int address = 0; address <= state.settings.maxAddr; ++address) {
    const std::uint16_t attr = state.attributes[address];
    if ((attr & (byteBit | bitBit)) == 0) {
      closeRun();
      continue;
    }
    if (attr & byteBit) {
      if (runStart < 0) {
        runStart = address;
        list += ",$" + common::HexText(address);
      }
      runEnd = address;
    }
    if (attr & bitBit) {
      closeRun();
      const auto& use = state.bitUse[address];
      list += ",$" + common::HexText(address) + "(%" + BinDigits(side == 0 ? use.read : use.written, 8) + ")";
    }
  }
  closeRun();
  const RegisterUse& registers = state.registers;
  if (side == 0 ? registers.readsX : registers.writesX) list = ",x" + list;
  if (side == 0 ? registers.readsA : registers.writesA) list = ",a" + list;
  return list.empty() ? "-" : common::LowerCase(list.substr(1));
}

void WriteAccessLines(Listing& listing, std::string_view label, std::string list) {
  const std::string indent = ";      ";
  const std::string first = indent + std::string(label) + ": ";
  WriteListLine(listing, first + TakeListChunk(list, kAccessLineWidth));
  const std::string continuation = indent + std::string(label.size() + 2, ' ');
  while (!list.empty()) {
    WriteListLine(listing, continuation + TakeListChunk(list, kAccessLineWidth));
  }
}

std::string TakeListChunk(std::string& list, int width) {
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    auto comma = list.find(',', pos);
    if (comma == std::string::npos) comma = list.size();
    const std::string item = list.substr(pos, comma - pos);
    if (out.empty()) {
      if (item.size() > limit) {
        // An item longer than a line is cut and continued on the next one.
        out = item.substr(0, limit) + ">";
        pos += limit;
        break;
      }
      out = item + ",";
    } else if (out.size() + item.size() + 1 <= limit) {
      out += item + ",";
    } else {
      break;
    }
    pos = comma + 1;
    if (comma >= list.size()) break;
  }
  list = pos < list.size() ? list.substr(pos) : std::string();
  if (list.empty() && !out.empty() && out.back() == ',') out.pop_back();
  return out;
}

}  // namespace mirva
