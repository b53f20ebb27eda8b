// The read/write section: the bytes, bits and registers a routine and all it
// calls and jumps to reach.
#include "mirva/listing/read_write_section.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/line_writer.h"

#include <string_view>

namespace mirva {
namespace {

void ShowProgress(MirvaState& state, int entry) {
  auto& console = state.console;
  console.Write("generating read/write section for routine $" + common::HexDigits(entry, 4));
  console.MoveCursor(console.CursorRow(), 1);
}

}  // namespace

void WriteReadWriteSection(Listing& listing, int entry) {
  ShowProgress(listing.state, entry);
  const AccessTexts texts = listing.accessTexts.TextsOf(entry);
  WriteEndedLines(listing, texts.readLines);
  WriteEndedLines(listing, texts.writeLines);
  if (listing.watcher != nullptr) {
    listing.watcher->AccessesListed(entry, ListOfLines(texts.readLines), ListOfLines(texts.writeLines));
  }
}

}  // namespace mirva
