// The read/write section: the bytes, bits and registers a routine and all it
// calls and jumps to reach.
#include "mirva/listing/read_write_section.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/line_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mirva {
namespace {

// The array holds the message and exactly four hex digits with no terminating zero, so the text
// goes out with its explicit length.
void ShowProgress(MirvaState& state, int entry) {
  constexpr std::string_view kProgress = "generating read/write section for routine $";
  std::array<char, kProgress.size() + 4> text;
  std::copy(kProgress.begin(), kProgress.end(), text.begin());
  common::WriteHexDigits(text.data() + kProgress.size(), entry, 4);
  auto& console = state.console;
  console.Write({text.data(), text.size()});
  // Back to column 1 of the same row, so that the next routine's message, equally long, overwrites
  // this one.
  console.MoveCursor(console.CursorRow(), 1);
}

}  // namespace

void WriteReadWriteSection(Listing& listing, int entry) {
  ShowProgress(listing.state, entry);
  const AccessTexts texts = listing.accessTexts.TextsOf(entry);
  WriteEndedLines(listing, texts.readLines);
  WriteEndedLines(listing, texts.writeLines);
  // The watcher is optional; when set, it gets the same texts that were just listed.
  if (listing.watcher != nullptr) {
    listing.watcher->AccessesListed(entry, ListOfLines(texts.readLines), ListOfLines(texts.writeLines));
  }
}

}  // namespace mirva
