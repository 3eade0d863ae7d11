// A stand-in for the forms runtime and the workbook application, used by
// the tests that drive the server as a process (including the real MCP
// client). It answers McpAnswer the way the application does, from a small
// in-memory sheet, so that what reaches the client is decided by the server
// alone.
//
// Test hooks, all in the run_macro code (the application treats it as
// opaque text too):
//   "stdout:TEXT"  writes TEXT to descriptor 1 and to C's stdout,
//   "raise"        ends the handler with a script error,
//   "answer:JSON"  answers with JSON as it is.
// SARNET_MCP_STANDIN_FAIL, when set, makes loading the document fail.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "mcp/runtime.h"

namespace mcp::testing {

class StandinRuntime final : public FormsRuntime {
 public:
  object::Result<std::unique_ptr<Preview>> StartPreview(const std::string& krf_path) override;
};

}  // namespace mcp::testing
