// What the files written beside the listing learn while the listing is
// written: every line as it stands in the file, the record a line of an
// address or a directive is made from, where each section begins, and the
// read/write lists of the routines.
#pragma once

#include "mirva/listing/listing_line.h"

#include <string_view>

namespace mirva {

class ListingWatcher {
 public:
  virtual ~ListingWatcher() = default;
  // A line as the listing file receives it.
  virtual void LineWritten(std::string_view text) = 0;
  // The record of the line about to be written, and the line formatted from it.
  virtual void RecordWritten(const ListingLine& line, std::string_view formatted) = 0;
  // A section's title block at `address`; `kind` is the title the section
  // has without a name.
  virtual void SectionBegun(int address, std::string_view kind) = 0;
  // The read/write section of the routine at `entry`: the comma lists.
  virtual void AccessesListed(int entry, std::string_view reads, std::string_view writes) = 0;
};

}  // namespace mirva
