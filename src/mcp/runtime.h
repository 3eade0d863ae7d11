// What the engine needs of the forms runtime, and nothing more.
//
// The server never sees the interpreter: it loads the application document
// once and then fires script handlers through the headless preview, reading
// the state dump that each fire returns. Keeping that seam this narrow lets
// a build without the interpreter, and the tests, put their own runtime
// behind the same engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "object/core/result.h"

namespace mcp {

class Preview {
 public:
  virtual ~Preview() = default;
  // Merges `values_json` (control name -> text) into the form, calls the
  // script function `handler` with the elements of `args_json` (a JSON
  // array) and gives the state dump as JSON text: {"vals": {...}, "error":
  // text, ...}. Script failures are reported in the dump's "error".
  virtual object::Result<std::string> Fire(std::string_view handler, std::string_view values_json,
                                           std::string_view args_json) = 0;
};

class FormsRuntime {
 public:
  virtual ~FormsRuntime() = default;
  // Loads and validates the application document at `krf_path` and starts
  // its headless preview, which runs the application's script once. The
  // file may be removed as soon as this returns.
  virtual object::Result<std::unique_ptr<Preview>> StartPreview(const std::string& krf_path) = 0;
};

// The runtime of this build: the one that runs the embedded application.
std::unique_ptr<FormsRuntime> MakeFormsRuntime();

}  // namespace mcp
