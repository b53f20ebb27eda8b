// The cross references of the address being listed: unpacking them from the
// store and the "called from" / "jumped from" lines of section headers.
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/code_section.h"
#include "mirva/listing/line_writer.h"

namespace mirva {

namespace {

constexpr std::uint16_t kNoSource = 0xFFFF;  // a start address of the configuration

// The kind of reference written after the address when Species is on;
// empty for the kinds that a reference list leaves out.
std::string_view SpeciesMark(int kind) {
  switch (kind) {
    case kRefJsr:
    case kRefJmp:
      return "(JXX)";
    case kRefBsr:
    case kRefBranch:
      return "(BXX)";
    case kRefTableCall:
    case kRefTableJump:
      return "(TABLE)";
    default:
      return {};
  }
}

}  // namespace

void UnpackReferences(MirvaState& state, int address) {
  std::vector<Reference>& references = state.listing.references;
  references.clear();
  if (address < 0 || address >= static_cast<int>(state.xrefs.size())) return;
  const std::string& entries = state.xrefs[address];
  const std::size_t count = entries.size() / 3;
  for (std::size_t k = 0; k < count; ++k) {
    const auto byte = [&](std::size_t offset) {
      return static_cast<std::uint8_t>(entries[3 * k + offset]);
    };
    references.push_back(Reference{byte(0), static_cast<std::uint16_t>(byte(1) | (byte(2) << 8))});
  }
}

void WriteReferenceList(MirvaState& state, std::string_view verb) {
  if (state.listing.references.empty()) InternalError(state, "VW-6");
  std::vector<std::string> items;
  for (const Reference& reference : state.listing.references) {
    const std::string_view mark = SpeciesMark(reference.kindByte % 16);
    if (mark.empty() || reference.from == kNoSource) continue;
    std::string item = "$" + common::HexDigits(reference.from, 4);
    if (state.settings.species != 0) item += mark;
    items.push_back(std::move(item));
  }
  const std::string verbText(verb);
  if (items.empty()) {
    WriteListLine(state, ";      never " + verbText + "ed");
    return;
  }
  WriteWrappedItems(state, ";      " + verbText + "ed from ", items,
                    ItemWrap{55, ";" + std::string(18, ' '), true});
}

}  // namespace mirva
