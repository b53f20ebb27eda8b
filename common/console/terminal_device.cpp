// The terminal backend.
#include "common/console/console_device.h"

namespace common {

std::unique_ptr<ConsoleDevice> CreateTerminalDevice(int& rows) {
  rows = 25;
  return CreateStreamDevice();
}

}  // namespace common
