// The yes/no dialogue of the status dump.
#include "mirva/debug/status_dump.h"

#include "common/host/program_end.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;

// Has no line break at its end: the echoed answer stands on the same line, so the expected
// transcripts append "Ja" or "Nein" directly.
const std::string kQuestion =
    "Soll der aktuelle Status in einem Debuglisting gespeichert werden? [J/N] ";
const std::string kSaved = "Ja\nIch lege das Debuglisting MIRVA.STA an..ok.\n";

// One dialogue with its own directory and console, so each case starts without a saved file or old
// output. The directory is declared before the fixture and therefore outlives it.
struct Offer {
  Offer() { fixture.state().configName = "T.CFG"; }

  // Offers with the keys queued; the exit code of a ProgramEnd, else -1.
  int Run(std::vector<common::Key> keys, bool wait) {
    // The keys have to be queued first, because the call below returns only when the dialogue is
    // over.
    fixture.console().QueueKeys(keys);
    try {
      OfferStatusDump(fixture.state(), "nach der Analyse des Programms", wait);
    } catch (const common::ProgramEnd& end) {
      // Only ProgramEnd is turned into a value; a RunTimeError passes through to the test that
      // expects it.
      return end.exitCode;
    }
    return -1;
  }
  bool Saved() const { return std::filesystem::exists(scratch.path() / "MIRVA.STA"); }
  std::string Transcript() { return fixture.console().Transcript(); }

  testing_support::ScratchDirectory scratch;
  AnalysisFixture fixture;
};

TEST(OfferStatusDump, JInEitherCaseSavesTheStatus) {
  for (std::uint8_t ch : {'j', 'J'}) {
    Offer offer;
    EXPECT_EQ(offer.Run({common::CharKey(ch)}, false), -1);
    EXPECT_TRUE(offer.Saved());
    EXPECT_EQ(offer.Transcript(), kQuestion + kSaved);
    EXPECT_FALSE(offer.fixture.console().CursorVisible());
  }
}

TEST(OfferStatusDump, EveryOtherKeyDeclinesAndGoesOnAtOnceAlsoWhenItWouldWait) {
  // The "y" belongs here because only j and J count as yes. ESC is a plain no at the question; it
  // ends the program only in the wait after a save.
  const std::vector<common::Key> noes = {common::CharKey(common::kKeyReturn),
                                         common::CharKey('n'),
                                         common::CharKey('N'),
                                         common::CharKey(common::kKeyEscape),
                                         common::CharKey(common::kKeySpace),
                                         common::CharKey('y'),
                                         common::SpecialKey(common::kScanF1)};
  for (const common::Key& key : noes) {
    Offer offer;
    // The second key is bait: a key wait would consume the "x", so finding it with PollKey
    // afterwards shows that declining skips the wait even though it was asked for.
    EXPECT_EQ(offer.Run({key, common::CharKey('x')}, true), -1);
    EXPECT_FALSE(offer.Saved());
    EXPECT_EQ(offer.Transcript(), kQuestion + "Nein\n");
    EXPECT_EQ(offer.fixture.console().PollKey(), common::CharKey('x'));  // no key wait
  }
}

TEST(OfferStatusDump, AltKeysAreNoAnswerAndTheQuestionWaitsOn) {
  Offer yes;
  // Two Alt keys come first, one with the letter of a no. Were either taken as an answer, the
  // dialogue would end before the "j" and nothing would be saved.
  EXPECT_EQ(yes.Run({common::AltKey('n'), common::AltKey(common::kKeyReturn), common::CharKey('j')}, false), -1);
  EXPECT_TRUE(yes.Saved());
  EXPECT_EQ(yes.Transcript(), kQuestion + kSaved);
  Offer no;
  // The reverse case: a check of the character alone would take Alt+J for a yes.
  EXPECT_EQ(no.Run({common::AltKey('j'), common::CharKey('n')}, false), -1);
  EXPECT_FALSE(no.Saved());
  EXPECT_EQ(no.Transcript(), kQuestion + "Nein\n");
}

TEST(OfferStatusDump, WaitingAfterTheSaveEscEndsTheProgramWithBreakAndAnyOtherKeyGoesOn) {
  Offer goesOn;
  EXPECT_EQ(goesOn.Run({common::CharKey('j'), common::CharKey(common::kKeyReturn)}, true), -1);
  EXPECT_EQ(goesOn.Transcript(), kQuestion + kSaved + "Bitte Taste druecken.\n");

  Offer ends;
  // An exit code in place of -1 shows that the wait ended through ProgramEnd, and the saved file
  // shows that the listing was written before it.
  EXPECT_EQ(ends.Run({common::CharKey('J'), common::CharKey(common::kKeyEscape)}, true),
            common::kExitNormal);
  EXPECT_TRUE(ends.Saved());
  EXPECT_EQ(ends.Transcript(), kQuestion + kSaved + "Bitte Taste druecken.\n\n**BREAK**\n");
}

TEST(OfferStatusDump, AFailedSaveLeavesTheProgressLineWithoutOk) {
  Offer offer;
  // A directory that already has the listing's name keeps the file from being created.
  std::filesystem::create_directory(offer.scratch.path() / "MIRVA.STA");
  try {
    offer.Run({common::CharKey('j')}, true);
    // Reached only when Run returns normally, which would mean the failed save went unnoticed.
    ADD_FAILURE() << "no run-time error";
  } catch (const common::RunTimeError& error) {
    EXPECT_EQ(error.number, common::kErrorPathFileAccess);
  }
  EXPECT_EQ(offer.Transcript(), kQuestion + "Ja\nIch lege das Debuglisting MIRVA.STA an..");
}

}  // namespace
}  // namespace mirva
