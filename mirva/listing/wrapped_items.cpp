// Comma lists that run over several listing lines: cross references, access
// lists and the values of table directives.
#include "mirva/listing/code_section.h"
#include "mirva/listing/line_writer.h"

namespace mirva {

void WriteWrappedItems(Listing& listing, std::string prefix, const std::vector<std::string>& items,
                       const ItemWrap& wrap) {
  std::string line;
  for (const std::string& item : items) {
    if (item.size() + line.size() + 1 <= wrap.limit) {
      if (!line.empty()) line += ',';
      line += item;
      continue;
    }
    WriteListLine(listing, prefix + line + (wrap.commaAtBreak ? "," : ""));
    prefix = wrap.continuation;
    line = item;
  }
  if (!line.empty()) WriteListLine(listing, prefix + line);
}

}  // namespace mirva
