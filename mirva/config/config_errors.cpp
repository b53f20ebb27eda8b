// The two error reports of the configuration reader.
#include <string>

#include "common/console/messages.h"
#include "common/host/paths.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "mirva/config/address_commands.h"
#include "mirva/config/config_reader.h"
#include "mirva/config/configuration.h"

namespace mirva {
namespace {

std::string ErrorHeading(const ConfigReader& reader, std::string_view shownPath) {
  return "Fehler in Zeile " + std::to_string(reader.line) + " der Konfigurationsdatei " +
         std::string(shownPath) + ":";
}

void WriteDefinitionError(const ConfigReader& reader, const std::string& text, int code,
                          int address) {
  common::Console& console = reader.state.console;
  std::string hexAddress = common::HexDigits(address, 4);
  switch (code) {
    case 1:
      console.WriteLine(text + ": Die Adresse $" + hexAddress + " ist schon markiert!");
      console.WriteLine();
      common::PrintWrapped(
          console,
          "Die bisherigen Definitionen besagen, das das Byte an dieser Adresse " +
              DescribeAttributes(reader.state.attributes[static_cast<std::size_t>(address)]) +
              " ist.");
      break;
    case 2:
      console.WriteLine(text + ": Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!");
      break;
    case 3:
      console.WriteLine(text + ": Die Option MaxAddr muss vor " + text + " stehen!");
      break;
    case 4:
      console.WriteLine(text + ": Die Option Org muss vor " + text + " stehen!");
      break;
    case 5:
      console.WriteLine(text + ": An Adresse $" + hexAddress +
                        " der Sprungtabelle steht ein ungueltiges Word das");
      console.WriteLine("auf eine Routine ausserhalb des Adressraums zeigt.");
      break;
    case 6:
      console.WriteLine(text + ": Bereich liegt ausserhalb des gueltigen Adressraumes.");
      break;
    case 7:
      console.WriteLine(text + ": Die Option InputFile muss vor " + text + " stehen!");
      break;
    default:  // code 0: the text is the whole message
      console.WriteLine(text);
      break;
  }
}

}  // namespace

void LineError(const ConfigReader& reader, std::string_view message) {
  common::Console& console = reader.state.console;
  if (console.CursorColumn() != 1) console.LineEnd();
  console.LineEnd();
  console.WriteLine(ErrorHeading(reader, "\"" + reader.path + "\""));
  console.WriteLine(message);
  throw common::ProgramEnd{common::kExitLineError};
}

void ConfigError(const ConfigReader& reader, std::string_view text, int code, int address) {
  common::Console& console = reader.state.console;
  console.LineEnd();
  console.WriteLine(ErrorHeading(reader, common::FileNamePart(reader.path)));
  WriteDefinitionError(reader, std::string(text), code, address);
  if (reader.imageLoaded) {
    console.LineEnd();
    if (reader.state.debug.offerStatusDump) {
      reader.state.debug.offerStatusDump(
          "nach dem Auftreten eines Fehlers beim Lesen der Konfigurationsdatei", false);
    }
  }
  throw common::ProgramEnd{code + 1};
}

// Outside the reading of a line there is no line to name; the report then
// shows line 0.
void ConfigError(MirvaState& state, std::string_view text, int code, int address) {
  ConfigReader reader(state, state.configArgument);
  reader.imageLoaded = !state.attributes.empty();
  ConfigError(reader, text, code, address);
}

}  // namespace mirva
