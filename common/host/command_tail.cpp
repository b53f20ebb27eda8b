// The command tail of the process.
#include "common/host/command_tail.h"

#include "common/host/cp437.h"

namespace common {

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += Utf8ToCp437(argv[i]);
  }
  return tail;
}

}  // namespace common
