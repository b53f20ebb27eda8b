// From the program start to the first screen: the command line, the screen
// check, the mnemonic file and the image, and the initial state.
#pragma once

#include "pexo/viewer/pexo_state.h"

#include <string_view>

namespace pexo {

// Shows the usage text or the version and ends, or loads the mnemonic file
// and the image and sets the state up. The viewer then needs its keys from a
// terminal (`keysFromTerminal`) and a screen of 80 x 25 at least, else it
// says so and ends.
void StartPexo(PexoState& state, std::string_view commandTail, bool keysFromTerminal);

// Runs the viewer with the command tail (CP437) until it ends the program
// (ProgramEnd with the exit code); run-time failures get the short report.
[[noreturn]] void RunPexo(PexoState& state, std::string_view commandTail, bool keysFromTerminal);

}  // namespace pexo
