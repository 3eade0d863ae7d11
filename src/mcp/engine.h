// The engine: the bridge between the protocol server and the workbook
// application that runs inside the forms runtime.
//
// Start-up writes the embedded application document to a temporary file,
// has the runtime load it and start one headless preview, and removes the
// file again; the process then works in a private folder of its own under
// the system temporary folder, where the application's relative file names
// land. Each tool call becomes one direct call of the application's
// McpAnswer with the operation name and the arguments as JSON text; its
// answer, JSON text, is shaped into the tool result.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "mcp/json_read.h"
#include "mcp/json_write.h"
#include "mcp/runtime.h"
#include "object/core/result.h"

namespace mcp {

struct ToolResult {
  std::string text;
  bool is_error = false;
};

// {"content":[{"text":...,"type":"text"}],"isError":...}
std::string ToolResultJson(const ToolResult& r);

class Engine {
 public:
  // Start-up; the error text is that of the step that failed.
  static object::Result<std::unique_ptr<Engine>> Start(FormsRuntime& runtime, std::string_view document);

  // Never fails: every failure becomes a result with is_error set.
  // `args` is an object, or null for no arguments.
  ToolResult CallTool(std::string_view name, Json args);

  // The members of the application's answer object for one operation.
  object::Result<std::vector<JsonMember>> Call(std::string_view op, const Json& args);

  const std::string& start_folder() const { return cwd_; }

 private:
  Engine(std::unique_ptr<Preview> p, std::string cwd) : preview_(std::move(p)), cwd_(std::move(cwd)) {}

  std::unique_ptr<Preview> preview_;
  std::string cwd_;  // where the process was started; empty when unknown
};

}  // namespace mcp
