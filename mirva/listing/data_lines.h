// The data lines: "db" and "dw" directives, and tables of them.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

void DataByteLine(Listing& listing, int address);
void DataWordLine(Listing& listing, int address);
void TableByteLines(Listing& listing, int start, int end);
void TableWordLines(Listing& listing, int start, int end);
// A "db" line for a single byte, a table directive for several.
void ByteBlockLines(Listing& listing, int start, int end);

}  // namespace mirva
