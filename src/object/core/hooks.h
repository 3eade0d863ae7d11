// The hook table: the core's only way back into the subsystems above it.
//
// The object core never calls the evaluator, the builtins or the built-in
// type methods directly: calling a script callable, importing, evaluating
// source, formatting with `%`, asking about built-in type
// objects and warning about a finally exit go through these process-wide
// entries, which their owners install. The interpreter-bound ones are
// replaced at the start of every script run and host call, and a module
// load saves and restores them around the module body (InterpreterHooksScope).
//
// Each entry is a plain function with a context (hook.h). Absent entries
// are null: before any script runs, readers that find call or eval_source
// absent fall back to built-in behaviour. The table is plain variables
// without a lock: it is written at start-up and under the engine's lock, and
// script code (generator fibers included) runs on one thread at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "object/core/hook.h"
#include "object/core/result.h"
#include "object/core/value.h"
#include "object/functions/native.h"
#include "object/namespaces/env.h"

namespace object {

class Class;

// Where a module body's printed output goes when the importer names a place.
class OutputSink {
 public:
  virtual void Write(std::string_view text) = 0;

 protected:
  ~OutputSink() = default;
};

struct Hooks {
  // Interpreter-bound: installed at every script run and host call, saved
  // and restored around module bodies.
  Hook<Result<Value>(const Value& callable, Args args)> call;
  Hook<Result<Value>(const Value& callable, Args args, Kwargs kwargs)> call_kw;
  Hook<void(const Value& fn, Class* owner)> set_owner;
  // Expression mode (statement false) returns the value; statement mode None.
  // globals/locals are Dicts or None (None locals means the globals).
  Hook<Result<Value>(std::string_view source, bool statement, const Value& globals,
                     const Value& locals)>
      eval_source;
  Hook<Value()> namespace_dict;  // a new Dict of the innermost namespace
  Ref<Env> current_globals;      // globals of the running module
  // The globals of the innermost running code: a function's defining module
  // or the exec()/eval() namespace it came from; null means current_globals.
  Hook<Env*()> running_globals;
  // The interpreter the hooks above are bound to: it unbinds them when it
  // dies, so no hook outlives the interpreter it calls into.
  const void* bound_to = nullptr;
  // Installed at every run but not saved around module loads.
  Hook<Status(std::string_view source)> parse_source;
  // A `return`, `break` or `continue` leaving a finally block: a message and
  // a line in, an error text out (nullopt: go on). Absent: no warnings.
  Hook<std::optional<std::string>(std::string_view msg, int line)> finally_warn;
  // Installed at start-up (and again, unchanged, at every run).
  Hook<Result<Value>(std::string_view dotted_name, OutputSink* out)> import;
  // Calls a callable as user code: a module table of its own for the
  // length of the call (installed with import).
  Hook<Result<Value>(const Value& callable)> user_run;

  // Builtins-side: installed once at start-up.
  // Subscription of a built-in type object: a GenericAlias, or nullopt.
  Hook<std::optional<Value>(const Value& recv, const Value& key)> builtin_get_item;
  // "dict" + "fromkeys" -> the Builtin "dict.fromkeys", or nullopt.
  Hook<std::optional<Value>(std::string_view builtin, std::string_view attr)> builtin_attr;
  // The attributes of builtin function and type objects. Absent: a type
  // object answers only the methods registered for its type, unbound.
  Hook<std::optional<Value>(const Value& builtin, std::string_view name)> builtin_object_attr;
  // The name of a Builtin value, or nullopt for any other value.
  Hook<std::optional<std::string>(const Value& v)> builtin_name;
  // The type of a value as an object: an instance's class, else a Builtin.
  Hook<Value(const Value& v)> type_object;
  Hook<bool(const Value& v)> is_builtin;

  // Built-in type methods: installed once at start-up.
  // `str % x` and `bytes % x`; absent: `%` on text is unsupported.
  Hook<Result<std::string>(std::string_view format, const Value& args)> percent_format;
  Hook<Result<std::string>(std::string_view format, const Value& args)> percent_format_bytes;
};

// The process-wide hooks.
Hooks& hooks();

// Saves the interpreter-bound hooks (call, call_kw, set_owner, eval_source,
// namespace_dict, current_globals, running_globals, bound_to) and puts them back when it goes out of
// scope, also when the module body failed.
class InterpreterHooksScope {
 public:
  InterpreterHooksScope();
  ~InterpreterHooksScope();
  InterpreterHooksScope(const InterpreterHooksScope&) = delete;
  InterpreterHooksScope& operator=(const InterpreterHooksScope&) = delete;

 private:
  decltype(Hooks::call) call_;
  decltype(Hooks::call_kw) call_kw_;
  decltype(Hooks::set_owner) set_owner_;
  decltype(Hooks::eval_source) eval_source_;
  decltype(Hooks::namespace_dict) namespace_dict_;
  Ref<Env> current_globals_;
  decltype(Hooks::running_globals) running_globals_;
  const void* bound_to_ = nullptr;
};

}  // namespace object
