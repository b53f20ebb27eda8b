// Files to remove when a signal ends the program: a file being written under
// a temporary name must not stay behind when the run is interrupted. The
// signal handlers call RunSignalCleanup; everything here is safe to use while
// a handler may run at any moment.
#pragma once

#include <string>

namespace common {

// Up to this many files at once; a further one is not registered (it would
// stay behind after a signal, nothing else).
inline constexpr int kSignalCleanupCapacity = 32;

// Registers a host path (UTF-8) to unlink if a signal ends the program. A
// path longer than the host's path limit is not registered.
void AddSignalCleanupFile(const std::string& hostPath);
// Removes one registration of the path (the file itself stays).
void RemoveSignalCleanupFile(const std::string& hostPath);
// Unlinks every registered file and forgets it. Only async-signal-safe calls.
void RunSignalCleanup() noexcept;

// Notes a signal that is to end the program once the run has unwound (from a
// signal handler).
void DeferEndingSignal(int signal) noexcept;
// With a deferred signal, ends the process by it with its default action (the
// signal's own exit status); else returns the exit code.
int EndWithDeferredSignal(int exitCode);

}  // namespace common
