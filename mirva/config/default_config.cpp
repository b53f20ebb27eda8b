// Opening the configuration file; the dialogue and the writing of the
// default file when it is missing.
// Texts are code page 437 (\201 is u-umlaut, \204 a-umlaut, \224 o-umlaut).
#include "mirva/config/default_config.h"

#include "common/host/cp437.h"
#include "common/host/files.h"
#include "common/host/host_path.h"
#include "common/host/paths.h"
#include "common/host/program_end.h"
#include "common/host/text.h"
#include "mirva/analysis/run_keys.h"
#include "mirva/config/default_config_template.h"

#include <algorithm>

namespace mirva {
namespace {

// Delivers the lines of the configuration file or ends the run by throwing ProgramEnd.
// OpenConfigFile refuses a directory and then loops: a missing file leads to the offer of a
// default file, which ends the run whatever the answer, while a file that cannot be opened may be
// tried again. DefaultConfigLines builds the default text from the template, and
// WriteDefaultConfig writes it with a retry loop of its own. The questions are asked on the
// console passed in, and ESC counts as a refusal.
constexpr std::size_t kNameLength = 8;
constexpr std::string_view kPosition = "%POS%";

char LowerKey(const common::Key& key) {
  return common::LowerCase(std::string(1, static_cast<char>(key.ch)))[0];
}

// ESC gives up the question.
bool IsBreak(common::Console& console, const common::Key& key) {
  if (key.ch != common::kKeyEscape) return false;
  console.WriteLine("**BREAK**");
  return true;
}

// Ends a line that is still open and then leaves one blank line. At column 1 the first step is
// skipped, so a report looks the same after a finished line and after an unfinished one.
void StartReport(common::Console& console) {
  if (console.CursorColumn() != 1) console.LineEnd();
  console.LineEnd();
}

// The first "%POS%" and the two digits behind it become blanks up to the
// column the digits give.
void ExpandPosition(std::string& line) {
  std::size_t pos = line.find(kPosition);
  if (pos == std::string::npos) return;
  std::size_t digitsAt = pos + kPosition.size();
  // At most two digits belong to the marker; the minimum keeps the loop inside a line that ends
  // right behind it.
  std::size_t digitCount = std::min<std::size_t>(2, line.size() - digitsAt);
  int column = 0;
  for (std::size_t i = 0; i < digitCount && line[digitsAt + i] >= '0' && line[digitsAt + i] <= '9';
       ++i) {
    column = column * 10 + (line[digitsAt + i] - '0');
  }
  // The column counts from 1 and pos from 0. With the marker at index 23 and the digits 29, 29 -
  // 24 = 5 blanks are set and the following text starts in column 29. Text already past the column
  // gets no blank and is not cut.
  int blanks = std::max(0, column - static_cast<int>(pos + 1));
  line.replace(pos, kPosition.size() + digitCount, static_cast<std::size_t>(blanks), ' ');
}

// The project name: the file name without its extension, at most 8 characters.
std::string ProjectName(const std::string& fileName) {
  // The last dot counts, so "A.B.CFG" gives "A.B"; a name without a dot is taken whole.
  std::size_t dot = fileName.rfind('.');
  std::string name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  return name.substr(0, std::min(name.size(), kNameLength));
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  common::TextFileWriter file(path);
  for (const std::string& line : lines) file.WriteLine(line);
  file.Close();
}

void ReportWriteFailure(common::Console& console, const std::string& path) {
  StartReport(console);
  console.WriteLine("Fehler beim Schreiben der Konfigurationsdatei \"" + path + "\":");
  console.WriteLine(
      "Entweder ist der Datentr\204ger voll, das Read-Only-Attribut der Datei gesetzt,");
  console.WriteLine("der Name der Datei gleich dem eines Verzeichnisnamens, oder die Datei wird");
  console.WriteLine("gerade von einem anderen Programm benutzt.");
}

void OfferDefaultConfig(common::Console& console, const std::string& path,
                        const std::string& programFileName) {
  StartReport(console);
  console.WriteLine("Die Konfigurationsdatei \"" + path + "\" ist nicht vorhanden!");
  console.Write("Soll eine Default-Konfigurationsdatei angelegt werden? [J/N] ");
  if (AskYesNo(console)) {
    WriteDefaultConfig(console, path, programFileName);
    console.LineEnd();
    console.WriteLine("Die Konfigurationsdateien kann jetzt mit Hilfe eines einfachen ASCII-");
    console.WriteLine("Texteditors (z.B. EDIT.COM unter DOS oder NOTEPAD.EXE unter Windows)");
    console.WriteLine("an eigene Beduerfnisse angepasst werden.");
  }
  // Reached after yes and no alike: a freshly written file is not read in this run, so the user
  // can edit it first.
  throw common::ProgramEnd{common::kExitNormal};
}

}  // namespace

std::vector<std::string> DefaultConfigLines(const std::string& configPath,
                                            const std::string& programFileName) {
  const std::string fileName = common::FileNamePart(configPath);
  const std::string name = ProjectName(fileName);
  const std::string program = common::UpperCase(programFileName);
  std::vector<std::string> lines;
  for (std::string_view templateLine : DefaultConfigTemplate()) {
    if (templateLine == kTemplateEnd) break;
    std::string line(templateLine);
    common::ReplaceAll(line, "%PROGRAM%", program);
    common::ReplaceAll(line, "%DATEI%", fileName);
    common::ReplaceAll(line, "%NAME%", name);
    // Must follow the name replacements, since the length of the names decides how many blanks are
    // needed.
    ExpandPosition(line);
    // The template writes quotes as ^. One character replaces one, so the columns just set stay
    // valid.
    common::ReplaceAll(line, "^", "\"");
    lines.push_back(line);
    // The size is 2 once, right after the title was added; the push below makes it 3. The
    // underline leaves out the leading "' ", so a title of 46 characters gets 44 equal signs.
    if (lines.size() == 2) {
      // The title is underlined.
      lines.push_back("' " + std::string(line.size() > 2 ? line.size() - 2 : 0, '='));
    }
  }
  return lines;
}

void WriteDefaultConfig(common::Console& console, const std::string& configPath,
                        const std::string& programFileName) {
  const std::vector<std::string> lines = DefaultConfigLines(configPath, programFileName);
  console.Write("Ich lege die Konfigurationsdatei \"" + configPath + "\" an..");
  // Left by the break after a complete write or by ProgramEnd when the user gives up.
  for (;;) {
    try {
      WriteLines(configPath, lines);
      break;
    } catch (const common::RunTimeError&) {
      ReportWriteFailure(console, configPath);
      if (!AskRetry(console)) throw common::ProgramEnd{common::kExitLineError};
      console.LineEnd();
    }
  }
  console.WriteLine("fertig!");
}

std::vector<std::string> OpenConfigFile(common::Console& console, const std::string& configPath,
                                        const std::string& programFileName) {
  const std::string path = common::UpperCase(configPath);
  const std::string program = common::UpperCase(programFileName);
  if (common::IsDirectory(path)) {
    StartReport(console);
    console.WriteLine("Die Konfigurationsdatei \"" + path + "\" ist ein Verzeichnis!");
    throw common::ProgramEnd{common::kExitLineError};
  }
  for (;;) {
    // The offer does not return, so the read below needs an existing file. Being inside the loop,
    // the test also notices a file that vanished while the retry question was open.
    if (!common::FileExists(path)) OfferDefaultConfig(console, path, program);
    if (auto lines = common::ReadTextLines(path)) return *lines;
    StartReport(console);
    console.WriteLine("Ich konnte die Konfigurationsdatei \"" + path + "\" nicht \224ffnen!");
    if (!AskRetry(console)) throw common::ProgramEnd{common::kExitLineError};
  }
}

bool AskYesNo(common::Console& console) {
  for (;;) {
    common::Key key = WaitAnswerKey(console);
    if (IsBreak(console, key)) return false;
    switch (LowerKey(key)) {
      case 'j':
        console.WriteLine("Ja");
        return true;
      case 'n':
        console.WriteLine("Nein!");
        return false;
      default:
        console.Beep();
    }
  }
}

bool AskRetry(common::Console& console) {
  console.LineEnd();
  console.Write("Bitte J eingeben f\201r einen neuen Versuch oder mit ESC abbrechen: ");
  for (;;) {
    // Sounds before each wait, so a wrong key is answered by the beep of the next round.
    console.Beep();
    common::Key key = WaitAnswerKey(console);
    if (IsBreak(console, key)) return false;
    if (LowerKey(key) == 'j') {
      console.WriteLine("J");
      return true;
    }
  }
}

}  // namespace mirva
