// Reading the state dump that each fire of the application leaves.
//
// The server needs two members of it: "error" and the text of the hidden
// control McpOut under "vals". The rest (every control's properties, the
// captured output) is checked as JSON but never built into a tree: on a
// form of forty controls that tree was most of the cost of a tool call.
#pragma once

#include <string>
#include <string_view>

#include "object/core/result.h"

namespace mcp {

// McpOut's text ("" when the dump has none); fails with the dump's
// non-empty "error", with the parser's message for text that is not JSON,
// and with "state dump ..." texts for members of the wrong type.
object::Result<std::string> ReadMcpOut(std::string_view dump);

}  // namespace mcp
