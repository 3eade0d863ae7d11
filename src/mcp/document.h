// The workbook application document carried inside the program.
#pragma once

#include <string_view>

namespace mcp {

// The .krf text without its script, and the script (empty when the document
// carries its code itself); both are written out once at start-up.
std::string_view ApplicationDocument();
std::string_view ApplicationScript();

}  // namespace mcp
