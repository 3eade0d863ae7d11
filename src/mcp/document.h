// The workbook application document carried inside the program.
#pragma once

#include <string_view>

namespace mcp {

// The whole .krf text, written out once at start-up.
std::string_view ApplicationDocument();

}  // namespace mcp
