// `del NAME` outside a function's own slots: the name is removed only from
// the namespace that owns it (the cell Env, the declared globals, the
// enclosing function of a nonlocal, or the module or class body itself),
// never from an outer namespace that merely makes it visible.
#include "eval/interp.h"
#include "object/exceptions/exc.h"

namespace eval {

using namespace object;

Status Interp::deleteName(int32_t r, std::string_view id, Frame& f) {
  auto eraseIn = [&](Env* e) { return e != nullptr && e->Erase(id); };
  // Cells stay in place, emptied, so closures sharing them see the deletion.
  auto emptyIn = [&](Env* e) {
    if (e == nullptr) return false;
    Value* place = e->Find(id);
    if (place == nullptr || place->IsUnbound()) return false;
    *place = Value::Unbound();
    return true;
  };
  if (r == scope::kCell) {
    if (emptyIn(f.env)) return Ok();
    return Err("UnboundLocalError", "cannot access local variable '" + std::string(id) + "' where it is not associated with a value");
  }
  if (r == scope::kFree && f.code) {
    // nonlocal: the nearest enclosing function namespace binding it.
    for (Env* e = f.closure; e && e->parent; e = e->parent.get())
      if (e->Find(id) != nullptr) {
        if (emptyIn(e)) return Ok();
        break;
      }
    return Err("NameError", "cannot access free variable '" + std::string(id) + "' where it is not associated with a value in enclosing scope");
  }
  bool done = false;
  if (r == scope::kGlobal) done = eraseIn(globalsOf(f));
  else if (f.env) done = f.env->DeclOf(id) == Env::kGlobal ? eraseIn(f.env->GlobalScope()) : eraseIn(f.env);
  if (!done) return Err("NameError", "name '" + std::string(id) + "' is not defined");
  return Ok();
}

}  // namespace eval
