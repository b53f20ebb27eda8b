// The registry of files that a signal removes.
#include "common/host/signal_cleanup.h"

#include "tests/test_support.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(SignalCleanup, RemovesTheRegisteredFilesOnceAndLeavesTheOthers) {
  testing_support::ScratchDirectory scratch;
  for (const char* name : {"a.tmp", "b.tmp", "c.tmp"}) testing_support::WriteFile(name, "x");
  const std::string a = (scratch.path() / "a.tmp").string();
  const std::string b = (scratch.path() / "b.tmp").string();
  AddSignalCleanupFile(a);
  AddSignalCleanupFile(b);
  AddSignalCleanupFile(b);
  RemoveSignalCleanupFile(b);  // one of the two registrations of b stays
  RemoveSignalCleanupFile((scratch.path() / "c.tmp").string());  // never registered
  RunSignalCleanup();
  EXPECT_FALSE(fs::exists("a.tmp"));
  EXPECT_FALSE(fs::exists("b.tmp"));
  EXPECT_TRUE(fs::exists("c.tmp"));

  testing_support::WriteFile("a.tmp", "x");
  RunSignalCleanup();  // the registry is empty again
  EXPECT_TRUE(fs::exists("a.tmp"));
}

TEST(SignalCleanup, AFullRegistryTakesNoMoreFilesAndAFreedSlotIsUsedAgain) {
  testing_support::ScratchDirectory scratch;
  auto path = [&](int i) { return (scratch.path() / ("f" + std::to_string(i))).string(); };
  for (int i = 0; i <= kSignalCleanupCapacity; ++i) {
    testing_support::WriteFile(path(i), "x");
    AddSignalCleanupFile(path(i));
  }
  RemoveSignalCleanupFile(path(0));
  AddSignalCleanupFile(path(kSignalCleanupCapacity));  // takes the freed slot
  RunSignalCleanup();
  EXPECT_TRUE(fs::exists(path(0)));
  for (int i = 1; i <= kSignalCleanupCapacity; ++i) EXPECT_FALSE(fs::exists(path(i))) << i;
}

// The file-size limit's signal waits until the run has reported the failed
// write; then it ends the process as its default action does.
TEST(DeferredSignal, EndsTheProcessByTheSignalAtTheEndAndNotBefore) {
  EXPECT_EQ(EndWithDeferredSignal(7), 7);
  EXPECT_EXIT(
      {
        testing_support::ScratchDirectory scratch;
        testing_support::WriteFile("half.tmp", "x");
        AddSignalCleanupFile((scratch.path() / "half.tmp").string());
        DeferEndingSignal(SIGXFSZ);
        if (!fs::exists("half.tmp")) std::_Exit(1);
        EndWithDeferredSignal(0);
        std::_Exit(2);
      },
      testing::KilledBySignal(SIGXFSZ), "");
}

}  // namespace
}  // namespace common
