// See nativetype.h.
#include "object/classes/nativetype.h"

#include <vector>

#include "object/functions/methodobj.h"
#include "object/functions/builtinmethod.h"
#include "object/namespaces/intern.h"

namespace object {

// release() gives up the owning reference without dropping it, which keeps the class alive for the
// process; callers get a plain pointer and own nothing.
Class* NewNativeType(std::string name, std::span<const TypeMethod> methods, std::span<const TypeProperty> properties) {
  Class* c = New<Class>(std::move(name), std::vector<Ref<Class>>{}).release();
  for (const TypeMethod& m : methods) {
    // kw is tested first, so fn counts only when kw is null. The empty Value leaves the method
    // without a bound receiver.
    Value fn = m.kw ? Value(New<BuiltinMethod>(Value(), m.kw, m.name)) : Value(New<BuiltinMethod>(Value(), m.fn, m.name));
    c->attrs.Set(Intern(m.name), std::move(fn));
  }
  for (const TypeProperty& p : properties) {
    auto prop = New<Property>();
    prop->getter = Value(New<BuiltinMethod>(Value(), p.getter, p.name));
    c->attrs.Set(Intern(p.name), Value(std::move(prop)));
  }
  return c;
}

}  // namespace object
