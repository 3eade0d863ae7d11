// Attributes of built-in values: the native method registries by type name.
#include "object/builtinattr.h"

#include "object/builtinmethod.h"
#include "object/methodregistry.h"

namespace object {

Result<std::optional<Value>> BuiltinValueAttr(const Value& v, const Str* name) {
  std::string_view t = TypeName(v);
  if (NativeKwMethod kw = FindBuiltinKwMethod(t, name->view()))
    return std::optional<Value>(Value(New<BuiltinMethod>(v, kw, std::string(name->view()))));
  if (NativeMethod fn = FindBuiltinMethod(t, name->view()))
    return std::optional<Value>(Value(New<BuiltinMethod>(v, fn, std::string(name->view()))));
  return std::optional<Value>();
}

}  // namespace object
