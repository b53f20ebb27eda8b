// The word-wrapping message output and the reports of run-time failures.
#include "common/console/messages.h"

#include "common/console/run_time_errors.h"
#include "common/host/program_end.h"

#include <string>

namespace common {
namespace {

// A number as DOS BASIC prints it: a blank before a positive number.
std::string BasicNumber(long number) {
  return (number < 0 ? "" : " ") + std::to_string(number);
}

// An item that does not fit into the rest of the line, but fits into a whole
// line, starts on a new line.
void WriteItem(Console& console, std::string_view item) {
  // The size is narrowed to int so that the sum with the cursor column below is plain signed
  // arithmetic.
  const int length = static_cast<int>(item.size());
  // The sum is the last column the item would fill: 16 characters from column 70 would end in
  // column 85, so they move to a new line. An item wider than a whole line stays where it stands,
  // as a new line would not hold it either.
  if (length <= kConsoleColumns && console.CursorColumn() + length - 1 > kConsoleColumns) {
    console.LineEnd();
  }
  console.Write(item);
}

}  // namespace

void PrintWrapped(Console& console, std::string_view text) {
  std::size_t position = 0;
  while (true) {
    const std::size_t blank = text.find(' ', position);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    // The blank counts as part of the item, so a word that would itself end in column 80 moves on
    // too. The empty piece between two blanks becomes a blank of its own.
    WriteItem(console, std::string(text.substr(position, end - position)) + " ");
    // The test stands after the write, so the last word is written too and an empty text still
    // gives one blank.
    if (blank == std::string_view::npos) break;
    position = blank + 1;
  }
  console.LineEnd();
}

void RunTimeErrorReport(Console& console, int number, std::int32_t location) {
  // Only a line already begun is ended here. The line break below then leaves one empty line in
  // either case.
  if (console.CursorColumn() != 1) console.LineEnd();
  if (console.IsColourDisplay()) console.SetForeground(kLightRed);
  console.LineEnd();
  const RunTimeErrorText& text = LookUpRunTimeError(number);
  // BasicNumber brings its own blank, so the literals end without one: 61 gives "Error 61", a
  // location of -3 gives "counter-3".
  console.WriteLine("Error" + BasicNumber(number) + " (\"" + std::string(text.english) +
                    "\") at program counter" + BasicNumber(location));
  console.WriteLine("Fehler" + BasicNumber(number) + " (\"" + std::string(text.german) +
                    "\") an Programmadresse" + BasicNumber(location));
  console.SetForeground(kLightGrey);
  console.LineEnd();
  console.WriteLine("Es ist ein interner Laufzeitfehler aufgetreten. Das Programm wird jetzt");
  console.WriteLine("beendet. Ein moeglicher Fehlergrund ist z.B. das das Laufwerk auf das");
  console.WriteLine("geschrieben werden soll voll ist, das ein Verzeichnis nicht existiert, die");
  console.WriteLine("Ausgabedatei schreibgeschuetzt ist oder aehnliches. Falls Sie vermuten, dass");
  console.WriteLine("der Fehler in diesem Programm zu suchen ist, kontakten Sie mich bitte.");
  console.LineEnd();
  console.WriteLine(std::string("Meine e-mail Adresse lautet: ") + MAINTAINER_EMAIL);
  // The exception keeps the promise of [[noreturn]] and carries the exit code to whoever catches
  // it.
  throw ProgramEnd{kExitFailure};
}

void PexoRunTimeErrorReport(Console& console, int number, std::int32_t location,
                            bool locationKnown) {
  // This line break is unconditional: it ends a line already begun, or leaves an empty one when
  // the cursor is in column 1.
  console.LineEnd();
  console.SetForeground(kLightGrey);
  std::string line = "Error" + BasicNumber(number);
  if (locationKnown) line += " at pgm-ctr:" + BasicNumber(location);
  console.WriteLine(line);
  throw ProgramEnd{kExitFailure};
}

}  // namespace common
