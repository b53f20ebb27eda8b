// The texts of a routine's read/write section: the bytes, bits and
// registers it reaches as a read and a write list, and the lines the
// section writes of them.
#pragma once

#include "mirva/listing/combined_accesses.h"
#include "mirva/listing/retrace.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mirva {

struct MirvaState;

// The accesses as two comma lists, what is read and what is written.
void AccessLists(const ReachedAccesses& reached, std::string& reads, std::string& writes);
// The lines of "read " or "write" and the list, wrapped at 60 characters,
// added to `lines`.
void AccessLines(std::string_view label, std::string_view list, AccessLineBlock& lines);

// Works out the texts of entries, on the live maps of the run it is given:
// combined along the call graph or, where only that gives them exactly,
// traced again from the entry alone.
class AccessTextMaker {
 public:
  explicit AccessTextMaker(MirvaState& state) : retracer_(state) {}

  // The texts of the entry. The routines of one component of the call graph
  // share theirs, which the maker keeps; the texts of any other entry are
  // written into `own`.
  const AccessTexts& TextsOf(int entry, AccessTexts& own);

 private:
  Retracer retracer_;
  CombinedAccesses combined_;
  ReachedAccesses reached_;
  std::unordered_map<int, AccessTexts> shared_;
};

}  // namespace mirva
