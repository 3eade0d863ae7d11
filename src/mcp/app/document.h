// The workbook application's form document, carried inside the program and
// written out at start-up: the .krf JSON without its script, and the script
// itself (the document's "code"), which goes beside it as the .krv file the
// forms runtime reads for a document whose code is empty.
#pragma once

#include <string_view>

namespace mcp::app {

std::string_view FormText();
std::string_view ScriptText();

}  // namespace mcp::app
