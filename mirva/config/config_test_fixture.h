// A scratch directory, a virtual console and a MIRVA state for running the
// configuration reader on files written by a test.
#pragma once

#include "common/console/console.h"
#include "common/host/program_end.h"
#include "mirva/analysis/debug_session.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/config/config_reader.h"
#include "tests/test_support.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {

// Exit code reported when the reader returned instead of ending the program.
inline constexpr int kReturned = -1;

class ConfigFixture {
 public:
  explicit ConfigFixture(int rows = 25, int columns = common::kConsoleColumns)
      : console_(common::VirtualConsole::Create(rows, true, columns)), state_(*console_) {}

  MirvaState& state() { return state_; }
  // The debug mode the reader reaches; none unless a test sets one.
  void SetDebug(DebugSession* debug) { debug_ = debug; }
  common::VirtualConsole& console() { return *console_; }
  const std::filesystem::path& dir() const { return scratch_.path(); }

  // Lines separated by "\n" are written with CR LF.
  void WriteLines(const std::string& name, std::string_view lines) {
    std::string text;
    for (char ch : lines) {
      if (ch == '\n') text += '\r';
      text += ch;
    }
    testing_support::WriteFile(scratch_.path() / name, text);
  }

  void WriteImage(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    testing_support::WriteBytes(scratch_.path() / name, bytes);
  }

  // Reads the file as the run driver does; the exit code, or kReturned.
  int Run(const std::string& path = "T.CFG") {
    try {
      ReadConfiguration(state_, path, "MIRVA.EXE", debug_);
      return kReturned;
    } catch (const common::ProgramEnd& end) {
      return end.exitCode;
    }
  }

  // Writes the lines as T.CFG and reads it.
  int Read(std::string_view lines) {
    WriteLines("T.CFG", lines);
    return Run();
  }

  std::string Transcript() const { return console_->Transcript(); }

 private:
  testing_support::ScratchDirectory scratch_;
  std::unique_ptr<common::VirtualConsole> console_;
  MirvaState state_;
  DebugSession* debug_ = nullptr;
};

}  // namespace mirva
