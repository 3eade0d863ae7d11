// The script engine: the narrow interface through which a host runs Korvo
// code.
//
// One engine drives one interpreter over its own global namespace. The host
// registers host functions (native functions scripts call by name), runs a
// program once and then calls the program's global functions by name as
// events arrive. Every Run and Call of every engine holds one process-wide
// lock, the engine lock, and runs on the script thread (script_thread.h),
// so script code never overlaps and always has the large stack. An internal
// fault of the interpreter (a C++ exception: a failed MUST, a library that
// threw) ends the run or call with "RuntimeError: internal interpreter
// error: ..." and leaves the engine usable.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace eval {
class Interp;
}
namespace object {
class Env;
class OutputSink;
}  // namespace object

namespace script {

// A raw body gets the positional arguments as the script passed them.
using RawBody = std::function<object::Result<object::Value>(object::Args args)>;
// A holding body also gets the script values its host function holds.
using HoldingBody = std::function<object::Result<object::Value>(object::Args args, std::span<const object::Value> held)>;
// A float body gets the arguments already read as numbers.
using FloatBody = std::function<object::Result<double>(std::span<const double> args)>;

class Engine {
 public:
  // A fresh global namespace holding __name__ "__main__", __package__ "" and
  // the host math functions; output discarded, no step limit.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Where print writes; null discards. Set before the first Run.
  void SetOutput(object::OutputSink* sink);
  // Statements per run or call; 0: no limit.
  void SetMaxSteps(int64_t n);

  // Registers a host function under `name`, replacing any binding.
  void SetFunc(std::string_view name, FloatBody body);
  void SetFuncRaw(std::string_view name, RawBody body);
  // A host function that keeps script values: they live in the function's
  // record, which reports them to the cycle collector, never in the body's
  // C++ closure (a cycle through a closure could never be freed).
  void SetFuncHolding(std::string_view name, std::vector<object::Value> held, HoldingBody body);

  // Compiles and runs a whole program in the global namespace.
  object::Status Run(std::string_view source);
  // Calls the global `name` with positional arguments, under the engine lock.
  object::Result<object::Value> Call(std::string_view name, object::Args args);
  // The same without the lock: only for host function bodies that run
  // inside a Run or Call of this engine, on its thread.
  object::Result<object::Value> CallNested(std::string_view name, object::Args args);

  object::Env& Globals();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A float body of one or two arguments; the count is checked after the
// types, with argErr's text.
FloatBody OneArg(std::string name, double (*f)(double));
FloatBody TwoArgs(std::string name, double (*f)(double, double));

// "TypeError: NAME() takes N argument(s), got M"
object::Error ArgErr(std::string_view name, int expected, size_t given);

// The elements of a JSON array text as script values; anything else (empty
// text, bad JSON, another JSON value) gives no arguments.
std::vector<object::Value> DecodeJSONArgs(std::string_view text);

}  // namespace script
