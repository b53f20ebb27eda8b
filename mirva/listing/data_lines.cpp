// The "db" and "dw" lines of the data sections: single bytes and words with
// their comment, and table directives that wrap over several lines.
#include "mirva/listing/data_lines.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_symbols.h"
#include "mirva/listing/outside_image.h"
#include "mirva/listing/wrapped_items.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace mirva {

namespace {

constexpr std::size_t kTableLineLimit = 60;

std::uint8_t ByteAt(const MirvaState& state, int address) {
  return common::ImageByte(state.image, address);
}

// The big-endian word at the address. A word is known when its first address
// is; its second byte is read from the image even past the loaded range.
int WordAt(const MirvaState& state, int address) {
  return 256 * ByteAt(state, address) + ByteAt(state, address + 1);
}

// A "db" or "dw" line of one value in the listing's data line record: its
// digits as the bytes and after the directive (the text up to the comment),
// its comment left to the caller; "?" digits for a value outside the loaded
// range.
ListingLine& ValueLine(Listing& listing, int address, std::string_view directive,
                       std::string_view digits, std::string_view text) {
  ListingLine& line = listing.directiveLine;
  line.address = address;
  line.labelled = true;
  line.bytes.assign(digits);
  line.text.assign(directive);
  line.text += text;
  PadBeforeComment(line.text);
  line.operands.clear();
  line.comment.clear();
  return line;
}

// "; %" and the binary digits of the value, and for a byte that is a
// character, the character in quotes.
void ValueComment(std::string& comment, int value, int bits) {
  comment.assign("; %");
  common::AppendBinDigits(comment, value, bits);
  if (bits == 8 && value >= 32 && value <= 127) {
    comment += " \"";
    comment += static_cast<char>(value);
    comment += '"';
  }
}

void ByteLine(Listing& listing, int address) {
  const MirvaState& state = listing.state;
  if (!IsKnownByte(state, address)) {
    ListingLine& line = ValueLine(listing, address, "db ", "??", "??");
    line.comment.assign(";");
    WriteListingLine(listing, line);
    return;
  }
  const std::uint8_t b = ByteAt(state, address);
  char digits[2];
  common::WriteHexDigits(digits, b, 2);
  const std::string_view hex(digits, sizeof digits);
  ListingLine& line = ValueLine(listing, address, "db $", hex, hex);
  ValueComment(line.comment, b, 8);
  WriteListingLine(listing, line);
}

void WordLine(Listing& listing, int address) {
  const MirvaState& state = listing.state;
  if (!IsKnownByte(state, address)) {
    ListingLine& line = ValueLine(listing, address, "dw ", "????", "????");
    line.comment.assign(";");
    WriteListingLine(listing, line);
    return;
  }
  const int w = WordAt(state, address);
  char digits[4];
  common::WriteHexDigits(digits, w, 4);
  const std::string_view hex(digits, sizeof digits);
  ListingLine& line = SymbolsOn(listing)
                          ? ValueLine(listing, address, "dw ", hex, EntryText(listing, w, 4))
                          : ValueLine(listing, address, "dw $", hex, hex);
  ValueComment(line.comment, w, 16);
  WriteListingLine(listing, line);
}

// The values of a "db" or "dw" directive and how they are written.
struct TableKind {
  std::string_view directive;  // "db " or "dw "
  int step;                    // addresses per value
  int digits;                  // hex digits of a value
  std::string_view unknown;    // a value outside the loaded range
  int (*value)(const MirvaState&, int address);
  ItemWrap wrap;  // the directive again on every line after the first
};

int ByteValue(const MirvaState& state, int address) { return ByteAt(state, address); }

constexpr TableKind kByteTable{
    "db ", 1, 2, "??", ByteValue, ItemWrap{kTableLineLimit, "db ", false}};
constexpr TableKind kWordTable{
    "dw ", 2, 4, "????", WordAt, ItemWrap{kTableLineLimit, "dw ", false}};

// One directive over the values from start to end, wrapped over lines.
// The notes of the addresses a line of the directive holds go under it.
// The kind is a template argument, so that its value reader and digit
// count are known where the values are written.
template <const TableKind& kind>
void TableDirective(Listing& listing, int start, int end) {
  const MirvaState& state = listing.state;
  WrappedItems items(listing, start, kind.directive, kind.wrap);
  long knownThrough = start - 1;  // the image gives every byte from the last look to here
  const bool named = kind.step == 2 && SymbolsOn(listing);
  std::string entry;
  char digits[8] = {'$'};
  int lineFirst = start;
  // Each kind of item is added on its own, so that a value's digits are
  // added at their fixed length.
  for (int j = start; j <= end; j += kind.step) {
    bool newLine = false;
    if (j > knownThrough) knownThrough = KnownThrough(state, j);
    if (j > knownThrough) {
      newLine = items.Add(kind.unknown);
    } else if (named) {
      entry = EntryText(listing, kind.value(state, j), kind.digits);
      newLine = items.Add(entry);
    } else {
      common::WriteHexDigits(digits + 1, kind.value(state, j), kind.digits);
      newLine = items.Add(std::string_view(digits, static_cast<std::size_t>(kind.digits) + 1));
    }
    if (newLine) {
      WriteNotes(listing, lineFirst, j - 1, start);
      lineFirst = j;
    }
  }
  items.Finish();
  WriteNotes(listing, lineFirst, end + kind.step - 1, start);
}

void ByteTableDirective(Listing& listing, int start, int end) {
  TableDirective<kByteTable>(listing, start, end);
}

void WordTableDirective(Listing& listing, int start, int end) {
  TableDirective<kWordTable>(listing, start, end);
}

// Asm mode: the words of a run that the image gives, counted from the
// word boundary at `start`. A word cut by the edge of the image leaves its
// byte in the image as a "db" of its own.
void WordRunLines(Listing& listing, int start, int first, int last,
                  void (*words)(Listing&, int first, int last)) {
  if ((first - start) % 2 != 0) {
    ByteTableDirective(listing, first, first);
    if (first == last) return;
    ++first;
  }
  const int wordsEnd = first + (last - first + 1) / 2 * 2 - 1;
  if (wordsEnd > first) words(listing, first, wordsEnd);
  if (wordsEnd < last) ByteTableDirective(listing, last, last);
}

}  // namespace

// In asm mode the bytes that the image does not give are left out of every
// data line (see SplitAtImage).
void DataByteLine(Listing& listing, int address) {
  if (!IsAsmListing(listing)) {
    ByteLine(listing, address);
  } else {
    SplitAtImage(listing, address, address, [](Listing& l, int first, int) { ByteLine(l, first); });
  }
  WriteNotes(listing, address, address);
}

void DataWordLine(Listing& listing, int address) {
  const int last = std::min(address + 1, listing.state.settings.maxAddr);
  if (!IsAsmListing(listing)) {
    WordLine(listing, address);
  } else {
    SplitAtImage(listing, address, last, [address](Listing& l, int first, int last) {
      WordRunLines(l, address, first, last, [](Listing& ll, int s, int) { WordLine(ll, s); });
    });
  }
  WriteNotes(listing, address, last);
}

void TableByteLines(Listing& listing, int start, int end) {
  if (!IsAsmListing(listing)) {
    ByteTableDirective(listing, start, end);
  } else {
    SplitAtImage(listing, start, end, ByteTableDirective);
  }
  WriteNotes(listing, start, end);
}

void TableWordLines(Listing& listing, int start, int end) {
  const int lastWordEnd =
      std::min(start + (end - start) / 2 * 2 + 1, listing.state.settings.maxAddr);
  if (!IsAsmListing(listing)) {
    WordTableDirective(listing, start, end);
  } else {
    SplitAtImage(listing, start, lastWordEnd, [start](Listing& l, int first, int last) {
      WordRunLines(l, start, first, last, WordTableDirective);
    });
  }
  WriteNotes(listing, start, std::max(end, lastWordEnd));
}

void ByteBlockLines(Listing& listing, int start, int end) {
  if (end == start) {
    DataByteLine(listing, start);
  } else {
    TableByteLines(listing, start, end);
  }
}

}  // namespace mirva
