// Loading the mnemonic file into the opcode table, the instruction length
// rule, and the rewrite of the operand tokens for the asm listing.
#include "common/instruction/opcode_table.h"

#include "common/console/messages.h"
#include "common/host/files.h"
#include "common/host/host_path.h"
#include "common/host/program_end.h"
#include "common/host/text.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace common {
namespace {

constexpr int kOpcodeCount = 256;
constexpr std::size_t kCommentColumn = 28;
constexpr std::size_t kAsmCommentColumn = 30;

[[noreturn]] void FailFileNotFound(Console& console, const std::string& fileName) {
  console.LineEnd();
  PrintWrapped(console, "Ich konnte die Datei " + fileName + " mit dem Mnemonic-Code nicht finden!");
  throw ProgramEnd{kExitFailure};
}

[[noreturn]] void FailLineCount(Console& console, const char* comparison) {
  console.LineEnd();
  console.WriteLine(std::string("Die Mnemonic-Datei enthaelt ") + comparison + " als 256 Befehle!");
  throw ProgramEnd{kExitFailure};
}

[[noreturn]] void FailCommentColumn(Console& console, std::string_view line) {
  console.LineEnd();
  console.WriteLine("Fehler in dieser Zeile der Mnemonic-Datei:");
  console.WriteLine(line);
  console.WriteLine("Der Kommentar muss in Spalte 28 beginnen!");
  throw ProgramEnd{kExitLineError};
}

// The file exists, so a failed open is a host failure: ReadBinaryFile
// reports it with the number that belongs to it.
std::string ReadMnemonicText(const std::string& fileName) {
  std::optional<std::string> text = ReadTextFile(fileName);
  if (text) return std::move(*text);
  ReadBinaryFile(fileName);
  throw RunTimeError{kErrorFileNotFound};
}

// "$AA" of an opcode names a direct address, an 8-bit index offset or (the
// immediate-operand opcodes $A0..$AF) a plain value.
std::string DirectOperandMarker(int opcode) {
  if (opcode >= 0xA0 && opcode <= 0xAF) return "$AA";
  if ((opcode >= 0x60 && opcode <= 0x9F) || opcode >= 0xE0) return "oAA";
  return "l00AA";
}

}  // namespace

void OpcodeTable::Compile(std::size_t opcode) const {
  entries_[opcode] = CompileEntry(std::move(entries_[opcode].text), static_cast<int>(opcode));
  compiled_[opcode] = true;
}

// Until the entry is compiled again only its text counts: compiling makes
// every other part anew.
void OpcodeTable::SetEntry(std::size_t opcode, std::string text) {
  entries_[opcode].text = std::move(text);
  compiled_[opcode] = false;
}

void LoadOpcodeTable(Console& console, OpcodeTable& table, const std::string& fileName) {
  if (!FileExists(fileName)) FailFileNotFound(console, fileName);
  const std::string text = ReadMnemonicText(fileName);
  // Every line is checked before the table takes any of them, so a file that
  // fails leaves the table as it was.
  std::array<std::string_view, kOpcodeCount> instructions;
  int counter = -1;
  for (const std::string_view line : SplitTextLines(text)) {
    if (line.empty() || line[0] == ';') continue;
    ++counter;
    if (counter >= kOpcodeCount) FailLineCount(console, "mehr");
    const std::size_t comment = line.find(';');
    if (comment != std::string_view::npos && comment + 1 != kCommentColumn) {
      FailCommentColumn(console, line);
    }
    instructions[static_cast<std::size_t>(counter)] = line;
  }
  if (counter != kOpcodeCount - 1) FailLineCount(console, "weniger");
  for (std::size_t opcode = 0; opcode < instructions.size(); ++opcode) {
    table.SetEntry(opcode, std::string(instructions[opcode]));
  }
}

void ApplyAsmRewrite(OpcodeTable& table) {
  for (int opcode = 0; opcode < kOpcodeCount; ++opcode) {
    std::string line = table.Entry(static_cast<std::size_t>(opcode));
    ReplaceAll(line, "$BBBB", ">lBBBB");
    ReplaceAll(line, "$NBNB", "lNBNB");
    ReplaceAll(line, "$CCCC", ">oCCCC");
    ReplaceAll(line, "$AA", DirectOperandMarker(opcode));
    const std::size_t comment = line.find(';');
    if (comment != std::string::npos && comment + 1 < kAsmCommentColumn) {
      line.insert(comment, kAsmCommentColumn - 1 - comment, ' ');
    }
    table.SetEntry(static_cast<std::size_t>(opcode), std::move(line));
  }
}

}  // namespace common
