// Placeholders until the code and data sections are built.
#include <stdexcept>

#include "mirva/listing/code_section.h"
#include "mirva/listing/data_sections.h"

namespace mirva {
// Each lister here throws std::logic_error at once and leaves the address passed by reference as
// it was, so a caller that catches the error still holds the start address.
void ListCode(MirvaState&, int&) { throw std::logic_error("not built"); }
void UnpackReferences(MirvaState&, int) { throw std::logic_error("not built"); }
void WriteReferenceList(MirvaState&, std::string_view) { throw std::logic_error("not built"); }
void ListBytes(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListWords(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListString(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListByteTable(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListWordTable(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListMixedSizeDataByte(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListDataByte(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListDataBitArray(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListJumpToSubroutineInData(MirvaState&, int&) { throw std::logic_error("not built"); }
void ListJumpIntoData(MirvaState&, int&) { throw std::logic_error("not built"); }
// This one takes a MirvaState, so it is a different overload from the ListUnexplored that takes a
// Listing; the two can be linked together, and the type of the first argument decides which one is
// called.
void ListUnexplored(MirvaState&, int&) { throw std::logic_error("not built"); }
}  // namespace mirva
