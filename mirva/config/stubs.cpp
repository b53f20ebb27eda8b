// Placeholders until the configuration is built; each is removed as its real
// implementation lands.
#include <stdexcept>

#include "mirva/config/command_line.h"
#include "mirva/config/configuration.h"

namespace mirva {
void ReadConfiguration(MirvaState&, const std::string&, const std::string&) { throw std::logic_error("not built"); }
void ConfigError(MirvaState&, std::string_view, int, int) { throw std::logic_error("not built"); }
}  // namespace mirva
