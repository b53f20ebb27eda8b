// A program started with its standard descriptors closed.
#include "common/host/standard_descriptors.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

bool IsDevNull(int fd) {
  struct stat info{};
  struct stat null{};
  return fstat(fd, &info) == 0 && stat("/dev/null", &null) == 0 && info.st_rdev == null.st_rdev &&
         S_ISCHR(info.st_mode);
}

// A file opened afterwards never takes the number of stdout, where the
// console's text would go into it.
TEST(OpenStandardDescriptors, GivesEachClosedOneDevNullAndLeavesTheOpenOnes) {
  EXPECT_EXIT(
      {
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
        OpenStandardDescriptors();
        const int next = open("/dev/zero", O_RDONLY);
        std::_Exit(IsDevNull(STDIN_FILENO) && IsDevNull(STDOUT_FILENO) && !IsDevNull(STDERR_FILENO) &&
                           next > STDERR_FILENO
                       ? 0
                       : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace common
