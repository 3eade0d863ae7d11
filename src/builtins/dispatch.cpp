// How each kind of call reaches a builtin's table entry, and Apply.
//
// The order differs per path on purpose: call syntax prefers the keyword
// form (so print(x, sep='') and print(x) run the same code), the call hook
// prefers the positional form, and Apply gives the callee a sink that
// drops its output, so list(map(print, xs)) prints nothing.
#include <string>

#include "builtins/builtins.h"
#include "object/builtin.h"
#include "object/builtinmethod.h"
#include "token/quote.h"

namespace builtins {

using namespace object;

namespace {

class Discard final : public OutputSink {
 public:
  void Write(std::string_view) override {}
};

Error notCallable(std::string_view type_name) {
  return Err("TypeError", "'" + std::string(type_name) + "' object is not callable");
}

}  // namespace

OutputSink& DiscardSink() {
  static Discard sink;
  return sink;
}

Result<Value> CallSyntax(OutputSink& out, std::string_view name, Args args, Kwargs kwargs) {
  if (KwFn k = FindKwFn(name)) return k(out, args, kwargs);
  if (!kwargs.empty()) return Err("TypeError", std::string(name) + "() takes no keyword arguments");
  if (Fn f = FindFn(name)) return f(out, args);
  return Err("TypeError", "cannot create '" + std::string(name) + "' instances");
}

Result<Value> CallFromHook(OutputSink& out, std::string_view name, Args args) {
  if (Fn f = FindFn(name)) return f(out, args);
  if (KwFn k = FindKwFn(name)) return k(out, args, {});
  return notCallable("builtin_function_or_method");
}

Result<Value> CallKwFromHook(OutputSink& out, std::string_view name, Args args, Kwargs kwargs) {
  if (KwFn k = FindKwFn(name)) return k(out, args, kwargs);
  if (Fn f = FindFn(name)) return f(out, args);
  return notCallable("builtin_function_or_method");
}

Result<Value> Apply(const Value& fn, Args args) {
  if (auto* b = fn.dyn<Builtin>()) {
    if (KwFn k = FindKwFn(b->name)) return k(DiscardSink(), args, {});
    if (Fn f = FindFn(b->name)) return f(DiscardSink(), args);
    return Err("TypeError", "unknown builtin " + token::Quote(b->name));
  }
  // Through Call, so an unbound method (map(str.upper, xs)) gets its
  // receiver from the arguments.
  if (auto* m = fn.dyn<BuiltinMethod>()) return m->Call(args, {});
  if (hooks().call) return hooks().call(fn, args);
  return notCallable(TypeName(fn));
}

}  // namespace builtins
