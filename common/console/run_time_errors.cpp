// The run-time error table. German texts are CP437: \x81 ü, \x84 ä, \x94 ö,
// \x9a Ü, \xe1 ß.
#include "common/console/run_time_errors.h"

#include <array>

namespace common {
namespace {

// Maps a run-time error number to its English and German text through a constant table that is
// searched from the top. RunTimeErrorReport in messages.cpp takes both texts from the row it gets.
// The last row, number 0, doubles as the answer for numbers without a row, so it has to stay last.
// A German literal is split where a hex digit follows an escape, as in "\x81" "berlauf": unsplit,
// the escape would swallow the b. A new text with a, b, c, d, e or f after an escape needs the
// same split.
constexpr std::array<RunTimeErrorText, 61> kTable = {{
    {2, "Syntax Error", "Syntaktischer Fehler"},
    {3, "RETURN without GOSUB", "RETURN ohne GOSUB"},
    {4, "Out of data", "Keine weiteren Datenelemente"},
    {5, "Illegal function call", "Illegaler Funktionsaufruf"},
    {6, "Overflow", "\x9a" "berlauf"},
    {7, "Out of memory", "Zuwenig DOS-Speicher"},
    {9, "Subscript out of range", "Index unzul\x84ssig"},
    {10, "Duplicate definition", "Doppelte Definition"},
    {11, "Division by zero", "Division durch Null"},
    {13, "Type mismatch", "Unpassender Datentyp"},
    {14, "Out of string space", "Zuwenig Zeichenkettenspeicher"},
    {15, "String too long", "Zeichenkette zu lang"},
    {19, "No RESUME", "Kein RESUME"},
    {20, "RESUME without error", "RESUME ohne Fehler"},
    {24, "Device timeout", "Ger\x84t reagierte nicht"},
    {25, "Device fault", "Ger\x84t verursachte Fehler"},
    {27, "Out of paper", "Kein Papier im Drucker"},
    {50, "Field overflow", "Unpassende FIELD-Gr\x94\xe1" "e"},
    {51, "Internal error", "Interner Fehler"},
    {52, "Bad file name or number", "Unzul\x84ssige(r) Dateiname oder Dateinummer"},
    {53, "File not found", "Datei nicht gefunden"},
    {54, "Bad file mode", "Falsches Dateiformat"},
    {55, "File is open", "Datei ist schon offen"},
    {57, "Device I/O error", "I/O Ger\x84tefehler"},
    {58, "File already exists", "Datei existiert bereits"},
    {59, "Bad record length", "Falsche RECORD-L\x84nge"},
    {61, "Disk full", "Diskette oder Festplatte ist voll"},
    {62, "Input past end", "\x9a" "ber das Ende hinausgelesen"},
    {63, "Bad record number", "Falsche RECORD-Nummer"},
    {64, "Bad file name", "Unzul\x84ssiger Dateiname"},
    {67, "Too many files", "Zu viele Dateien im Root-Verzeichnis"},
    {68, "Device unavailable", "Ger\x84t reagiert nicht"},
    {69, "Communication buffer overflow", "COM Buffer \x9a" "berlauf"},
    {70, "Permission denied", "Erlaubnis verwehrt"},
    {71, "Disk not ready", "Diskette oder Festplatte nicht bereit"},
    {72, "Disk media error", "Spur oder Sektor defekt"},
    {73, "Feature unavailable", "Erweiterte Eigenschaft nicht verf\x81gbar"},
    {74, "Rename across disks", "RENAME kann nicht kopieren"},
    {75, "Path/file access error", "Pfad oder Datei gegen Zugriff gesperrt"},
    {76, "Path not found", "Pfad nicht gefunden"},
    {201, "Out of stack space", "Stack\x81" "berlauf"},
    {203, "Mismatched common variables", "Unterschiedliche COMMON-Variablen"},
    {204, "Mismatched program options", "Unterschiedliche Programmoptionen"},
    {205, "Mismatched program revisions", "Unterschiedliche Programmversionen"},
    {206, "Invalid program file", "Ung\x81ltige Programmdatei"},
    {207, "Array is static", "Feld ist statisch"},
    {208, "Invalid string handle", "Ung\x81ltiger Stringhandle"},
    {209, "Incompatible mouse driver", "Inkompatibler Maustreiber"},
    {210, "Huge array not allowed", "Huge Array nicht erlaubt"},
    {241, "Far heap corrupt", "Far Heap zerst\x94rt"},
    {242, "String space corrupt", "String-Speicher zerst\x94rt"},
    {243, "CHAIN/RUN from .EXE file only", "CHAIN/RUN: nur von EXE-Files aus m\x94glich"},
    {244, "Missing library", "Bibliothek nicht vorhanden"},
    {245, "CHAIN/RUN too big", "CHAIN/RUN: Programm zu gro\xe1"},
    {246, "Invalid stack frame", "Ung\x81ltige Stack-Seite"},
    {256, "Requires DOS 3.0 or later", "DOS 3.0 oder h\x94her wird ben\x94tigt"},
    {257, "Missing numeric co-processor", "Koprozessor nicht vorhanden"},
    {258, "Program too big to fit in memory", "Programm ist gr\x94\xe1" "er als der Speicher"},
    {259, "80286 cpu or above required", "80286 oder h\x94her wird ben\x94tigt"},
    {260, "80386 cpu or above required", "80386 oder h\x94her wird ben\x94tigt"},
    {0, "Undefined Error", "Undefinierbarer Fehler"},
}};

}  // namespace

// The reference points into the constant table and stays valid until the program ends, so callers
// may keep it. For an unlisted number the row returned carries 0, not the number asked for: a
// lookup of 99 gives row 0. A caller that shows the number has to use its own, as
// RunTimeErrorReport does.
const RunTimeErrorText& LookUpRunTimeError(int number) {
  // The search compares for equality only, so gaps and the order of the rows do not matter, apart
  // from the last one. If a number stood in two rows, the upper one would win.
  for (const auto& row : kTable) {
    if (row.number == number) return row;
  }
  // This relies on the array size matching the rows. If a row is removed and the size stays, the
  // array is filled up with empty rows at its end, and unknown numbers would get empty texts. A
  // row too many does not compile.
  return kTable.back();
}

}  // namespace common
