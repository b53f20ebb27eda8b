// The viewer started on the virtual console with an image in a scratch
// directory, driven by scripted keys one input cycle at a time.
#pragma once

#include "common/console/console.h"
#include "common/host/program_end.h"
#include "pexo/viewer/command_loop.h"
#include "pexo/viewer/startup.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pexo {

// The whole address space full of nop ($9D), with the bytes at the address.
inline std::vector<std::uint8_t> NopImage(int address = 0, std::vector<std::uint8_t> bytes = {}) {
  std::vector<std::uint8_t> image(0x8000, 0x9d);
  for (std::size_t i = 0; i < bytes.size(); ++i) image[(address + i) & 0x7FFF] = bytes[i];
  return image;
}

inline std::string Hex4(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
  return text;
}

inline std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// "xxxx : 9d     nop ..." as the unassemble window shows a nop.
inline std::string NopRow(int address) {
  return Padded(Hex4(address) + " : 9d     nop                 ; keine Operation");
}

// A dump row of nops.
inline std::string NopDumpRow(int address) {
  return Padded(Hex4(address) + " :  9d 9d 9d 9d 9d 9d 9d 9d  --  9d 9d 9d 9d 9d 9d 9d 9d   " +
                std::string(16, '\x9d'));
}

class Viewer {
 public:
  // Loads the image as T.BIN with the arguments after the name (and with
  // `symbols`, the text of a symbol file T.SYM, as "--symbols T.SYM"), draws
  // the first screen and waits in the first input cycle.
  explicit Viewer(const std::vector<std::uint8_t>& image, const std::string& arguments = "0 $100",
                  int rows = 25, bool colour = true, const std::string& symbols = "")
      : console_(common::VirtualConsole::Create(rows, colour)), state_(*console_) {
    testing_support::WriteBytes("T.BIN", image);
    if (!symbols.empty()) testing_support::WriteFile("T.SYM", symbols);
    StartPexo(state_, (symbols.empty() ? "" : "--symbols T.SYM ") + ("T.BIN " + arguments), true);
    console_->SetResizeNotice(true);
    frame_.emplace(*console_);
    FullRedraw(state_);
    Settle();
  }

  // Queues the keys and runs the input cycle that the last of them ends.
  void Press(const std::vector<common::Key>& keys) {
    console_->QueueKeys(keys);
    InputCycle(state_);
    Settle();
  }
  void Press(const common::Key& key) { Press(std::vector<common::Key>{key}); }
  // Types the text and RETURN.
  void Command(std::string_view text) {
    console_->QueueText(std::string(text) + "\n");
    InputCycle(state_);
    Settle();
  }
  // Runs input cycles for the keys until one of them ends the program.
  int PressUntilEnd(const std::vector<common::Key>& keys) {
    console_->QueueKeys(keys);
    try {
      while (true) InputCycle(state_);
    } catch (const common::ProgramEnd& end) {
      return end.exitCode;
    }
  }

  std::string Row(int row) const { return console_->RowText(row); }
  std::vector<std::string> Rows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(Row(row));
    return rows;
  }
  common::VirtualConsole& console() { return *console_; }
  PexoState& state() { return state_; }

 private:
  // The next input cycle shows the pending message and the input field; a
  // TAB then ends it without changing anything on the screen.
  void Settle() {
    console_->QueueKeys({common::CharKey(common::kKeyTab)});
    InputCycle(state_);
  }

  testing_support::ScratchDirectory scratch_;
  std::unique_ptr<common::VirtualConsole> console_;
  PexoState state_;
  std::optional<common::FrameScope> frame_;
};

}  // namespace pexo
