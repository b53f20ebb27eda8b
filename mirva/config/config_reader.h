// Reading the configuration file: settings, image, mnemonic file and the
// address-definition commands; and where the reader stands while it works
// through the file: the state it fills, the path it reads and the line it is at.
#pragma once

#include "common/host/paths.h"
#include "mirva/analysis/debug_session.h"
#include "mirva/config/run_files.h"

#include <string>
#include <string_view>
#include <utility>

namespace mirva {

struct MirvaState;

// Reads the file into the state; the debug mode, when there is one, is
// offered the status dump after a definition error.
void ReadConfiguration(MirvaState& state, const std::string& configPath,
                       const std::string& programFileName, DebugSession* debug);

struct ConfigReader {
  ConfigReader(MirvaState& s, std::string configPath, DebugSession* d)
      : state(s), path(std::move(configPath)), programDirectory(common::ProgramDirectory()), debug(d) {}

  MirvaState& state;
  std::string path;  // as given to ReadConfiguration, shown in line errors
  std::string programDirectory;  // as ProgramDirectory gives it, found once
  int line = 0;      // physical line being processed, from 1
  bool imageLoaded = false;
  bool opcodesLoaded = false;
  bool exitSeen = false;  // an Exit line ends the reading
  RunFiles files;         // checked at the end of step 1
  DebugSession* debug;      // offers the status dump after a definition error; may be null
};

}  // namespace mirva
