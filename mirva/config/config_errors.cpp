// The two error reports of the configuration reader.
#include "mirva/config/config_errors.h"

#include "common/console/messages.h"
#include "common/host/paths.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/config/address_commands.h"
#include "mirva/config/run_files.h"

#include <string>

namespace mirva {
namespace {

// Reports the two kinds of configuration error on the console and ends the program by throwing
// common::ProgramEnd, so callers may rely on neither reporter returning. LineError prints a
// heading with the path as given, then the finished message, and ends with the line-error status.
// ConfigError prints a heading with the bare file name, lets WriteDefinitionError choose the text
// by code and ends with a status made from that code. Both take the line number from the reader,
// which must therefore be counted up before a line is read.
constexpr std::size_t kLineEchoLength = 200;

std::string ErrorHeading(const ConfigReader& reader, std::string_view shownPath) {
  return "Fehler in Zeile " + std::to_string(reader.line) + " der Konfigurationsdatei " +
         std::string(shownPath) + ":";
}

// The text is the display name of a keyword, except for kWholeMessage, where it is printed as it
// stands. The address is shown only for kDefinedAddress and kEntryOutsideSpace. For
// kDefinedAddress it also indexes the attributes without a check, so it must lie inside the
// tables.
void WriteDefinitionError(const ConfigReader& reader, const std::string& text,
                          DefinitionError code, int address) {
  common::Console& console = reader.state.console;
  std::string hexAddress = common::HexDigits(address, 4);
  switch (code) {
    case kDefinedAddress:
      console.WriteLine(text + ": Die Adresse $" + hexAddress + " ist schon markiert!");
      console.WriteLine();
      common::PrintWrapped(
          console,
          "Die bisherigen Definitionen besagen, das das Byte an dieser Adresse " +
              DescribeAttributes(reader.state.attributes[static_cast<std::size_t>(address)]) +
              " ist.");
      break;
    case kOddByteCount:
      console.WriteLine(text + ": Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!");
      break;
    case kMaxAddrTooLate:
      console.WriteLine(text + ": Die Option MaxAddr muss vor " + text + " stehen!");
      break;
    case kOrgTooLate:
      console.WriteLine(text + ": Die Option Org muss vor " + text + " stehen!");
      break;
    case kEntryOutsideSpace:
      console.WriteLine(text + ": An Adresse $" + hexAddress +
                        " der Sprungtabelle steht ein ungueltiges Word das");
      console.WriteLine("auf eine Routine ausserhalb des Adressraums zeigt.");
      break;
    case kOutsideSpace:
      console.WriteLine(text + ": Bereich liegt ausserhalb des gueltigen Adressraumes.");
      break;
    case kNoInputYet:
      console.WriteLine(text + ": Die Option InputFile muss vor " + text + " stehen!");
      break;
    case kWholeMessage:
      console.WriteLine(text);
      break;
  }
}

}  // namespace

// A text of 200 characters comes back whole; one of 201 becomes 200 characters and the three dots.
std::string LineEcho(std::string_view text) {
  if (text.size() <= kLineEchoLength) return std::string(text);
  return std::string(text.substr(0, kLineEchoLength)) + "...";
}

void LineError(const ConfigReader& reader, std::string_view message) {
  common::Console& console = reader.state.console;
  // Ends a line that is still partly written, so that the next line end gives a blank line in
  // either case.
  if (console.CursorColumn() != 1) console.LineEnd();
  console.LineEnd();
  console.WriteLine(ErrorHeading(reader, "\"" + reader.path + "\""));
  console.WriteLine(message);
  throw common::ProgramEnd{common::kExitLineError};
}

void ConfigError(const ConfigReader& reader, std::string_view text, DefinitionError code,
                 int address) {
  common::Console& console = reader.state.console;
  console.LineEnd();
  console.WriteLine(ErrorHeading(reader, common::FileNamePart(reader.path)));
  WriteDefinitionError(reader, std::string(text), code, address);
  // Before an image is loaded there is no analysis status to show. The line end is written even
  // without a debug session, so these reports end with a blank line.
  if (reader.imageLoaded) {
    console.LineEnd();
    // Saved as the configuration or the image, the status would overwrite it.
    if (reader.debug != nullptr && !IsInputFile(reader, kDebugListingFile)) {
      reader.debug->OfferStatusDump(
          reader.state, "nach dem Auftreten eines Fehlers beim Lesen der Konfigurationsdatei",
          false);
    }
  }
  // Codes 0 to 7 give the statuses 1 to 8. A further code 8 would give 9, which is the status of a
  // line error.
  throw common::ProgramEnd{code + 1};
}

}  // namespace mirva
