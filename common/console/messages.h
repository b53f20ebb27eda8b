// Console message output shared by both programs: the word-wrapping writer
// and the reports of failures that no other part handles.
#pragma once

#include "common/console/console.h"

#include <cstdint>
#include <string_view>

namespace common {

// Writes the text word by word so that no word is split at the right edge,
// then a line break.
void PrintWrapped(Console& console, std::string_view text);

// MIRVA's bilingual report of a run-time failure; ends the program
// (throws ProgramEnd with exit code 255).
[[noreturn]] void RunTimeErrorReport(Console& console, int number, std::int32_t location);

// PEXO's short report; ends the program (ProgramEnd 255).
[[noreturn]] void PexoRunTimeErrorReport(Console& console, int number,
                                         std::int32_t location, bool locationKnown);

}  // namespace common
