// Zero-argument super() and the method context it reads.
//
// Class creation marks every function of a class namespace with its owner
// class (through the owner hook, following __wrapped__ chains of
// decorators). A call of an owned function with at least one positional
// argument pushes (owner, first argument) for the duration of the call;
// super() written without arguments takes the innermost entry, so a lambda
// or nested function called while a method runs sees that method's class
// and receiver.
#include "eval/interp.h"
#include "object/functions/function.h"
#include "object/functions/methodobj.h"

namespace eval {

using namespace object;

namespace {

// How many functions of a __wrapped__ chain get the owner.
constexpr int kOwnerChain = 8;

}  // namespace

void recordOwner(const Value& fn, Class* owner) {
  Value v = fn;
  for (int i = 0; i < kOwnerChain; i++) {
    auto* f = v.dyn<Function>();
    if (f == nullptr) return;
    f->owner = Value(Ref<Class>(owner));
    const Value* wrapped = f->GetAttrLocal("__wrapped__");
    if (wrapped == nullptr || wrapped->obj() == f) return;
    v = *wrapped;
  }
}

Result<Value> Interp::zeroArgSuper() {
  if (methods == nullptr) return Err("RuntimeError", "super(): no arguments");
  const MethodCtx& top = *methods;
  // The owner as it is now: a later class statement may have taken the
  // function over (it is the class the function was last placed in).
  auto* cls = top.fn->owner.dyn<Class>();
  if (cls == nullptr) return Err("RuntimeError", "super(): __class__ cell not found");
  // The first parameter as it stands now: `del self` leaves none.
  if (top.self->IsUnbound()) return Err("RuntimeError", "super(): arg[0] deleted");
  return Value(New<Super>(*top.self, Ref<Class>(cls)));
}

}  // namespace eval
