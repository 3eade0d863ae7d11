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
// result. A save is told whether its target is the very file the open book
// came from ("over_opened"), which the application, seeing only private
// copies, cannot know.
//
// Once the application has started, the process stays confined for good
// (confine/policy.h): paths reach only the root, the private folder and
// the macro module folder (for reading), no process starts, and user code
// sees an environment of a short allow-list and, unless
// SARNET_MCP_MACRO_NETWORK is 1, no network.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "confine/policy.h"
#include "mcp/json_read.h"
#include "mcp/json_write.h"
#include "mcp/root_folder.h"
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
// server for good. A macro run has a bound of its own inside it, which this
// one does not count.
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
  const RootFolder& root() const { return root_; }
  const std::string& work_folder() const { return work_; }

 private:
  Engine(std::unique_ptr<Preview> p, RootFolder root, std::string cwd, WorkFolder work)
      : preview_(std::move(p)),
        root_(std::move(root)),
        cwd_(std::move(cwd)),
        work_(std::move(work.path)),
        work_lock_(work.lock_fd) {}

  // The failure text of a call stopped by call_seconds_, naming the formula
  // that ran past it.
  std::string StopText();

  std::unique_ptr<Preview> preview_;
  RootFolder root_;   // fixed at start-up
  std::string cwd_;   // where the process was started; empty when unknown
  std::string work_;  // the private working folder
  int work_lock_ = -1;  // its lock, held while the engine lives (work_folder.h)
  double call_seconds_ = kCallSeconds;
  std::string stop_text_;  // the answer when a call meets call_seconds_
  // The path policy, on from the end of start-up to the end of the engine:
  // no call runs unconfined, whatever code an earlier call left behind.
  std::unique_ptr<confine::Scope> confined_;
  // The file the open book came from (device, inode), so that a save over
  // it is told so (the application sees only private copies).
  std::optional<std::pair<uint64_t, uint64_t>> opened_file_;
};


}  // namespace mcp
