// The "db" lines of a string: printable text in double quotes, every other
// byte as a number, broken into lines of at most 60 characters of values.
#include "mirva/listing/string_lines.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_symbols.h"
#include "mirva/listing/outside_image.h"

#include <string>

namespace mirva {

namespace {

constexpr std::size_t kBodyLimit = 60;
constexpr char kQuote = '"';

struct StringItem {
  std::string text;
  bool printable = false;  // shown inside quotes
};

// What adding an item costs besides the item: closing quote and separators.
std::size_t ExtraCost(bool previousPrintable, bool printable) {
  if (previousPrintable && printable) return 1;
  if (previousPrintable) return 2;
  if (printable) return 3;
  return 1;
}

class StringDirective {
 public:
  StringDirective(Listing& listing, int start)
      : listing_(listing),
        state_(listing.state),
        start_(start),
        address_(start),
        lineFirst_(start) {}

  void Add(int address) {
    bool breaksLine = false;
    const StringItem item = Classify(address, breaksLine);
    if (breaksLine) {
      NewLine(item, address);
      return;
    }
    if (item.text.size() + body_.size() + ExtraCost(previousPrintable_, item.printable) >
        kBodyLimit) {
      if (quoteOpen_) body_ += kQuote;
      NewLine(item, address);
      return;
    }
    Append(item);
  }

  void Finish(int end) {
    if (body_.empty()) return;
    WriteLine(body_ + (previousPrintable_ ? std::string(1, kQuote) : ""));
    WriteNotes(listing_, lineFirst_, end, start_);
  }

 private:
  // A printable byte right after a control byte starts a new line; a byte
  // outside the loaded range leaves that state as it is.
  StringItem Classify(int address, bool& breaksLine) {
    if (!IsKnownByte(state_, address)) return {"?", false};
    const std::uint8_t b = common::ImageByte(state_.image, address);
    if (b >= 32 && b <= 127 && b != kQuote) {
      breaksLine = afterControl_;
      return {std::string(1, static_cast<char>(b)), true};
    }
    if (b < 32) {
      afterControl_ = true;
      return {DecimalText(b), false};
    }
    afterControl_ = false;
    return {"$" + common::HexDigits(b, 2), false};
  }

  void Append(const StringItem& item) {
    if (body_.empty()) {
      body_ = item.printable ? kQuote + item.text : item.text;
      quoteOpen_ = item.printable;
    } else if (previousPrintable_ && item.printable) {
      body_ += item.text;
    } else if (previousPrintable_) {
      body_ += std::string(1, kQuote) + "," + item.text;
      quoteOpen_ = false;
    } else if (item.printable) {
      body_ += std::string(",") + kQuote + item.text;
      quoteOpen_ = true;
    } else {
      body_ += "," + item.text;
    }
    previousPrintable_ = item.printable;
  }

  // The notes of the addresses the line holds go under it.
  void NewLine(const StringItem& item, int address) {
    afterControl_ = false;
    WriteLine(body_);
    WriteNotes(listing_, lineFirst_, address - 1, start_);
    lineFirst_ = address;
    body_ = item.printable ? kQuote + item.text : item.text;
    quoteOpen_ = item.printable;
    previousPrintable_ = item.printable;
  }

  // The first line at the string's address, those after it without one.
  void WriteLine(const std::string& values) {
    WriteListingLine(listing_, ListingLine{address_, true, "", "db " + values, {}, ""});
    address_ = kNoAddress;
  }

  Listing& listing_;
  const MirvaState& state_;
  int start_;
  int address_;
  int lineFirst_;  // the first address the line being filled holds
  std::string body_;
  bool previousPrintable_ = false;
  bool quoteOpen_ = false;
  bool afterControl_ = false;
};

void StringDirectiveLines(Listing& listing, int start, int end) {
  StringDirective directive(listing, start);
  for (int j = start; j <= end; ++j) directive.Add(j);
  directive.Finish(end);
}

}  // namespace

void StringLines(Listing& listing, int start, int end) {
  if (!IsAsmListing(listing)) {
    StringDirectiveLines(listing, start, end);
  } else {
    SplitAtImage(listing, start, end, StringDirectiveLines);
  }
  WriteNotes(listing, start, end);
}

}  // namespace mirva
