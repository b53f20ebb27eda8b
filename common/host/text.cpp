// Text replacement on CP437 texts.
#include "common/host/text.h"

namespace common {

void ReplaceAll(std::string& text, std::string_view token, std::string_view replacement) {
  std::size_t position = text.find(token);
  while (position != std::string::npos) {
    text.replace(position, token.size(), replacement);
    position = text.find(token, position + replacement.size());
  }
}

}  // namespace common
