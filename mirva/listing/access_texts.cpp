// The texts of a routine's read/write section, combined along the call graph
// or, where only that gives them exactly, traced again from its entry alone
// on the live maps.
#include "mirva/listing/access_texts.h"

#include "mirva/analysis/attributes.h"
#include "common/instruction/formatter.h"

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
// What a store may write beyond the end of the list.
constexpr std::size_t kStoreSlack = 16;

// The most characters one access mark adds to a list: the end of a run
// ("-$hhhh"), the start of a run (",$hhhh"), and a bit access
// (",$hhhh(%bbbbbbbb)").
constexpr std::size_t kMarkTextLimit = 6 + 6 + 17;
// The registers (",a,x") and the end of the last run.
constexpr std::size_t kListTextExtra = 4 + 6;

// The two lower-case hexadecimal digits of every byte, the higher one in
// the low byte of the word.
constexpr auto kHexPairs = [] {
  constexpr char kDigits[] = "0123456789abcdef";
  std::array<std::uint16_t, 256> pairs{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    pairs[byte] = static_cast<std::uint16_t>(static_cast<unsigned char>(kDigits[byte >> 4]) |
                                             static_cast<unsigned char>(kDigits[byte & 0xFu]) << 8);
  }
  return pairs;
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

// An item that starts with an address: its separator, "$" and the address
// in hexadecimal digits without leading zeros, in the order they are
// stored, and how many characters that is.
struct AddressItem {
  std::uint64_t text;
  std::size_t size;
};

[[gnu::always_inline]] inline AddressItem ItemOf(int address) {
  const auto value = static_cast<unsigned>(address) & 0xFFFFu;
  const unsigned digits = value < 0x10 ? 1 : value < 0x100 ? 2 : value < 0x1000 ? 3 : 4;
  const std::uint64_t four = kHexPairs[value >> 8] | std::uint64_t{kHexPairs[value & 0xFFu]} << 16;
  const std::uint64_t shown = four >> (8 * (4 - digits));
  return {std::uint64_t{','} | std::uint64_t{'$'} << 8 | shown << 16, 2 + digits};
}

// One list being written: where it goes on, and the run of bytes it holds
// open. Every item starts with its separator, the first one too; the list
// is what follows the first.
class ListWriter {
 public:
  explicit ListWriter(char* begin) : out_(begin) {}

  char* end() const { return out_; }

  // A register the routine uses, "a" or "x".
  void PutRegister(bool used, char name) {
    if (!used) return;
    out_[0] = ',';
    out_[1] = name;
    out_ += 2;
  }

  // The items of one mark's side: a byte access starts a run, unless it
  // goes on the run of the address before; a bit access ends the run and
  // is an item with its mask.
  [[gnu::always_inline]] void PutMark(int address, const AddressItem& item, bool byte, bool bit,
                                      std::uint8_t mask) {
    if (byte) {
      if (runLast_ + 1 != address) {
        CloseRun();
        Put(item);
        runFirst_ = address;
      }
      runLast_ = address;
    }
    if (bit) {
      CloseRun();
      runFirst_ = kNoRun;
      runLast_ = kNoRun;
      Put(item);
      std::memcpy(out_, kBitTexts[mask].data(), kBitTexts[mask].size());
      out_ += kBitTextSize;
    }
  }

  // Ends the run with "-$" and its last address, where it holds more than
  // one.
  void CloseRun() {
    if (runFirst_ >= runLast_) return;
    AddressItem end = ItemOf(runLast_);
    end.text = (end.text & ~std::uint64_t{0xFF}) | std::uint64_t{'-'};
    Put(end);
    runFirst_ = runLast_;
  }

 private:
  // Below any address, and not one before one.
  static constexpr int kNoRun = -2;

  void Put(const AddressItem& item) {
    std::memcpy(out_, &item.text, sizeof item.text);
    out_ += item.size;
  }

  char* out_;
  int runFirst_ = kNoRun;
  int runLast_ = kNoRun;
};

// The list written from `begin` to `end`, or "-" when it holds nothing.
void TakeList(const char* begin, const char* end, std::string& list) {
  if (end == begin) {
    list.assign(1, '-');
  } else {
    list.assign(begin + 1, end);
  }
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
  const std::size_t room = reached.marks.size() * kMarkTextLimit + kListTextExtra + kStoreSlack;
  const auto readRoom = std::make_unique_for_overwrite<char[]>(room);
  const auto writeRoom = std::make_unique_for_overwrite<char[]>(room);
  ListWriter read(readRoom.get());
  ListWriter write(writeRoom.get());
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
  read.CloseRun();
  write.CloseRun();
  TakeList(readRoom.get(), read.end(), reads);
  TakeList(writeRoom.get(), write.end(), writes);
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
