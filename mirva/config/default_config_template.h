// The built-in template of the default configuration file.
#pragma once

#include <span>
#include <string_view>

namespace mirva {

// The template lines up to and including the end marker "%END%".
std::span<const std::string_view> DefaultConfigTemplate();
inline constexpr std::string_view kTemplateEnd = "%END%";

}  // namespace mirva
