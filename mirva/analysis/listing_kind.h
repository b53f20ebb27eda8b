// What the listing is written as.
#pragma once

namespace mirva {

// What the listing is written as: a listing, or source text for the assembler.
enum class ListingKind { Normal, Asm };

}  // namespace mirva
