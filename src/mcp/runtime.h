// What the engine needs of the forms runtime, and nothing more.
//
// The server never sees the interpreter: it loads the application document
// once and then calls the application's one tool entry through the
// headless preview, which answers with text. Keeping that seam this narrow
// lets a build without the interpreter, and the tests, put their own
// runtime behind the same engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "object/core/result.h"

namespace mcp {

class Preview {
 public:
  virtual ~Preview() = default;
  // Calls the application's McpAnswer with the operation's name and its
  // arguments as JSON text; gives the answer, a JSON object's text. A
  // script failure is the error.
  virtual object::Result<std::string> Answer(std::string_view op, std::string_view args_json) = 0;
};

class FormsRuntime {
 public:
  virtual ~FormsRuntime() = default;
  // Loads and validates the application document at `krf_path` and starts
  // its headless preview, which runs the application's script once. The
  // file may be removed as soon as this returns.
  virtual object::Result<std::unique_ptr<Preview>> StartPreview(const std::string& krf_path) = 0;
  // Runs `work` to its end on the thread where the runtime runs scripts, so
  // that a host loop there hands no call over to another thread and back;
  // in place for a runtime without such a thread.
  virtual void RunOnScriptThread(const std::function<void()>& work) { work(); }
};

// The runtime of this build: the one that runs the embedded application.
std::unique_ptr<FormsRuntime> MakeFormsRuntime();

}  // namespace mcp
