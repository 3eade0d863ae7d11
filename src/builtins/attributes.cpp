// Attribute builtins: getattr, hasattr, setattr and delattr, thin checks
// around the core's attribute protocol. Only a missing attribute (an
// AttributeError) is turned into a default or False; every other failure
// of a property or __getattr__ reaches the script.
#include <optional>
#include <string>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/classes/attr.h"
#include "object/namespaces/intern.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

Result<Ref<Str>> nameArg(const Value& v) {
  auto* s = v.dyn<Str>();
  if (s == nullptr) return typeError("attribute name must be string");
  return InternRuntime(s);
}

}  // namespace

Result<Value> getattrFn(OutputSink&, Args args) {
  if (args.size() < 2 || args.size() > 3) return typeError("getattr expected 2 or 3 arguments");
  Ref<Str> name = TRY(nameArg(args[1]));
  if (args.size() == 2) return GetAttr(args[0], name.get());
  // A miss builds no error text: getattr(x, "cache", None) is a common test.
  std::optional<Value> got = TRY(GetAttrOpt(args[0], name.get()));
  if (!got) return args[2];
  return std::move(*got);
}

Result<Value> hasattrFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("hasattr expected 2 arguments");
  Ref<Str> name = TRY(nameArg(args[1]));
  std::optional<Value> got = TRY(GetAttrOpt(args[0], name.get()));
  return Value::Bool(got.has_value());
}

Result<Value> setattrFn(OutputSink&, Args args) {
  if (args.size() != 3) return typeError("setattr expected 3 arguments");
  Ref<Str> name = TRY(nameArg(args[1]));
  TRY(SetAttr(args[0], name.get(), args[2]));
  return Value();
}

Result<Value> delattrFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("delattr expected 2 arguments");
  Ref<Str> name = TRY(nameArg(args[1]));
  TRY(DelAttr(args[0], name.get()));
  return Value();
}

}  // namespace builtins
