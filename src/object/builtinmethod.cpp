/*
 * Prefers the keyword form; without one, a call with keyword arguments is a TypeError.
 */
#include "object/builtinmethod.h"

namespace object {

Result<Value> BuiltinMethod::Call(Args args, Kwargs kwargs) const {
  if (kwfn) return kwfn(recv, args, kwargs);
  if (!kwargs.empty()) {
    return Err("TypeError", name + "() takes no keyword arguments");
  }
  return fn(recv, args);
}

}  // namespace object
