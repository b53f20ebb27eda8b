// Tests of the address stack and the warning stack.
#include "mirva/analysis/stacks.h"

#include "common/host/program_end.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"

#include <gtest/gtest.h>

#include <string>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;

// The defaults: warnings and references are kept, nothing is echoed, and without a stacked set the
// duplicate test searches the live entries.
constexpr Recording kKeepAll{};

TEST(AddressStack, LastPushedComesFirstAndDuplicatesAreNotPushed) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  PushAddress(state, 0x0100, kKeepAll);
  PushAddress(state, 0x0200, kKeepAll);
  PushAddress(state, 0x0100, kKeepAll);
  // addressTop is the index of the top entry, -1 for an empty stack, so 1 means two entries: the
  // repeated 0x0100 was dropped.
  EXPECT_EQ(state.addressTop, 1);
  EXPECT_EQ(PopAddress(state, kKeepAll), 0x0200);
  EXPECT_EQ(PopAddress(state, kKeepAll), 0x0100);
  EXPECT_EQ(PopAddress(state, kKeepAll), -1);
  EXPECT_EQ(PopAddress(state, kKeepAll), -1);
}

TEST(AddressStack, TracedAndExcludedAddressesAreNotPushed) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  // PushAddress looks at these bits before it searches the stack, and either one is enough to turn
  // the address away.
  SetBits(state, 0x0100, CODE);
  SetBits(state, 0x0200, EXCLUDE);
  PushAddress(state, 0x0100, kKeepAll);
  PushAddress(state, 0x0200, kKeepAll);
  EXPECT_EQ(state.addressTop, -1);
}

TEST(AddressStack, PopSkipsAnAddressTracedWhileItWaited) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  PushAddress(state, 0x0100, kKeepAll);
  PushAddress(state, 0x0200, kKeepAll);
  // Marked after its push, so only the pop can notice: it drops 0x0200 and goes on to 0x0100 in
  // the same call, which empties the stack.
  SetBits(state, 0x0200, CODE);
  EXPECT_EQ(PopAddress(state, kKeepAll), 0x0100);
  EXPECT_EQ(state.addressTop, -1);
}

TEST(AddressStack, DebugTextsInTheShownStates) {
  for (DebugState debugState : {DebugState::Shown, DebugState::SingleStep}) {
    // A fresh fixture for each state, since the bits and the transcript would carry over into the
    // next round.
    AnalysisFixture fixture;
    MirvaState& state = fixture.state();
    const Recording echo = RecordingIn(debugState);
    SetBits(state, 0x0300, CODE);
    SetBits(state, 0x1ffe, EXCLUDE);
    PushAddress(state, 0x0100, echo);
    PushAddress(state, 0x1abc, echo);
    PushAddress(state, 0x0100, echo);
    PushAddress(state, 0x0300, echo);
    PushAddress(state, 0x1ffe, echo);
    // The next pop finds $1ABC on top, reports it as dropped and then returns 0x0100, so one call
    // writes two lines.
    SetBits(state, 0x1abc, CODE);
    EXPECT_EQ(PopAddress(state, echo), 0x0100);
    // Address 0 is a valid entry; only a negative result stands for an empty stack.
    PushAddress(state, 0x0000, echo);
    SetBits(state, 0x0000, CODE);
    EXPECT_EQ(PopAddress(state, echo), -1);
    EXPECT_EQ(fixture.console().Transcript(),
              "Ich bringe die Adresse $100 auf den Stack.\n"
              "Ich bringe die Adresse $1ABC auf den Stack.\n"
              "Die Adresse $100 ist schon auf dem Stack!\n"
              "Die Adresse $300 mu\xE1 nicht mehr untersucht werden!\n"
              "Die Adresse $1FFE liegt im Excludebereich!\n"
              "Die vom Stack geholte Adresse $1ABC mu\xE1 nicht mehr untersucht werden!\n"
              "Ich hole die Adresse $100 vom Stack.\n"
              "Ich bringe die Adresse $0 auf den Stack.\n"
              "Die vom Stack geholte Adresse $0 mu\xE1 nicht mehr untersucht werden!\n"
              "Der Stack ist leer.\n")
        << "debug state " << static_cast<int>(debugState);
  }
}

TEST(AddressStack, NoDebugTextsInTheSilentStates) {
  for (DebugState debugState : {DebugState::Off, DebugState::Silent}) {
    AnalysisFixture fixture;
    MirvaState& state = fixture.state();
    const Recording echo = RecordingIn(debugState);
    PushAddress(state, 0x0100, echo);
    // The repeated push and the second pop, on an empty stack, take the paths that would write
    // other messages.
    PushAddress(state, 0x0100, echo);
    PopAddress(state, echo);
    PopAddress(state, echo);
    // The warning is still stored here, as RecordingIn keeps warnings in every state; only its
    // console line is missing.
    PushWarning(state, Warning{WarningKind::IllegalOpcode, "text"}, echo);
    EXPECT_EQ(fixture.console().Transcript(), "") << "debug state " << static_cast<int>(debugState);
  }
}

// Fills the stack with 301 distinct addresses 0x0100..0x022c.
// The stack grows past the 301 entries it once had: every address is
// kept, pops take them back in reverse, and a push after pops reuses the
// room above the top.
TEST(AddressStack, GrowsAsFarAsTheAddressesNeed) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  // Fills indexes 0 to 1999 with 0x0100 to 0x08cf.
  for (int i = 0; i < 2000; ++i) PushAddress(state, 0x0100 + i, kKeepAll);
  EXPECT_EQ(state.addressTop, 1999);
  EXPECT_EQ(fixture.console().Transcript(), "");

  // Known, traced and excluded addresses are still passed over.
  SetBits(state, 0x1000, CODE);
  SetBits(state, 0x1001, EXCLUDE);
  // 0x0100 lies at the bottom and 0x08cf at the top, so the duplicate search has to cover both
  // ends of the live entries.
  for (int address : {0x0100, 0x08cf, 0x1000, 0x1001}) PushAddress(state, address, kKeepAll);
  EXPECT_EQ(state.addressTop, 1999);

  // Takes back 1000 entries; a pop only lowers addressTop, to 999 here, and leaves the vector at
  // its size.
  for (int i = 1999; i >= 1000; --i) ASSERT_EQ(PopAddress(state, kKeepAll), 0x0100 + i);
  // Goes to index 1000, over the stale 0x04e8, rather than to the end of the vector.
  PushAddress(state, 0x1800, kKeepAll);
  EXPECT_EQ(state.addressTop, 1000);
  EXPECT_EQ(PopAddress(state, kKeepAll), 0x1800);
  EXPECT_EQ(PopAddress(state, kKeepAll), 0x0100 + 999);
}

TEST(WarningStack, StoresInOrderAndShowsTheTextWithItsKindLetterInTheShownStates) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  const Recording off = RecordingIn(DebugState::Off);
  const Recording shown = RecordingIn(DebugState::Shown);
  const Recording singleStep = RecordingIn(DebugState::SingleStep);
  PushWarning(state, Warning{WarningKind::IllegalOpcode, "first"}, off);
  PushWarning(state, Warning{WarningKind::Exclude, "second"}, shown);
  PushWarning(state, Warning{WarningKind::IndexedFlow, "third"}, singleStep);
  // "first" was stored without echo, so it is in this list but not in the transcript.
  EXPECT_EQ(fixture.Warnings(), (std::vector<std::string>{"@first", "Csecond", "Dthird"}));
  EXPECT_EQ(fixture.console().Transcript(), "Csecond\nDthird\n");
}

TEST(WarningStack, KeepsEveryWarningPastTheThousandAndFirst) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  for (int i = 0; i < 5000; ++i) {
    PushWarning(state, Warning{WarningKind::IndexedData, std::to_string(i)}, kKeepAll);
  }
  EXPECT_EQ(state.warningTop, 4999);
  // Texts equal their indexes, so a shifted or overwritten entry would show at the places checked.
  EXPECT_EQ(state.warnings[0].text, "0");
  EXPECT_EQ(state.warnings[1001].text, "1001");
  EXPECT_EQ(state.warnings[4999].text, "4999");
  EXPECT_EQ(fixture.console().Transcript(), "");
}

TEST(WarningStack, WithoutWarningsNothingIsStoredAndNothingOverflows) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  // Echo stays on: PushWarning returns before it stores or writes, so the empty transcript comes
  // from the warnings switch alone.
  Recording noWarnings = RecordingIn(DebugState::Shown);
  noWarnings.warnings = false;
  const Warning warning{WarningKind::IndexedData, ""};
  for (int i = 0; i < 2000; ++i) PushWarning(state, warning, noWarnings);
  EXPECT_EQ(state.warningTop, -1);
  EXPECT_EQ(fixture.console().Transcript(), "");
}

}  // namespace
}  // namespace mirva
