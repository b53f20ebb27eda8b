// A MIRVA state on a virtual console with empty tables, for the tests of the
// analysis engine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "mirva/analysis/mirva_state.h"

namespace mirva::analysis_test {

class AnalysisFixture {
 public:
  explicit AnalysisFixture(int maxAddr = 0x1fff)
      : console_(common::VirtualConsole::Create(50)), state_(*console_) {
    state_.settings.maxAddr = maxAddr;
    state_.image.bytes.assign(static_cast<std::size_t>(maxAddr) + 2, 0);
    CreateTables(state_, maxAddr);
  }

  MirvaState& state() { return state_; }
  common::VirtualConsole& console() { return *console_; }

  // Image bytes from `address` on.
  void Put(int address, std::initializer_list<int> bytes) {
    for (int byte : bytes) {
      state_.image.bytes[static_cast<std::size_t>(address++)] = static_cast<std::uint8_t>(byte);
    }
  }

  std::uint16_t Attributes(int address) const {
    return state_.attributes[static_cast<std::size_t>(address)];
  }

  const std::string& Xrefs(int address) const {
    return state_.xrefs[static_cast<std::size_t>(address)];
  }

  std::vector<std::string> Warnings() const {
    return {state_.warnings.begin(), state_.warnings.begin() + (state_.warningTop + 1)};
  }

 private:
  std::unique_ptr<common::VirtualConsole> console_;
  MirvaState state_;
};

// A cross-reference entry as stored: kind byte, From low byte, From high byte.
inline std::string Entry(int kindByte, int from) {
  return {static_cast<char>(kindByte), static_cast<char>(from & 0xFF),
          static_cast<char>((from >> 8) & 0xFF)};
}

}  // namespace mirva::analysis_test
