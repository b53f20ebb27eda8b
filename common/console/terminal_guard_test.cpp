// What the terminal guard does when a signal ends the program.
#include "common/console/terminal_guard.h"

#include "common/host/signal_cleanup.h"
#include "tests/test_support.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(TerminalGuardDeathTest, AnEndingSignalRemovesTheRegisteredFilesAndEndsByThatSignal) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    testing_support::ScratchDirectory scratch;
    testing_support::WriteFile("LISTING.TMP", "half a listing");
    const std::string path = (scratch.path() / "LISTING.TMP").string();
    EXPECT_EXIT(
        {
          TerminalGuard guard;
          AddSignalCleanupFile(path);
          raise(signal);
        },
        testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_FALSE(fs::exists(path)) << signal;
  }
}

}  // namespace
}  // namespace common
