// The listing as the files beside it need it: a copy of every line with the
// addresses its record names, the sections in the order they begin, and the
// read/write lists of the routines.
#pragma once

#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_watcher.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {

struct MirvaState;

// An address an operand names, and where its number or name stands in the line.
struct NamedAddress {
  std::size_t at = 0;
  std::size_t length = 0;
  long address = 0;  // for an indexed operand the offset
};

struct CopiedLine {
  std::string text;            // as the listing file holds it
  bool record = false;         // made from a record: an address line, a continuation, a directive
  int address = kNoAddress;    // the address the record's line begins
  std::size_t textColumn = 0;  // where the record's instruction or directive starts
  std::vector<NamedAddress> operands;
};

struct SectionStart {
  int address = 0;
  std::string kind;  // the section's title without a name, as the listing has it
  std::size_t line = 0;  // the index of the first line written after it began
};

struct RoutineAccesses {
  std::string reads;
  std::string writes;
};

class ListingCopy : public ListingWatcher {
 public:
  void LineWritten(std::string_view text) override;
  void RecordWritten(const ListingLine& line, std::string_view formatted) override;
  void SectionBegun(int address, std::string_view kind) override;
  void AccessesListed(int entry, std::string_view reads, std::string_view writes) override {
    accesses_[entry] = RoutineAccesses{std::string(reads), std::string(writes)};
  }

  const std::vector<CopiedLine>& Lines() const { return lines_; }
  // In address order, one per address.
  const std::vector<SectionStart>& Sections() const { return sections_; }
  // The kind of the section that begins at the address; empty when none does.
  std::string_view SectionKind(int address) const;
  // The read/write lists of the routine at the address, if it has them.
  const RoutineAccesses* Accesses(int entry) const;

 private:
  std::vector<CopiedLine> lines_;
  CopiedLine pending_;  // the record's line, until the line is written
  std::vector<SectionStart> sections_;
  std::map<int, RoutineAccesses> accesses_;
};

// The first line of the name the address has in the listing's title blocks;
// empty when it has none.
std::string_view NameTitle(const MirvaState& state, int address);

// What the call graph and the table of contents call the address: its
// user's symbol when the symbols are on, else the first line of its name;
// empty when it has neither.
std::string_view SectionName(const MirvaState& state, int address);

// A section's kind as a table of contents shows it: the title without the
// address that ends the title of a routine ("Subroutine $012e").
std::string KindWithoutAddress(std::string_view kind);

}  // namespace mirva
