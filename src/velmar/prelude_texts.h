// The fixed prelude texts (prelude/NAME.krv), built into the program.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace velmar {

std::optional<std::string_view> PreludeText(std::string_view name);
std::vector<std::string_view> PreludeTextNames();

}  // namespace velmar
