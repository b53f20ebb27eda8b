// The run of MIRVA: banner, command line, and the five steps from reading
// the configuration to the output listing.
#include "common/console/messages.h"
#include "common/host/clock.h"
#include "common/host/paths.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/tracer.h"
#include "mirva/config/command_line.h"
#include "mirva/config/config_reader.h"
#include "mirva/debug/debug_screens.h"
#include "mirva/listing/listing.h"
#include "mirva/listing/overlap_check.h"
#include "mirva/listing/sorting.h"
#include "mirva/run/run_driver.h"


#include <algorithm>
#include <array>
#include <new>
#include <string>

namespace mirva {
namespace {

constexpr char kHorizontalLine = '\xc4';  // ─

// The product name in block letters: '#' is a full block, '^' the upper and
// ',' the lower half block. Each row fills columns 4 to 46 of the banner.
constexpr std::array<std::string_view, 5> kBlockLetters = {
    " ##,   ,## ## ######,  ##     ##  ,####,   ",
    " ##^#,#^## ## ##    ## ##     ## ##    ##  ",
    " ## ^#^ ## ## ######^  ^#,   ,#^ ########  ",
    " ##     ## ## ##  ^#,   ^#, ,#^  ##    ##  ",
    " ##     ## ## ##    ##    ^#^    ##    ##  ",
};
constexpr std::size_t kBlockLetterColumns = 43;
constexpr std::size_t kBannerTextColumns = 31;
static_assert(std::all_of(kBlockLetters.begin(), kBlockLetters.end(),
                          [](std::string_view row) { return row.size() == kBlockLetterColumns; }));

std::string BlockLetterRow(std::string_view drawing) {
  std::string row;
  for (char ch : drawing) {
    switch (ch) {
      case '#': row += '\xdb'; break;
      case '^': row += '\xdf'; break;
      case ',': row += '\xdc'; break;
      default: row += ' '; break;
    }
  }
  return row;
}

void WriteBanner(MirvaState& state) {
  const std::array<std::string, 5> texts = {
      "Version " + state.version,
      "based in parts upon PEXO.EXE",
      "Version 0.1999.0806.1337",
      std::string(28, kHorizontalLine),
      "Linux-Portierung in C++20",
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string text = texts[i];
    text.resize(kBannerTextColumns, ' ');
    state.console.Write("\xb2\xb1\xb0" + BlockLetterRow(kBlockLetters[i]) +
                        text + "\xb0\xb1\xb2");
  }
}

void WriteLoadedRange(MirvaState& state) {
  const std::int32_t start = state.image.start;
  const std::int32_t end = static_cast<std::int32_t>(static_cast<std::uint32_t>(start) +
                                                     state.image.fileLength - 1u);
  state.console.WriteLine("Speicher von $" + common::HexText(start) + " bis $" + common::HexText(end) +
                          " geladen.");
  if (state.image.endRecordMissing) {
    // One row as long as the name leaves room (PrintWrapped would end a
    // full row with an empty one).
    const std::string notice = "Die Datei " + state.settings.inputFile +
                               " endet ohne Endedatensatz; sie ist vielleicht unvollstaendig.";
    if (notice.size() < common::kConsoleColumns) {
      state.console.WriteLine(notice);
    } else {
      common::PrintWrapped(state.console, notice);
    }
  }
  state.console.LineEnd();
}

void WriteFailureNotice(MirvaState& state) {
  common::Console& console = state.console;
  if (console.IsColourDisplay()) console.SetForeground(common::kLightRed);
  console.LineEnd();
  console.WriteLine("Ich versuche obwohl ein Fehler aufgetreten ist und nicht alle Adressbereiche");
  console.WriteLine("untersucht werden konnten, trotzdem ein Listing zu generieren. Das Listing");
  console.WriteLine("wird unvollstaendig sein, doch vielleicht enthaelt es einen Hinweis darauf,");
  console.WriteLine("warum der Fehler aufgetreten ist.");
  console.SetForeground(common::kLightGrey);
  console.LineEnd();
}

// What the analysis and the overlap check share after an analysis abort; its
// message is out already.
void RecoverFromAbort(MirvaState& state) {
  WriteFailureNotice(state);
}

void StepReadConfiguration(MirvaState& state, const RunSteps& steps, DebugSession& debug) {
  state.console.WriteLine("Schritt 1: Konfigurationsdatei " + state.configName + " einlesen");
  steps.readConfiguration(state, state.configArgument, "MIRVA.EXE");
  state.console.LineEnd();
  WriteLoadedRange(state);
  debug.Prepare(state);
}

StepOutcome StepAnalyse(MirvaState& state, const RunSteps& steps, DebugSession& debug,
                        AnalysisAbort& cause) {
  state.console.WriteLine("Schritt 2: Programm analysieren");
  debug.Begin(state);
  const StepOutcome analysis = RunCuttable([&] { steps.traceCode(state); }, cause);
  if (analysis == StepOutcome::Cut) {
    state.addressTop = -1;
    RecoverFromAbort(state);
  }
  debug.End(state, analysis);
  return analysis;
}

StepOutcome StepCheckOverlaps(MirvaState& state, const RunSteps& steps, AnalysisAbort& cause) {
  state.console.WriteLine("Schritt 3: Unlogische Doppelbelegungen finden");
  const StepOutcome outcome = RunCuttable([&] { steps.checkOverlaps(state); }, cause);
  if (outcome == StepOutcome::Cut) RecoverFromAbort(state);
  return outcome;
}

// The steps in their order; answers whether an abort cut the run short.
StepOutcome RunSteps1To5(MirvaState& state, const RunSteps& steps, DebugSession& debug) {
  StepReadConfiguration(state, steps, debug);
  ListingOptions options = OptionsAsSet(state.settings);
  const StepOutcome analysis = StepAnalyse(state, steps, debug, options.cause);
  // The listing names the first cause.
  AnalysisAbort overlapCause;
  const StepOutcome overlaps = StepCheckOverlaps(state, steps, overlapCause);
  if (analysis == StepOutcome::Complete) options.cause = std::move(overlapCause);
  state.console.WriteLine("Schritt 4: Daten sortieren und zwischenspeichern");
  steps.sortAndCopy(state);
  state.console.WriteLine("Schritt 5: Ausgabelisting generieren");
  // After a cut analysis the read/write sections would re-run into the failure.
  options.readWrite = options.readWrite && analysis == StepOutcome::Complete;
  options.cut = analysis == StepOutcome::Cut || overlaps == StepOutcome::Cut;
  steps.generateListing(state, options);
  return options.cut ? StepOutcome::Cut : StepOutcome::Complete;
}

}  // namespace

RunSteps RunSteps::Real(DebugSession& debug) {
  return RunSteps{
      [&debug](MirvaState& state, const std::string& configPath, const std::string& program) {
        ReadConfiguration(state, configPath, program, &debug);
      },
      [&debug](MirvaState& state) { TraceCode(state, TraceOptions{Recording{}, &debug}); },
      CheckOverlaps,
      SortAndCopy,
      [](MirvaState& state, const ListingOptions& options) {
        GenerateListing(state, common::CurrentLocalTime(), options);
      },
  };
}

int RunMirvaWith(MirvaState& state, std::string_view commandTail, const RunSteps& steps,
                 DebugSession& debug) {
  common::Console& console = state.console;
  state.warningTop = -1;
  state.addressTop = -1;
  ShowVersionIfAsked(state.console, state.version, commandTail);

  console.SetColours(common::kLightGrey, common::kBlack);
  console.SetBorder(common::kBlack);
  console.LineEnd();
  if (console.IsColourDisplay()) console.SetColours(common::kLightGrey, common::kBlue);
  WriteBanner(state);
  console.SetColours(common::kLightGrey, common::kBlack);
  console.LineEnd();

  state.configArgument = EvaluateCommandLine(state.console, commandTail);
  state.configName = common::FileNamePart(state.configArgument);

  // From here on every failure that no step handles goes to the run-time error report;
  // an analysis abort outside the steps that it may cut ends the program.
  StepOutcome outcome = StepOutcome::Complete;
  try {
    outcome = RunSteps1To5(state, steps, debug);
  } catch (const common::ProgramEnd&) {
    throw;
  } catch (const AnalysisAbort&) {
    throw common::ProgramEnd{common::kExitFailure};
  } catch (const common::RunTimeError& error) {
    common::RunTimeErrorReport(console, error.number, error.location);
  } catch (const std::bad_alloc&) {
    common::RunTimeErrorReport(console, common::kErrorOutOfMemory, 0);
  } catch (...) {
    common::RunTimeErrorReport(console, common::kErrorInternal, 0);
  }
  // A script tells a complete listing from one whose analysis was cut short.
  return outcome == StepOutcome::Cut ? common::kExitAnalysisCut : common::kExitNormal;
}

int RunMirva(MirvaState& state, std::string_view commandTail) {
  DebugScreens debug;
  return RunMirvaWith(state, commandTail, RunSteps::Real(debug), debug);
}

int RunMirva(common::Console& console, std::string_view commandTail) {
  MirvaState state(console);
  return RunMirva(state, commandTail);
}

}  // namespace mirva
