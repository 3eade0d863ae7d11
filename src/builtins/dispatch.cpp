// The one way a builtin is called, and Apply.
//
// Every call of a Builtin value reaches CallBuiltin: call expressions, the
// core's call hooks (the evaluator's Call serves both) and Apply, through
// which map, filter and the key functions of sorted, min and max call what
// a script hands them. The keyword form is preferred, so print(x) and
// print(x, sep='') run the same code whoever calls, and every path passes
// the running interpreter's output writer: list(map(print, [1, 2])) prints
// 1 and 2 like the loop it stands for.
//
// The per-name callers that Builtin records call through (table.cpp) look
// their entries up once. The `builtins` module is a view of the builtin
// tables; bare names resolve from the tables, and only names the tables lack
// are looked up in it (mod_builtins.cpp).
#include <string>

#include "builtins/builtins.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "token/quote.h"

namespace builtins {

using namespace object;

namespace {

class Discard final : public OutputSink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace

OutputSink& DiscardSink() {
  static Discard sink;
  return sink;
}

Result<Value> CallEntries(OutputSink& out, std::string_view name, KwFn kw, Fn fn, Args args, Kwargs kwargs) {
  if (kw) return kw(out, args, kwargs);
  if (!kwargs.empty()) return Err("TypeError", std::string(name) + "() takes no keyword arguments");
  if (fn) return fn(out, args);
  return Err("TypeError", "cannot create '" + std::string(name) + "' instances");
}

Result<Value> CallBuiltin(OutputSink& out, std::string_view name, Args args, Kwargs kwargs) {
  KwFn kw = FindKwFn(name);
  return CallEntries(out, name, kw, kw ? nullptr : FindFn(name), args, kwargs);
}

Result<Value> Apply(const Value& fn, Args args) {
  // A bound native method (map(d.get, keys)) needs nothing of the
  // interpreter: it is called here, as the interpreter's Call would.
  if (auto* m = fn.dyn<BuiltinMethod>(); m && m->Plain()) return m->CallPlain(args);
  // The call hook is the running interpreter's Call: builtins get its
  // output writer there.
  if (hooks().call) return hooks().call(fn, args);
  // No interpreter: native code calling before any script runs.
  if (auto* b = fn.dyn<Builtin>()) {
    if (!FindKwFn(b->name) && !FindFn(b->name)) return Err("TypeError", "unknown builtin " + token::Quote(b->name));
    return CallBuiltin(DiscardSink(), b->name, args, {});
  }
  // Through Call, so an unbound method (map(str.upper, xs)) gets its
  // receiver from the arguments.
  if (auto* m = fn.dyn<BuiltinMethod>()) return m->Call(args, {});
  return Err("TypeError", "'" + std::string(TypeName(fn)) + "' object is not callable");
}

}  // namespace builtins
