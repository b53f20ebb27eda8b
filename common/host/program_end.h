// The ways a program leaves its normal flow: the end with an exit code and a
// run-time failure that the run-time error report turns into text; the exit
// codes and the numbers of the run-time error table that the programs raise.
#pragma once

#include <cstdint>

namespace common {

// A normal run, **BREAK**, the help text, the end of the default-file dialogue.
inline constexpr int kExitNormal = 0;
// An error in a configuration line, a misplaced comment in the mnemonic file,
// a console too small for the debug mode, giving up on a file.
inline constexpr int kExitLineError = 9;
// A run whose analysis was cut short (an address outside the address space,
// a full stack): the listing is written, incomplete, with its error banner.
inline constexpr int kExitAnalysisCut = 10;
// A loader failure, a stack overflow or an address outside the address space
// where no analysis abort is trapped, an internal error, the run-time error report.
inline constexpr int kExitFailure = 255;

// Numbers of the run-time error table.
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorInternal = 51;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorDeviceIo = 57;
inline constexpr int kErrorFileExists = 58;
inline constexpr int kErrorDiskFull = 61;
inline constexpr int kErrorBadFileName = 64;
inline constexpr int kErrorTooManyFiles = 67;
inline constexpr int kErrorDeviceUnavailable = 68;
inline constexpr int kErrorPermissionDenied = 70;
inline constexpr int kErrorRenameAcrossDisks = 74;
inline constexpr int kErrorPathFileAccess = 75;
inline constexpr int kErrorPathNotFound = 76;

// "End the program with exit code N": unwinds to main, which returns the code.
struct ProgramEnd {
  int exitCode;
};

// A failure of the host (a file that cannot be written, exhausted memory, ...)
// under the number of the run-time error table; main hands it to the report.
struct RunTimeError {
  int number;
  std::int32_t location = 0;
};

}  // namespace common
