// Streaming HTTP and background runs, done headless at once inside the host
// call: http_stream makes the real request, reads the whole answer and then
// calls its two callbacks; run_async calls the function on the spot and
// then its completion callback. Callbacks are called by name through the
// engine's nested call.
#pragma once

#include <memory>
#include <string>

#include "object/core/result.h"
#include "object/core/value.h"
#include "script/engine.h"

namespace velmar {

// The progress callback of the innermost running run_async, or empty.
using ProgressTarget = std::shared_ptr<std::string>;

object::Result<object::Value> HttpStream(script::Engine& eng, object::Args args);
object::Result<object::Value> RunAsync(script::Engine& eng, const ProgressTarget& target, object::Args args);
object::Result<object::Value> Progress(script::Engine& eng, const ProgressTarget& target, object::Args args);

// A callback designation: a str's text, a script function's name, else "".
std::string CallbackName(const object::Value& v);

}  // namespace velmar
