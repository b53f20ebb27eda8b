// The texts of a routine's read/write section, combined along the call graph
// or, where only that gives them exactly, traced again from its entry alone
// on the live maps.
#include "mirva/listing/access_texts.h"

#include "common/host/files.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace mirva {
namespace {

constexpr int kAccessLineWidth = 60;  // 74 - label length - 9

// The items are written with whole-word stores: the bytes of a word go to
// memory lowest first, and each store may write past the item's end into
// room that the next item, or nothing, takes.
static_assert(std::endian::native == std::endian::little);
// What a store may write beyond the end of the lines.
constexpr std::size_t kStoreSlack = 32;

// The lead of a list's first line, ";      read : ", and of the lines that
// go on with it: the line end before it and blanks under the label.
constexpr std::string_view kLeadStart = ";      ";
constexpr std::size_t kLabelSize = 5;  // "read " and "write"
constexpr std::string_view kLabelEnd = ": ";
constexpr std::size_t kLeadSize = kLeadStart.size() + kLabelSize + kLabelEnd.size();
constexpr std::string_view kLineEnd = common::kLineEnd;
constexpr std::string_view kBreak = "\r\n;             ";
static_assert(kBreak.size() == kLineEnd.size() + kLeadSize && kBreak.starts_with(kLineEnd));

// The longest item, "$hhhh(%bbbbbbbb)", and the most characters one access
// mark adds to a list: the end of a run ("-$hhhh"), the start of a run
// (",$hhhh") and a bit access with its separator.
constexpr std::size_t kLongestItem = 16;
constexpr std::size_t kMarkTextLimit = 6 + 6 + 1 + kLongestItem;
// The registers (",a,x"), the end of the last run, the "-" of an empty list
// and the line end of the last line.
constexpr std::size_t kListTextExtra = 4 + 6 + 2 + 2;
// An item is moved to a line of its own at most by the line's break, which
// the item's own text is no longer than; and the first item of a line
// always fits on it.
static_assert(kLongestItem <= kBreak.size() && kLongestItem < kAccessLineWidth);

// The two digits of a byte as one word, the higher digit in its low byte,
// where a store puts it first.
[[gnu::always_inline]] inline std::uint64_t HexPair(unsigned byte) {
  std::uint16_t pair;
  std::memcpy(&pair, &common::kHexDigitPairs[2 * byte], sizeof pair);
  return pair;
}

// An item that starts with an address: its separator, "$" and the address
// in hexadecimal digits without leading zeros, in the order they are
// stored, and how many characters that is.
struct AddressItem {
  std::uint64_t text;
  std::size_t size;
};

// The start of an address item, ",$" and the digits of a byte without
// leading zeros: for the high byte of an address, and for the low byte of
// one whose high byte is 0.
constexpr auto kItemStarts = [] {
  std::array<AddressItem, 256> starts{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::uint64_t text = std::uint64_t{','} | std::uint64_t{'$'} << 8;
    std::size_t size = 2;
    const char high = common::kHexDigitPairs[2 * byte];
    const char low = common::kHexDigitPairs[2 * byte + 1];
    if (byte >= 0x10) text |= std::uint64_t{static_cast<unsigned char>(high)} << (8 * size++);
    text |= std::uint64_t{static_cast<unsigned char>(low)} << (8 * size++);
    starts[byte] = {text, size};
  }
  return starts;
}();

// The text after the address of a bit access, "(%bbbbbbbb)", for every
// mask, highest bit first.
constexpr std::size_t kBitTextSize = 11;
constexpr auto kBitTexts = [] {
  std::array<std::array<char, 16>, 256> texts{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    texts[mask][0] = '(';
    texts[mask][1] = '%';
    for (unsigned bit = 0; bit < 8; ++bit) texts[mask][9 - bit] = ((mask >> bit) & 1u) ? '1' : '0';
    texts[mask][10] = ')';
  }
  return texts;
}();

[[gnu::always_inline]] inline AddressItem ItemOf(int address) {
  const auto high = (static_cast<unsigned>(address) >> 8) & 0xFFu;
  const auto low = static_cast<unsigned>(address) & 0xFFu;
  if (high == 0) return kItemStarts[low];
  const AddressItem& start = kItemStarts[high];
  return {start.text | HexPair(low) << (8 * start.size), start.size + 2};
}

// The lines of one list being written: where they go on, how far the items
// of the last line may reach, and the run of bytes the list holds open.
// Every item is written with its separator before it, the first one too,
// where the blank after the label stands until the list ends. An item that
// ends beyond the width goes to a line of its own, and the separator stays
// at the end of the line before.
class ListLines {
 public:
  // Starts the first line at `at` with the lead of the label, "read " or
  // "write".
  ListLines(char* at, std::string_view label) {
    std::memcpy(at, kLeadStart.data(), kLeadStart.size());
    std::memcpy(at + kLeadStart.size(), label.data(), kLabelSize);
    std::memcpy(at + kLeadStart.size() + kLabelSize, kLabelEnd.data(), kLabelEnd.size());
    blank_ = at + kLeadSize - 1;
    lineFull_ = at + kLeadSize + kAccessLineWidth;
    out_ = blank_;
  }

  // A register the routine uses, "a" or "x".
  void PutRegister(bool used, char name) {
    if (!used) return;
    char* const item = out_;
    item[0] = ',';
    item[1] = name;
    out_ += 2;
    Fit(item);
  }

  // The items of one mark's side: a byte access starts a run, unless it
  // goes on the run of the address before; a bit access ends the run and
  // is an item with its mask.
  [[gnu::always_inline]] void PutMark(int address, const AddressItem& item, bool byte, bool bit,
                                      std::uint8_t mask) {
    if (byte) {
      if (runLast_ + 1 != address) {
        CloseRun();
        char* const start = out_;
        Put(item);
        Fit(start);
        runItem_ = out_ - item.size;
        runFirst_ = address;
      }
      runLast_ = address;
    }
    if (bit) {
      CloseRun();
      runLast_ = kNoRun;
      char* const start = out_;
      Put(item);
      std::memcpy(out_, kBitTexts[mask].data(), kBitTexts[mask].size());
      out_ += kBitTextSize;
      Fit(start);
    }
  }

  // Ends the list, "-" when it holds nothing, and its last line. Answers
  // the end of the lines.
  char* Finish() {
    CloseRun();
    if (out_ == blank_) {
      blank_[1] = '-';
      out_ += 2;
    }
    *blank_ = ' ';
    std::memcpy(out_, kLineEnd.data(), kLineEnd.size());
    out_ += kLineEnd.size();
    return out_;
  }

  // Ends the run with "-$" and its last address, where it holds more than
  // one; the item it ends then may no longer fit on its line.
  void CloseRun() {
    if (runFirst_ >= runLast_) return;
    AddressItem end = ItemOf(runLast_);
    end.text = (end.text & ~std::uint64_t{0xFF}) | std::uint64_t{'-'};
    Put(end);
    runFirst_ = runLast_;
    Fit(runItem_);
  }

 private:
  // Below any address, and not one before one.
  static constexpr int kNoRun = -2;

  void Put(const AddressItem& item) {
    std::memcpy(out_, &item.text, sizeof item.text);
    out_ += item.size;
  }

  // The item just written from its separator at `item` on, moved to a line
  // of its own if it ends beyond the width: the items of a line other than
  // its first are taken while the comma after each, or the end of the list,
  // comes within the width.
  [[gnu::always_inline]] void Fit(char* item) {
    if (out_ < lineFull_) return;
    char text[kBreak.size()];
    std::memcpy(text, item + 1, sizeof text);
    std::memcpy(item + 1, kBreak.data(), kBreak.size());
    char* const lineItems = item + 1 + kBreak.size();
    std::memcpy(lineItems, text, sizeof text);
    lineFull_ = lineItems + kAccessLineWidth;
    out_ += kBreak.size();
  }

  char* out_;
  char* blank_;  // the blank after the label
  char* lineFull_;  // where the last line's items would reach the width
  char* runItem_ = nullptr;  // the separator before the open run's item
  int runFirst_ = kNoRun;
  int runLast_ = kNoRun;
};

}  // namespace

AccessTexts AccessLineWriter::Write(const ReachedAccesses& reached) {
  // Both lists in one pass over the marks, each written in place into room
  // for the longest lines the marks can give. A line holds more than the
  // width less the longest item.
  const std::size_t listRoom = reached.marks.size() * kMarkTextLimit + kListTextExtra;
  const std::size_t lineRoom =
      kLeadSize + listRoom + (listRoom / (kAccessLineWidth - kLongestItem) + 1) * kBreak.size() + kStoreSlack;
  if (roomSize_ < 2 * lineRoom) {
    roomSize_ = 2 * lineRoom;
    room_ = std::make_unique_for_overwrite<char[]>(roomSize_);
  }
  char* const readAt = room_.get();
  char* const writeAt = readAt + lineRoom;
  ListLines read(readAt, "read ");
  ListLines write(writeAt, "write");
  const RegisterUse& registers = reached.registers;
  read.PutRegister(registers.readsA, 'a');
  read.PutRegister(registers.readsX, 'x');
  write.PutRegister(registers.writesA, 'a');
  write.PutRegister(registers.writesX, 'x');
  for (const AccessMark& mark : reached.marks) {
    const int address = mark.address;
    const AddressItem item = ItemOf(address);
    const std::uint16_t attr = mark.bits;
    read.PutMark(address, item, (attr & READBYTE) != 0, (attr & READBIT) != 0, mark.use.read);
    write.PutMark(address, item, (attr & WRITEBYTE) != 0, (attr & WRITEBIT) != 0, mark.use.written);
  }
  const char* const readEnd = read.Finish();
  const char* const writeEnd = write.Finish();
  return {{readAt, readEnd}, {writeAt, writeEnd}};
}

std::string ListOfLines(std::string_view lines) {
  std::string list;
  common::ForEachEndedLine(lines, [&list](std::string_view line) {
    if (line.size() > kLeadSize) list.append(line.substr(kLeadSize));
  });
  return list;
}

AccessTexts AccessTextMaker::TextsOf(int entry) {
  const int component = combined_.ComponentOf(retracer_, entry);
  if (component < 0) {
    TraceFromEntry(retracer_, entry);
    AccessesOfTrace(retracer_, reached_);
    return writer_.Write(reached_);
  }
  if (!combined_.Shared(component)) return writer_.Write(combined_.AccessesOf(component));
  KeptLines& kept = shared_[component];
  if (kept.text.empty()) {
    const AccessTexts texts = writer_.Write(combined_.AccessesOf(component));
    kept.text.reserve(texts.readLines.size() + texts.writeLines.size());
    kept.text.assign(texts.readLines);
    kept.text.append(texts.writeLines);
    kept.writeLinesAt = texts.readLines.size();
  }
  const std::string_view text = kept.text;
  return {text.substr(0, kept.writeLinesAt), text.substr(kept.writeLinesAt)};
}

}  // namespace mirva
