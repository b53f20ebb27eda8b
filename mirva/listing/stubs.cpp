// Placeholders until the listing is built; each is removed as its real
// implementation lands.
#include <stdexcept>

#include "mirva/listing/code_section.h"
#include "mirva/listing/data_sections.h"
#include "mirva/listing/error_list.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing.h"
#include "mirva/listing/read_write_section.h"

namespace mirva {
// Each function here throws std::logic_error as soon as it is called, so callers link but cannot
// get a result or go on past the call. Nothing is read from or written to the arguments before the
// throw. A stub has to go when a real function with the same name and parameters is linked, since
// two definitions of one function are an error.
void CheckOverlaps(MirvaState&) { throw std::logic_error("not built"); }
void SortAndCopy(MirvaState&) { throw std::logic_error("not built"); }
void GenerateListing(MirvaState&) { throw std::logic_error("not built"); }
// The functions with a result need no return statement, because the throw leaves them first.
std::string TakeListChunk(std::string&, int) { throw std::logic_error("not built"); }
void WriteListLine(MirvaState&, std::string_view) { throw std::logic_error("not built"); }
void WriteBoxLine(MirvaState&, std::string_view) { throw std::logic_error("not built"); }
void WriteComment(MirvaState&, std::string_view) { throw std::logic_error("not built"); }
void SectionOpen(MirvaState&) { throw std::logic_error("not built"); }
void SectionClose(MirvaState&) { throw std::logic_error("not built"); }
void WriteTitleBlock(MirvaState&, int, std::string_view) { throw std::logic_error("not built"); }
std::string BinDigits(long, int) { throw std::logic_error("not built"); }
std::string DecimalText(long) { throw std::logic_error("not built"); }
void WriteReadWriteSection(MirvaState&, int) { throw std::logic_error("not built"); }
void WriteErrorList(MirvaState&) { throw std::logic_error("not built"); }
}  // namespace mirva
