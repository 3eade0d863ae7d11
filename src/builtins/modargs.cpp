// The path-like text reading of the native modules' arguments.
#include "builtins/modargs.h"

#include "builtins/common.h"
#include "object/str.h"

namespace builtins {

using namespace object;

// Reads an argument as text, from a str directly or else through __fspath__; a missing argument, a
// failed call or a non-str result gives nullopt, so the caller sees no error.
std::optional<std::string> argStr(Args args, size_t i) {
  if (i >= args.size()) return std::nullopt;
  const Value& v = args[i];
  if (auto* s = v.dyn<Str>()) return s->value();
  const Value* fspath = dunder(v, "__fspath__");
  if (!fspath) return std::nullopt;
  auto r = callDunder(*fspath, v);
  if (!r.ok()) return std::nullopt;
  if (auto* s = r.value().dyn<Str>()) return s->value();
  return std::nullopt;
}

}  // namespace builtins
