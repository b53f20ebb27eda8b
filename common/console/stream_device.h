// The stream backend: plain text on a stdout that is not a terminal.
#pragma once

#include "common/console/console_device.h"

#include <memory>

namespace common {

// The stream backend (stdout is not a terminal).
std::unique_ptr<ConsoleDevice> CreateStreamDevice();

}  // namespace common
