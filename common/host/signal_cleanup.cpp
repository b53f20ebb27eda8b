// The registry of files to remove on a signal. A slot's path is written
// completely before the slot is marked used and the mark is taken back before
// the path is touched again, so a handler never reads a half-written name.
#include "common/host/signal_cleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace common {
namespace {

struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX] = {};
};

static_assert(std::atomic<bool>::is_always_lock_free, "read from a signal handler");

std::array<Slot, kSignalCleanupCapacity> slots;  // NOLINT: reached from signal handlers
volatile sig_atomic_t deferredSignal = 0;         // NOLINT: written by a signal handler

}  // namespace

void AddSignalCleanupFile(const std::string& hostPath) {
  if (hostPath.empty() || hostPath.size() >= PATH_MAX) return;
  for (Slot& slot : slots) {
    if (slot.used.load()) continue;
    std::memcpy(slot.path, hostPath.c_str(), hostPath.size() + 1);
    slot.used.store(true);
    return;
  }
}

void RemoveSignalCleanupFile(const std::string& hostPath) {
  for (Slot& slot : slots) {
    if (slot.used.load() && hostPath == slot.path) {
      slot.used.store(false);
      return;
    }
  }
}

void RunSignalCleanup() noexcept {
  for (Slot& slot : slots) {
    if (slot.used.exchange(false)) unlink(slot.path);
  }
}

void DeferEndingSignal(int signal) noexcept { deferredSignal = signal; }

int EndWithDeferredSignal(int exitCode) {
  const int signal = deferredSignal;
  if (signal == 0) return exitCode;
  RunSignalCleanup();
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  return exitCode;  // a signal whose default action does not end the program
}

}  // namespace common
