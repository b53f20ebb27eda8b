// The texts of a routine's read/write section, combined along the call graph
// or, where only that gives them exactly, traced again from its entry alone
// on the live maps.
#include "mirva/listing/access_texts.h"

#include "mirva/analysis/attributes.h"
#include "common/instruction/formatter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace mirva {
namespace {

constexpr int kAccessLineWidth = 60;  // 74 - label length - 9

// The eight binary digits of every mask, highest bit first.
constexpr auto kBitDigits = [] {
  std::array<std::array<char, 8>, 256> digits{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    for (unsigned bit = 0; bit < 8; ++bit) digits[mask][7 - bit] = ((mask >> bit) & 1u) ? '1' : '0';
  }
  return digits;
}();

// The most characters one access mark adds to a list: the end of a run
// ("-$hhhh"), the start of a run (",$hhhh"), and a bit access
// (",$hhhh(%bbbbbbbb)").
constexpr std::size_t kMarkTextLimit = 6 + 6 + 17;
// The registers (",a,x") and the end of the last run.
constexpr std::size_t kListTextExtra = 4 + 6;

// The two lower-case hexadecimal digits of every byte.
constexpr auto kHexPairs = [] {
  constexpr char kDigits[] = "0123456789abcdef";
  std::array<std::array<char, 2>, 256> pairs{};
  for (unsigned byte = 0; byte < 256; ++byte) pairs[byte] = {kDigits[byte >> 4], kDigits[byte & 0xFu]};
  return pairs;
}();

// Writes the address in lower-case hexadecimal digits without leading
// zeros at `out`; returns the end.
[[gnu::always_inline]] inline char* PutAddress(char* out, int address) {
  const auto value = static_cast<unsigned>(address) & 0xFFFFu;
  const auto& low = kHexPairs[value & 0xFFu];
  if (value >= 0x100) {
    const auto& high = kHexPairs[value >> 8];
    if (value >= 0x1000) *out++ = high[0];
    *out++ = high[1];
  } else if (value < 0x10) {
    *out++ = low[1];
    return out;
  }
  *out++ = low[0];
  *out++ = low[1];
  return out;
}

// Writes the item separator, unless the item is the list's first.
[[gnu::always_inline]] inline char* PutSeparator(char* out, const char* begin) {
  if (out != begin) *out++ = ',';
  return out;
}

// The separator and the "$" of an address item.
[[gnu::always_inline]] inline char* PutItemStart(char* out, const char* begin) {
  out = PutSeparator(out, begin);
  *out++ = '$';
  return out;
}

// Ends a run of bytes: "-$" and its last address after its first, where
// it holds more than one.
[[gnu::always_inline]] inline void CloseRun(char*& out, int& runStart, int runEnd) {
  if (runStart >= 0 && runStart < runEnd) {
    *out++ = '-';
    *out++ = '$';
    out = PutAddress(out, runEnd);
  }
  runStart = -1;
}

// The items one mark adds to a list of one side, written at `out`: the
// start of a run of bytes, or the run's end and a bit access with its mask.
[[gnu::always_inline]] inline void PutMark(char*& out, const char* begin, int& runStart, int& runEnd,
                                           int address, bool byte, bool bit, std::uint8_t mask) {
  if (!byte && !bit) {
    CloseRun(out, runStart, runEnd);
    return;
  }
  if (byte) {
    if (runStart < 0) {
      runStart = address;
      out = PutAddress(PutItemStart(out, begin), address);
    }
    runEnd = address;
  }
  if (bit) {
    CloseRun(out, runStart, runEnd);
    out = PutAddress(PutItemStart(out, begin), address);
    const auto& digits = kBitDigits[mask];
    *out++ = '(';
    *out++ = '%';
    out = std::copy(digits.begin(), digits.end(), out);
    *out++ = ')';
  }
}

// A register the routine uses, "a" or "x", as an item of its own.
[[gnu::always_inline]] inline void PutRegister(char*& out, const char* begin, bool used, char name) {
  if (!used) return;
  out = PutSeparator(out, begin);
  *out++ = name;
}

void MakeTexts(const ReachedAccesses& reached, AccessTexts& texts) {
  AccessLists(reached, texts.reads, texts.writes);
  texts.lines.text.clear();
  texts.lines.ends.clear();
  AccessLines("read ", texts.reads, texts.lines);
  AccessLines("write", texts.writes, texts.lines);
}

}  // namespace

const AccessTexts& AccessTextMaker::TextsOf(int entry, AccessTexts& own) {
  const int component = combined_.ComponentOf(retracer_, entry);
  if (component < 0) {
    TraceFromEntry(retracer_, entry);
    AccessesOfTrace(retracer_, reached_);
    MakeTexts(reached_, own);
    return own;
  }
  if (combined_.Shared(component)) {
    AccessTexts& texts = shared_[component];
    if (texts.lines.ends.empty()) {
      MakeTexts(combined_.AccessesOf(component), texts);
    }
    return texts;
  }
  MakeTexts(combined_.AccessesOf(component), own);
  return own;
}


void AccessLists(const ReachedAccesses& reached, std::string& reads, std::string& writes) {
  // Both lists in one pass over the marks, each written in place into room
  // for the longest list the marks can give, then cut to what was written.
  const std::size_t room = reached.marks.size() * kMarkTextLimit + kListTextExtra;
  const auto readRoom = std::make_unique_for_overwrite<char[]>(room);
  const auto writeRoom = std::make_unique_for_overwrite<char[]>(room);
  char* const readBegin = readRoom.get();
  char* const writeBegin = writeRoom.get();
  char* readOut = readBegin;
  char* writeOut = writeBegin;
  const RegisterUse& registers = reached.registers;
  PutRegister(readOut, readBegin, registers.readsA, 'a');
  PutRegister(readOut, readBegin, registers.readsX, 'x');
  PutRegister(writeOut, writeBegin, registers.writesA, 'a');
  PutRegister(writeOut, writeBegin, registers.writesX, 'x');
  int readStart = -1;
  int readEnd = -1;
  int writeStart = -1;
  int writeEnd = -1;
  int previous = -1;
  for (const AccessMark& mark : reached.marks) {
    const int address = mark.address;
    // The addresses left out in between carry no access.
    if (address != previous + 1) {
      CloseRun(readOut, readStart, readEnd);
      CloseRun(writeOut, writeStart, writeEnd);
    }
    previous = address;
    const std::uint16_t attr = mark.bits;
    PutMark(readOut, readBegin, readStart, readEnd, address, (attr & READBYTE) != 0,
            (attr & READBIT) != 0, mark.use.read);
    PutMark(writeOut, writeBegin, writeStart, writeEnd, address, (attr & WRITEBYTE) != 0,
            (attr & WRITEBIT) != 0, mark.use.written);
  }
  CloseRun(readOut, readStart, readEnd);
  CloseRun(writeOut, writeStart, writeEnd);
  if (readOut == readBegin) {
    reads.assign(1, '-');
  } else {
    reads.assign(readBegin, readOut);
  }
  if (writeOut == writeBegin) {
    writes.assign(1, '-');
  } else {
    writes.assign(writeBegin, writeOut);
  }
}

void AccessLines(std::string_view label, std::string_view list, AccessLineBlock& lines) {
  // ";      ", the label and ": " before the first line's items.
  std::string lead = ";      ";
  const std::size_t labelColumn = lead.size();
  lead += label;
  lead += ": ";
  std::string& text = lines.text;
  bool first = true;
  do {
    const common::ListChunk chunk = common::NextListChunk(list, kAccessLineWidth);
    text += lead;
    text += chunk.text;
    if (chunk.cut) text += '>';
    lines.ends.push_back(text.size());
    list.remove_prefix(chunk.rest);
    // Continuation lines have blanks under the label.
    if (first) lead.replace(labelColumn, lead.size() - labelColumn, lead.size() - labelColumn, ' ');
    first = false;
  } while (!list.empty());
}

}  // namespace mirva
