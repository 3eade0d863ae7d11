// type() with one argument, until the class machinery builtins replace it:
// an instance's class, `type` for a class, else the built-in type object
// named by the value's type.
#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/functions/builtin.h"
#include "object/classes/class.h"
#include "object/classes/instance.h"

namespace builtins {

using namespace object;

Result<Value> typeFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("type() takes 1 or 3 arguments");
  const Value& v = args[0];
  if (auto* i = v.dyn<Instance>()) return Value(Ref<Class>(i->cls()));
  if (v.Is(Kind::Class)) return Value(Ref<Class>(TypeClass()));
  return BuiltinValue(TypeName(v));
}

}  // namespace builtins
