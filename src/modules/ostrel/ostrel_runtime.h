// The chart runtime (ostrel/runtime.js), built into the program.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace builtins {

std::optional<std::string_view> ChartRuntimeFile(std::string_view name);
std::vector<std::string_view> ChartRuntimeFileNames();

}  // namespace builtins
