// The texts of a routine's read/write section: the bytes, bits and
// registers it reaches, as a read and a write list wrapped into the lines
// the section writes.
#pragma once

#include "mirva/listing/combined_accesses.h"
#include "mirva/listing/retrace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mirva {

struct MirvaState;

// The lines of a routine's read/write section as the listing file holds
// them, each with its line end.
struct AccessTexts {
  std::string_view readLines;
  std::string_view writeLines;
};

// Writes the lines of read/write sections: "read " and "write", each with
// its comma list of the accesses, wrapped at 60 characters. The lines are
// made in room the writer keeps from one section to the next.
class AccessLineWriter {
 public:
  // The lines of what is reached, in the writer's room: good until the
  // next Write.
  AccessTexts Write(const ReachedAccesses& reached);

 private:
  std::unique_ptr<char[]> room_;
  std::size_t roomSize_ = 0;
};

// The comma list that the lines of one list hold: what follows the lead of
// each line.
std::string ListOfLines(std::string_view lines);

// Works out the texts of entries, on the live maps of the run it is given:
// combined along the call graph or, where only that gives them exactly,
// traced again from the entry alone.
class AccessTextMaker {
 public:
  explicit AccessTextMaker(MirvaState& state) : retracer_(state) {}

  // The texts of the entry, good until the next call. The routines of one
  // component of the call graph share theirs, which the maker keeps.
  AccessTexts TextsOf(int entry);

 private:
  Retracer retracer_;
  CombinedAccesses combined_;
  AccessLineWriter writer_;
  ReachedAccesses reached_;
  // The lines of shared components, those of the read list first.
  struct KeptLines {
    std::string text;
    std::size_t writeLinesAt = 0;
  };
  std::unordered_map<int, KeptLines> shared_;
};

}  // namespace mirva
