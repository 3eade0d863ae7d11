// The workbook application's form document (.krf JSON, one form and its
// script), carried inside the program and written out at start-up.
#pragma once

#include <string_view>

namespace mcp::app {

std::string_view DocumentText();

}  // namespace mcp::app
