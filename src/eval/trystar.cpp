// except* at run time. The parser lowers the statement into a plain try
// whose handler splits the caught exception clause by clause with
// __eg_split__ and ends with __eg_reraise__; both are thin wrappers of the
// core's group helpers, offered as native functions without a receiver.
#include "eval/trystar.h"

#include "object/functions/builtinmethod.h"
#include "object/exceptions/excgroup.h"
#include "object/containers/tuple.h"

namespace eval {

using namespace object;

namespace {

Result<Value> egSplitBuiltin(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "__eg_split__() takes 2 arguments");
  auto [match, rest] = TRY(EGSplitOne(args[0], args[1]));
  return Value(NewTuple({std::move(match), std::move(rest)}));
}

Result<Value> egReraiseBuiltin(const Value&, Args args) {
  if (args.size() != 3) return Err("TypeError", "__eg_reraise__() takes 3 arguments");
  if (auto err = EGReraise(args[0], args[1], args[2])) return std::move(*err);
  return Value();
}

}  // namespace

std::optional<Value> TryStarBuiltin(std::string_view name) {
  static const Value split(New<BuiltinMethod>(Value(), egSplitBuiltin, "__eg_split__"));
  static const Value reraise(New<BuiltinMethod>(Value(), egReraiseBuiltin, "__eg_reraise__"));
  if (name == "__eg_split__") return split;
  if (name == "__eg_reraise__") return reraise;
  return std::nullopt;
}

}  // namespace eval
