// The files a run reads and the files it writes, as the configuration names
// them. Each output is checked at the end of step 1, before anything is
// written: its directory must take it, and it must be none of the files the
// run reads and no other output, under whatever name or link.
#pragma once

#include "mirva/analysis/debug_state.h"  // kDebugListingFile

#include <string>
#include <string_view>
#include <vector>

namespace mirva {

struct ConfigReader;

struct NamedFile {
  std::string keyword;  // display name of the command that named it
  std::string path;     // as the settings hold it
  int line = 0;         // the line that named it; 0: a default, no line names it
  bool directoryChecked = true;
};

struct RunFiles {
  std::vector<NamedFile> inputs;
  std::vector<NamedFile> outputs;  // one per keyword; a later line replaces it
};

// The output of the keyword on the current line: the name resolved (the
// "$MIRVAPATH$" placeholder, upper case), which the caller keeps in its
// setting. An empty name is a line error.
std::string NameOutputFile(ConfigReader& reader, std::string_view displayName,
                           std::string_view value);
// An output that no line names yet (the listing's default name).
void NameDefaultOutputFile(ConfigReader& reader, std::string_view displayName,
                           const std::string& path);
// A file the run has read (image, mnemonic file, configuration, symbols).
void NameInputFile(ConfigReader& reader, const std::string& path);

// The debug listing is written only in debug mode; the line that asks for
// the debug mode names it, and the end of step 1 keeps it only when the
// debug mode stays asked for.
void NameDebugListing(ConfigReader& reader);
void ForgetDebugListing(ConfigReader& reader);

// Whether the file is one the run has read so far, under any name or link.
bool IsInputFile(const ConfigReader& reader, std::string_view path);

// The check at the end of step 1: the first output that cannot be written,
// or that is an input or an earlier output, is a line error at the line
// that named it (the last line for a default).
void CheckRunFiles(const ConfigReader& reader);

}  // namespace mirva
