// The cross references of the address being listed: taking them from the
// store and the "called from" / "jumped from" lines of section headers.
#include "mirva/listing/references.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/wrapped_items.h"

namespace mirva {

namespace {

// The kind of reference written after the address when Species is on;
// empty for the kinds that a reference list leaves out.
std::string_view SpeciesMark(RefKind kind) {
  switch (kind) {
    case RefKind::Jsr:
    case RefKind::Jmp:
      return "(JXX)";
    case RefKind::Bsr:
    case RefKind::Branch:
      return "(BXX)";
    case RefKind::TableCall:
    case RefKind::TableJump:
      return "(TABLE)";
    default:
      return {};
  }
}

}  // namespace

void CollectReferences(Listing& listing, int address) {
  const MirvaState& state = listing.state;
  if (address < 0 || address >= static_cast<int>(state.xrefs.size())) {
    listing.references = {};
    return;
  }
  listing.references = state.xrefs[static_cast<std::size_t>(address)];
}

void WriteReferenceList(Listing& listing, std::string_view verb) {
  const MirvaState& state = listing.state;
  if (listing.references.empty()) InternalError(state, "VW-6");
  static constexpr ItemWrap kWrap{55, ";                  ", true};  // 18 blanks
  std::string& text = listing.lineHead;
  text.assign(";      ");
  text += verb;
  text += "ed from ";
  WrappedItems items(listing, text, kWrap);
  const bool species = state.settings.species.IsOn();
  char item[16] = {'$'};
  for (const CrossReference& reference : listing.references) {
    const std::string_view mark = SpeciesMark(reference.kind);
    if (mark.empty() || reference.FromConfiguration()) continue;
    common::WriteHexDigits(item + 1, reference.from, 4);
    std::size_t length = 5;
    if (species) {
      mark.copy(item + length, mark.size());
      length += mark.size();
    }
    items.Add(std::string_view(item, length));
  }
  if (items.Empty()) {
    text.assign(";      never ");
    text += verb;
    text += "ed";
    WriteListLine(listing, text);
    return;
  }
  items.Finish();
}

}  // namespace mirva
