// The copy module: the object core's shallow and deep copies (object/operators/copy.h)
// behind the two members; each deepcopy call has a memo of its own.
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/operators/copy.h"

namespace builtins {

using namespace object;

namespace copymod {
namespace {

Result<Value> copyFn(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "copy() takes exactly one argument");
  return ShallowCopy(args[0]);
}

// A memo the caller passes is accepted and left alone.
Result<Value> deepcopyFn(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "deepcopy() takes at least one argument");
  CopyMemo memo;
  return DeepCopy(args[0], memo);
}

}  // namespace
}  // namespace copymod

Ref<Module> CopyModule() {
  using namespace copymod;
  return ModuleBuilder("copy").fn("copy", copyFn).fn("deepcopy", deepcopyFn).build();
}

}  // namespace builtins
