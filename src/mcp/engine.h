// The engine: the bridge between the protocol server and the workbook
// application that runs inside the forms runtime.
//
// Start-up writes the embedded application document to a temporary file
// (its script beside it as the .krv file, which the runtime reads as it is),
// has the runtime load it and start one headless preview, and removes the
// files again; the process then works in a private folder of its own under
// the system temporary folder, where the application's relative file names
// land. At a normal end the folder goes again, unless the application left
// an autosave of unsaved changes there; a starting server sweeps away the
// folders of servers that were killed (work_folder.h). Each tool call becomes one direct
// call of the application's McpAnswer with the operation name and the
// arguments as JSON text; its answer, JSON text, is shaped into the tool
// result.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "mcp/json_read.h"
#include "mcp/json_write.h"
#include "mcp/runtime.h"
#include "mcp/work_folder.h"
#include "object/core/result.h"

namespace mcp {

struct ToolResult {
  std::string text;
  bool is_error = false;
};

// {"content":[{"text":...,"type":"text"}],"isError":...}
std::string ToolResultJson(const ToolResult& r);

// The wall time one tool call may take (SARNET_MCP_CALL_SECONDS sets
// another): below the 60 s a common client waits for an answer, so the
// client reads the server's own text rather than a time-out of its own, yet
// enough for a large book's work; one formula or macro cannot hold the
// server for good. A macro run has a shorter bound of its own inside it,
// whose time this one counts.
inline constexpr double kCallSeconds = 55;

// The bound of the application's record of a stopped call (Engine::StopText).
inline constexpr double kStoppedSeconds = 5;

class Engine {
 public:
  // Start-up; the error text is that of the step that failed. A non-empty
  // `script` is the document's code, written beside it as its .krv file
  // (the document's own "code" is then empty).
  static object::Result<std::unique_ptr<Engine>> Start(FormsRuntime& runtime, std::string_view document,
                                                       std::string_view script = {});

  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Never fails: every failure becomes a result with is_error set.
  // `args` is an object, or null for no arguments.
  ToolResult CallTool(std::string_view name, Json args);

  // The members of the application's answer object for one operation.
  object::Result<std::vector<JsonMember>> Call(std::string_view op, const Json& args);

  const std::string& start_folder() const { return cwd_; }
  const std::string& work_folder() const { return work_; }

 private:
  Engine(std::unique_ptr<Preview> p, std::string cwd, WorkFolder work)
      : preview_(std::move(p)), cwd_(std::move(cwd)), work_(std::move(work.path)), work_lock_(work.lock_fd) {}

  // The failure text of a call stopped by call_seconds_, naming the formula
  // that ran past it.
  std::string StopText();

  std::unique_ptr<Preview> preview_;
  std::string cwd_;   // where the process was started; empty when unknown
  std::string work_;  // the private working folder
  int work_lock_ = -1;  // its lock, held while the engine lives (work_folder.h)
  double call_seconds_ = kCallSeconds;
  std::string stop_text_;  // the answer when a call meets call_seconds_
};


}  // namespace mcp
