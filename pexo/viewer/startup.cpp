// Start-up of the viewer and its run.
#include "pexo/viewer/startup.h"

#include "common/console/messages.h"
#include "common/host/paths.h"
#include "common/host/program_end.h"
#include "pexo/viewer/command_line.h"
#include "pexo/viewer/command_loop.h"
#include "pexo/viewer/numbers.h"
#include "pexo/viewer/screen_layout.h"

#include <algorithm>
#include <limits>
#include <new>

namespace pexo {
namespace {

// Takes the viewer from the command tail to a running command loop and turns failures into a
// report. StartPexo fills the state in a fixed order: the command line gives the name and org that
// loading needs, and the screen is checked before anything is drawn. RunPexo then switches on the
// resize notice and the clearing at a signal, and enters the loop.
constexpr int kNoScreenExitCode = 1;

void RequireScreen(common::Console& console, bool keysFromTerminal) {
  // Keys, backend and both dimensions must all fit; a screen of 24 rows fails even if it is wide
  // enough.
  if (keysFromTerminal && console.Backend() != common::ConsoleBackend::Stream &&
      console.Rows() >= kMinimumRows && console.Columns() >= kMinimumColumns) {
    return;
  }
  console.WriteLine(
      "PEXO braucht ein Terminal (Ein- und Ausgabe) mit mindestens 80 x 25 Zeichen.");
  throw common::ProgramEnd{kNoScreenExitCode};
}

int OrgOf(std::int64_t number) {
  // Clamping comes before the cast, so $100000000 becomes the largest int and not a wrapped 0.
  return static_cast<int>(std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void StartPexo(PexoState& state, std::string_view commandTail, bool keysFromTerminal) {
  common::Console& console = state.console;
  const CommandLineWords words = EvaluateCommandLine(console, commandTail);
  state.binaryName = words.binaryName;
  if (words.org) state.org = OrgOf(*words.org);
  // Without a start word the view begins at $0101, even when an org was given.
  state.unassembleAddress = words.start ? AddressOf(*words.start) : kDefaultOrg;

  common::LoadOpcodeTable(console, state.opcodes, common::ProgramDirectory() + "PEXO.MNE");
  common::LoadBinaryPexo(console, state.image, state.binaryName, state.org);
  if (!words.symbolFile.empty()) state.symbols = LoadViewerSymbols(console, words.symbolFile);
  // Checked after loading, so a missing symbol file is reported even on a screen that is too
  // small, and before ClearScreen, so the refusal is not wiped.
  RequireScreen(console, keysFromTerminal);

  // The start address is copied to the dump window and both homes, so it must be final by now.
  state.dumpAddress = state.unassembleAddress;
  state.unassembleHome = state.unassembleAddress;
  state.dumpHome = state.unassembleAddress;
  state.unassembleHeight = InitialUnassembleHeight(console.Rows());
  console.ClearScreen();
}

// Declared [[noreturn]], so neither the command loop nor the error reports may come back here.
void RunPexo(PexoState& state, std::string_view commandTail, bool keysFromTerminal) {
  common::Console& console = state.console;
  try {
    StartPexo(state, commandTail, keysFromTerminal);
    console.SetResizeNotice(true);
    console.ClearScreenAtSignalEnd();  // CTRL+C and kill end as quitting does
    RunCommandLoop(state);
  } catch (const common::ProgramEnd&) {
    // ProgramEnd is the ordinary way out; without this handler, catch (...) would report quitting
    // as an internal error.
    throw;
  } catch (const common::RunTimeError& error) {
    common::PexoRunTimeErrorReport(console, error.number, error.location, error.location != 0);
  } catch (const std::bad_alloc&) {
    common::PexoRunTimeErrorReport(console, common::kErrorOutOfMemory, 0, false);
  } catch (...) {
    common::PexoRunTimeErrorReport(console, common::kErrorInternal, 0, false);
  }
}

}  // namespace pexo
