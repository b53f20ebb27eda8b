// A MIRVA state on a virtual console with empty tables, for the tests of the
// analysis engine.
#pragma once

#include "common/console/console.h"
#include "mirva/analysis/debug_session.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/warnings.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

  std::vector<CrossReference> Xrefs(int address) const {
    const ReferenceView references = state_.xrefs[static_cast<std::size_t>(address)];
    return {references.begin(), references.end()};
  }

  // The stored warnings as they are shown whole: the kind letter, then the text.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (int i = 0; i <= state_.warningTop; ++i) {
      const Warning& warning = state_.warnings[static_cast<std::size_t>(i)];
      texts.push_back(KindLetter(warning.kind) + warning.text);
    }
    return texts;
  }

 private:
  std::unique_ptr<common::VirtualConsole> console_;
  MirvaState state_;
};

using References = std::vector<CrossReference>;

// A debug session that holds the live state and counts the status displays
// and dump offers; it waits for no key and shows nothing.
struct CountingDebugSession : DebugSession {
  explicit CountingDebugSession(DebugState start = DebugState::Off) : state(start) {}
  void Prepare(MirvaState&) override {}
  void Begin(MirvaState&) override {}
  bool Shown() const override { return IsShown(state); }
  void AtBreakpoint(MirvaState&) override { state = DebugState::SingleStep; }
  void AfterStep(MirvaState& s) override { ShowStatus(s); }
  void End(MirvaState&, StepOutcome) override {}
  void ShowStatus(MirvaState&) override { ++statusShown; }
  void OfferStatusDump(MirvaState&, std::string_view, bool) override { ++dumpsOffered; }
  DebugState state;
  int statusShown = 0;
  int dumpsOffered = 0;
};

// One cross reference by its kind byte: the kind in the low four bits, the
// bit number above them.
inline References Entry(int kindByte, int from) {
  const auto kind = static_cast<RefKind>(kindByte % 16);
  const auto bit = static_cast<std::uint8_t>(kindByte / 16);
  return {CrossReference{kind, bit, static_cast<std::uint16_t>(from)}};
}

inline References Entry(RefKind kind, int from) {
  return {CrossReference{kind, 0, static_cast<std::uint16_t>(from)}};
}

// Appends the references to those of the address, as the analysis records them.
inline void AddReferences(AddressTables& tables, int address, const References& references) {
  for (const CrossReference& reference : references) tables.xrefs.Append(address, reference);
}

}  // namespace mirva::analysis_test

namespace mirva {

// The references of both lists, one after the other.
inline std::vector<CrossReference> operator+(std::vector<CrossReference> first,
                                             const std::vector<CrossReference>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline void PrintTo(const CrossReference& reference, std::ostream* out) {
  *out << "{kind " << static_cast<int>(reference.kind) << ", bit "
       << static_cast<int>(reference.bit) << ", from " << reference.from << "}";
}

}  // namespace mirva
