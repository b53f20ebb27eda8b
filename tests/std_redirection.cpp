// Standard input from a pipe and standard output into a file.
#include "tests/std_redirection.h"

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

// Puts a pipe or a temporary file in place of a standard descriptor with dup2 and restores the
// saved duplicate in the destructor, so the code under test reads and writes its usual streams.
PipeOnStdin::PipeOnStdin() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe");
  savedStdin_ = dup(STDIN_FILENO);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  writeEnd_ = fds[1];
}

PipeOnStdin::~PipeOnStdin() {
  CloseWriteEnd();
  dup2(savedStdin_, STDIN_FILENO);
  close(savedStdin_);
}

void PipeOnStdin::Send(std::string_view bytes) {
  if (write(writeEnd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("pipe write");
  }
}

void PipeOnStdin::CloseWriteEnd() {
  // The -1 makes a second call harmless, so the destructor can follow an explicit close.
  if (writeEnd_ >= 0) close(writeEnd_);
  writeEnd_ = -1;
}

StdoutToFile::StdoutToFile() {
  std::fflush(stdout);
  FILE* file = std::tmpfile();
  if (file == nullptr) throw std::runtime_error("no temporary file");
  file_ = dup(fileno(file));
  std::fclose(file);  // the duplicate keeps the unlinked file open
  savedStdout_ = dup(STDOUT_FILENO);
  dup2(file_, STDOUT_FILENO);
}

StdoutToFile::~StdoutToFile() {
  // Buffered output must go out while descriptor 1 is still the file.
  std::fflush(stdout);
  dup2(savedStdout_, STDOUT_FILENO);
  close(savedStdout_);
  close(file_);
}

std::string StdoutToFile::Text() const {
  std::string text;
  char buffer[4096];
  for (off_t offset = 0;;) {
    // pread leaves the shared file position alone, so later output still lands at the end.
    const ssize_t n = pread(file_, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

}  // namespace testing_support
