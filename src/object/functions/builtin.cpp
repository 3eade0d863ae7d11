#include "object/functions/builtin.h"

#include <algorithm>
#include <unordered_map>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/namespaces/env.h"

namespace object {

std::string_view Builtin::BuiltinBaseName() const {
  if (name == "module" || IsSubclassableBuiltin(name)) return name;
  return {};
}

bool IsBuiltinTypeName(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "int",        "map",       "set",       "str",       "zip",       "bool",      "dict",
      "list",       "type",      "bytes",     "float",     "range",     "slice",     "tuple",
      "filter",     "method",    "module",    "object",    "complex",   "NoneType",  "function",
      "iterator",   "reversed",  "bytearray", "coroutine", "enumerate", "frozenset", "generator",
      "memoryview", "builtin_function_or_method", "types.GenericAlias"};
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

Value BuiltinValue(std::string_view name) {
  // Records live for the process; the table's reference is never dropped.
  static auto* table = new std::unordered_map<std::string, Builtin*, NameHash, NameEq>();
  auto it = table->find(name);
  if (it == table->end()) {
    auto* b = new Builtin(std::string(name));
    b->Retain();
    it = table->emplace(b->name, b).first;
  }
  return Value(static_cast<Obj*>(it->second));
}

namespace {
bool oneTypeKind(const Value& v) {
  if (!v.IsHeap()) return true;
  switch (v.obj()->kind()) {
    case Kind::Str: case Kind::List: case Kind::Tuple: case Kind::Dict: case Kind::BigInt: case Kind::Bytes:
      return true;
    default:
      return false;
  }
}
}  // namespace

namespace {
// The record last handed out per tag and heap kind, checked by name: a
// kind whose records name different types (set, frozenset) takes the
// table on a change.
Builtin* lastRecord[size_t(Value::Tag::Heap) + 256] = {};

size_t recordIndex(const Value& v) {
  return v.IsHeap() ? size_t(Value::Tag::Heap) + size_t(v.obj()->kind()) : size_t(v.tag());
}

[[gnu::noinline]] Obj* kindRecordByName(const Value& v) {
  Builtin*& b = lastRecord[recordIndex(v)];
  std::string_view name = TypeName(v);
  if (b == nullptr || b->name != name) b = static_cast<Builtin*>(BuiltinValue(name).obj());
  return b;
}
}  // namespace

Obj* KindTypeRecord(const Value& v) {
  // A tag, or a kind whose records all name one type, answers with the
  // record found last and no test of the name (`x.__class__` and
  // `type(x)` on the common kinds, many times a formula); the rest is
  // outlined, so this read saves no registers.
  Builtin* b = lastRecord[recordIndex(v)];
  if (b != nullptr && oneTypeKind(v)) return b;
  return kindRecordByName(v);
}

Value TypeObject(const Value& v) {
  if (auto* inst = v.dyn<Instance>()) return Value(Ref<Class>(inst->cls()));
  if (auto* c = v.dyn<Class>()) return c->meta.Is(Kind::Class) ? c->meta : BuiltinValue("type");
  if (auto* b = v.dyn<Builtin>()) return BuiltinValue(IsBuiltinTypeName(b->name) ? "type" : "builtin_function_or_method");
  return Value(KindTypeRecord(v));
}

std::optional<Value> BuiltinConstant(std::string_view name) {
  if (name == "NotImplemented") return Value::NotImplemented();
  if (name == "Ellipsis") return Value::Ellipsis();
  if (name == "__debug__") return Value::Bool(true);
  return std::nullopt;
}

}  // namespace object
