// Naming and checking the files of a run.
#include "mirva/config/run_files.h"

#include "common/host/cp437.h"
#include "common/host/files.h"
#include "common/host/paths.h"
#include "mirva/config/config_errors.h"
#include "mirva/config/config_reader.h"

#include <algorithm>
#include <climits>

namespace mirva {
namespace {

// Collects the input and output files named while the configuration is read, and checks at the end
// that they can be used together. An output is kept once per keyword, a later naming replacing the
// earlier one, while inputs simply add up. CheckRunFiles has to run after the last line, because
// until then an output can still be replaced or forgotten. It stops at the first problem, which
// FileError reports at the line that named the output.
void Remember(std::vector<NamedFile>& files, NamedFile file) {
  auto same = std::find_if(files.begin(), files.end(),
                           [&](const NamedFile& f) { return f.keyword == file.keyword; });
  if (same != files.end()) files.erase(same);
  files.push_back(std::move(file));
}

// A default comes after every line.
int LineOrder(const NamedFile& file) { return file.line > 0 ? file.line : INT_MAX; }

[[noreturn]] void FileError(const ConfigReader& reader, const NamedFile& file,
                            const std::string& message) {
  ConfigReader at = reader;
  if (file.line > 0) at.line = file.line;
  LineError(at, message);
}

}  // namespace

std::string NameOutputFile(ConfigReader& reader, std::string_view displayName,
                           std::string_view value) {
  if (value.empty()) {
    LineError(reader, "Beim Switch \"" + common::LowerCase(std::string(displayName)) +
                          "\" wird als Parameter ein Dateiname erwartet!");
  }
  std::string path = common::ResolvePath(value, reader.programDirectory);
  Remember(reader.files.outputs, NamedFile{std::string(displayName), path, reader.line, true});
  return path;
}

void NameDefaultOutputFile(ConfigReader& reader, std::string_view displayName,
                           const std::string& path) {
  Remember(reader.files.outputs, NamedFile{std::string(displayName), path, 0, true});
}

void NameInputFile(ConfigReader& reader, const std::string& path) {
  // Added directly, not through Remember: inputs share the empty keyword, so each would push out
  // the one before.
  reader.files.inputs.push_back(NamedFile{"", path, reader.line, true});
}

// Whether the debug mode is used is not known before the last line, nor
// whether the user saves its status: so its directory is not checked.
void NameDebugListing(ConfigReader& reader) {
  Remember(reader.files.outputs,
           NamedFile{std::string(kDebugListingFile), std::string(kDebugListingFile), reader.line,
                     false});
}

void ForgetDebugListing(ConfigReader& reader) {
  std::erase_if(reader.files.outputs,
                [](const NamedFile& f) { return f.keyword == kDebugListingFile; });
}

bool IsInputFile(const ConfigReader& reader, std::string_view path) {
  return std::any_of(reader.files.inputs.begin(), reader.files.inputs.end(),
                     [&](const NamedFile& input) { return common::SameFile(path, input.path); });
}

void CheckRunFiles(const ConfigReader& reader) {
  std::vector<NamedFile> outputs = reader.files.outputs;
  // Puts the outputs in the order of their lines, as Remember moves a renamed one to the end.
  // Being stable, the sort leaves several defaults in the order they were added.
  std::stable_sort(outputs.begin(), outputs.end(),
                   [](const NamedFile& a, const NamedFile& b) { return LineOrder(a) < LineOrder(b); });
  for (auto output = outputs.begin(); output != outputs.end(); ++output) {
    if (output->directoryChecked && !common::DirectoryTakesFile(output->path)) {
      FileError(reader, *output,
                "Das Verzeichnis der Datei " + output->path +
                    " ist nicht vorhanden oder nicht beschreibbar.");
    }
    for (const NamedFile& input : reader.files.inputs) {
      if (common::SameFile(output->path, input.path)) {
        FileError(reader, *output,
                  "Die Ausgabedatei " + output->path + " ist dieselbe Datei wie die Eingabedatei " +
                      input.path + "!");
      }
    }
    for (auto earlier = outputs.begin(); earlier != output; ++earlier) {
      if (common::SameFile(output->path, earlier->path)) {
        FileError(reader, *output,
                  "Die Ausgabedatei " + output->path +
                      " ist dieselbe Datei wie die Ausgabedatei " + earlier->path + "!");
      }
    }
  }
}

}  // namespace mirva
