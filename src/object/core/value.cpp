/*
 * Turns kinds and values into names and raises the error for a broken internal check. Inline
 * values are named from their tag alone, while a heap value asks its own record through a virtual
 * call, which lets an instance answer with its class's name.
 */
#include "object/core/value.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "object/core/result.h"

namespace object {

const char* KindName(Kind k) {
  switch (k) {
#define X(name) \
  case Kind::name: return #name;
#include "object/core/kinds.def"
#undef X
  }
  return "?";
}

std::string_view TypeName(const Value& v) {
  switch (v.tag()) {
    case Value::Tag::None: return "NoneType";
    case Value::Tag::Bool: return "bool";
    case Value::Tag::Int: return "int";
    case Value::Tag::Float: return "float";
    case Value::Tag::Ellipsis: return "ellipsis";
    case Value::Tag::NotImplemented: return "NotImplementedType";
    case Value::Tag::Unbound: return "unbound";
    case Value::Tag::Heap: return v.obj()->TypeName();
  }
  // The error tag just above Heap has no case, so it ends here.
  return "?";
}

namespace internal {
void MustFailed(const char* expr, const char* file, int line) {
  // An internal fault: reported at the engine boundary as
  // "RuntimeError: internal interpreter error: ...".
  throw std::logic_error(std::string("MUST failed: ") + expr + " at " + file + ":" + std::to_string(line));
}
}  // namespace internal

}  // namespace object
