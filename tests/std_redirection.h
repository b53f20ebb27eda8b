// Standard input from a pipe and standard output into a file, each for the
// life of an object, for tests of the stream backend and the host keyboard.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The read end of a pipe on stdin; the test writes the other end.
class PipeOnStdin {
 public:
  PipeOnStdin();
  ~PipeOnStdin();
  PipeOnStdin(const PipeOnStdin&) = delete;
  PipeOnStdin& operator=(const PipeOnStdin&) = delete;

  void Send(std::string_view bytes);
  void CloseWriteEnd();

 private:
  int savedStdin_ = -1;
  int writeEnd_ = -1;
};

// Stdout into a temporary file. Text() reads what was written so far; test
// assertions print to stdout, so they belong after the object's end.
class StdoutToFile {
 public:
  StdoutToFile();
  ~StdoutToFile();
  StdoutToFile(const StdoutToFile&) = delete;
  StdoutToFile& operator=(const StdoutToFile&) = delete;

  std::string Text() const;

 private:
  int savedStdout_ = -1;
  int file_ = -1;
};

}  // namespace testing_support
