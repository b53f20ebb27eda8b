// The listing being written: the run whose tables it lists, the output file,
// and what the walk over the address space carries from line to line.
#pragma once

#include "common/host/files.h"
#include "mirva/analysis/address_set.h"
#include "mirva/analysis/analysis_abort.h"
#include "mirva/analysis/cross_reference.h"
#include "mirva/analysis/recording.h"
#include "mirva/analysis/listing_kind.h"
#include "mirva/listing/access_texts.h"
#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_watcher.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace mirva {

struct MirvaState;

// What a note at an address says: the name, a Label or a Comment.
enum class NoteKind { Name, Label, Comment };

struct Note {
  int address = 0;
  NoteKind kind = NoteKind::Name;
  std::string text;
};

// A note whose address begins no line, and the line it was written under.
struct UnplacedNote {
  Note note;
  int line = 0;
};

// The symbols of a listing with the symbols on.
struct ListingSymbols {
  bool on = false;
  std::bitset<0x10000> hasUser;  // the addresses with a user-given symbol
  std::vector<int> blockStart;  // by address 0..maxAddr: its configured block's first, or -1
  std::bitset<0x10000> lineStarts;  // the addresses the lines written so far begin with
  std::bitset<0x10000> namesShown;  // names a title block showed
  std::vector<Note> notes;          // by address, in the order of their lines
  std::size_t nextNote = 0;
  std::vector<UnplacedNote> unplaced;        // found while the body is written
  std::vector<UnplacedNote> headerUnplaced;  // those the error list names
};

// How the listing is written: as a listing or as the assembler's source,
// with or without the read/write sections, and whether an analysis abort cut
// the run short (the banner of the header says so, and names its cause).
struct ListingOptions {
  ListingKind kind = ListingKind::Normal;
  bool readWrite = false;
  bool cut = false;
  AnalysisAbort cause;  // its message is empty when the cause is not known
};

struct Listing {
  Listing(MirvaState& s, common::TextFileWriter& f, const ListingOptions& o)
      : state(s), file(f), options(o) {}

  MirvaState& state;
  common::TextFileWriter& file;
  ListingOptions options;
  ListingWatcher* watcher = nullptr;  // the files beside the listing, when they are wanted
  bool lastLineBlank = false;  // an empty line is not written twice
  std::string itemLine;        // the line a comma list is filling
  ListingLine directiveLine;   // a line of a data directive, as written
  std::string lineHead;        // the start of a reference or access list being made
  std::string formattedLine;   // the last line record as text
  std::vector<std::uint16_t> accessSources;  // the sources of the access list being written
  InstructionLineBuffers instruction;  // the instruction being listed
  // The cross references of the address being listed, as the store holds
  // them; nothing adds to the store while the listing is written.
  std::span<const CrossReference> references;
  // Asm mode: bytes outside the image were left out, so the assembler's
  // location counter lags behind the walk until the next org line.
  bool orgNeeded = false;
  // Asm mode: the labels the lines define and those the instructions name,
  // by address.
  std::bitset<0x10000> definedLabels;
  std::bitset<0x10000> namedLabels;
  ListingSymbols symbols;

  // The read/write sections worked out on the run's live maps.
  AccessTextMaker accessTexts{state};
};

}  // namespace mirva
