/*
 * Answers an attribute read on a built-in value by trying one source after another and returning
 * the first hit; nullopt from a source just passes the name on. Plain data attributes come first,
 * then the type object, special methods, registered methods, hooks and root methods. Reads on
 * built-in type objects can skip the whole chain through a small memo table, which a later read
 * consults before anything else.
 */
#include "object/classes/builtinattr.h"

#include "object/numbers/numdunder.h"

#include <string>

#include "object/functions/builtin.h"
#include "object/numbers/complex.h"
#include "object/classes/dunder.h"
#include "object/core/hooks.h"
#include "object/numbers/int.h"
#include "object/functions/builtinmethod.h"
#include "object/text/memoryview.h"
#include "object/functions/methodregistry.h"
#include "object/containers/range.h"
#include "object/classes/rootmethods.h"
#include "object/containers/slice.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// Stages 1 to 8: the data attributes of numbers, named tuples, memory
// views, ranges and slices.
std::optional<Value> dataAttr(const Value& v, std::string_view n) {
  if (v.IsSmallInt() || v.Is(Kind::BigInt)) {
    if (n == "real" || n == "numerator") return v;
    if (n == "imag") return MakeInt(0);
    if (n == "denominator") return MakeInt(1);
    return std::nullopt;
  }
  // A bool answers with ints, not itself: True.real is 1 and False.numerator is 0.
  if (v.IsBool()) {
    if (n == "real" || n == "numerator") return MakeInt(v.AsBool() ? 1 : 0);
    if (n == "imag") return MakeInt(0);
    if (n == "denominator") return MakeInt(1);
    return std::nullopt;
  }
  if (v.IsFloat()) {
    if (n == "real") return v;
    if (n == "imag") return Value::Float(0.0);
    return std::nullopt;
  }
  if (!v.IsHeap()) return std::nullopt;
  switch (v.obj()->kind()) {
    case Kind::Complex: {
      auto* c = v.as<Complex>();
      if (n == "real") return Value::Float(c->re);
      if (n == "imag") return Value::Float(c->im);
      return std::nullopt;
    }
    case Kind::Tuple:
      // Field decides by name, so a tuple without that field misses here and goes on to the later
      // stages.
      return v.as<Tuple>()->Field(n);
    case Kind::MemoryView: {
      auto* m = v.as<MemoryView>();
      const int64_t len = static_cast<int64_t>(m->data().size());
      // The view is treated as one-dimensional unsigned bytes: with 5 bytes of data, shape is
      // (5,), strides (1,) and nbytes 5.
      if (n == "ndim" || n == "itemsize") return MakeInt(1);
      if (n == "shape") return Value(NewTuple({MakeInt(len)}));
      if (n == "strides") return Value(NewTuple({MakeInt(1)}));
      if (n == "format") return Value(NewStr("B"));
      if (n == "nbytes") return MakeInt(len);
      if (n == "readonly") return Value::Bool(m->read_only());
      if (n == "contiguous" || n == "c_contiguous" || n == "f_contiguous") return Value::Bool(true);
      return std::nullopt;
    }
    case Kind::Range: {
      auto* r = v.as<Range>();
      if (n == "start") return MakeInt(r->start);
      if (n == "stop") return MakeInt(r->stop);
      if (n == "step") return MakeInt(r->step);
      return std::nullopt;
    }
    case Kind::Slice: {
      auto* s = v.as<Slice>();
      if (n == "start") return s->start;
      if (n == "stop") return s->stop;
      if (n == "step") return s->step;
      if (n == "indices") return Value(New<BuiltinMethod>(v, SliceIndicesMethod, "indices"));
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

bool isCallableKind(const Value& v) {
  if (!v.IsHeap()) return false;
  switch (v.obj()->kind()) {
    case Kind::Function: case Kind::Builtin: case Kind::BuiltinMethod: case Kind::BoundMethod:
    case Kind::Class: case Kind::StaticMethod: case Kind::ClassMethod:
      return true;
    default:
      return false;
  }
}

// Attributes of built-in type objects that are themselves builtin records
// (`object.__new__`, `dict.fromkeys`): process-wide and immortal, and the
// same for a (type, name) pair as long as no method table changes, so a
// read keeps the answer by the interned name's address.
struct TypeAttrMemo {
  const Obj* type = nullptr;
  const Str* name = nullptr;
  // Raw pointer that holds no reference, so only records that are never freed may be stored here.
  Obj* found = nullptr;
  // Value of BuiltinMethodsGeneration() at the time of storing; a different current value makes
  // the slot miss.
  uint64_t generation = 0;
};

// Picks the one slot a (type, name) pair may use. For addresses 0x1000 and 0x2008, h is 0x100 ^
// 0x401 = 0x501, folding gives 0x50B, and the low six bits select slot 11. Different pairs can
// share a slot, so the caller must compare both pointers before using it.
TypeAttrMemo& typeAttrMemo(const Obj* type, const Str* name) {
  static TypeAttrMemo table[64];
  uintptr_t h = (reinterpret_cast<uintptr_t>(type) >> 4) ^ (reinterpret_cast<uintptr_t>(name) >> 3);
  return table[(h ^ (h >> 7)) & 63];
}

}  // namespace

Result<std::optional<Value>> BuiltinValueAttr(const Value& v, const Str* name) {
  const std::string_view n = name->view();
  const bool builtin_object = v.Is(Kind::Builtin);
  // Slots match names by address, so only pinned names take part; any other name leaves memo null
  // and runs the full chain.
  TypeAttrMemo* memo = builtin_object && name->pinned() ? &typeAttrMemo(v.obj(), name) : nullptr;
  if (memo && memo->type == v.obj() && memo->name == name && memo->generation == BuiltinMethodsGeneration())
    return std::optional<Value>(Value(memo->found));
  if (auto a = dataAttr(v, n)) return a;
  const Hooks& h = hooks();
  if (n == "__class__" && h.type_object) return std::optional<Value>(h.type_object(v));
  const bool numeric = v.IsSmallInt() || v.IsBool() || v.IsFloat() || v.Is(Kind::BigInt) || v.Is(Kind::Complex);
  if (numeric)
    if (auto a = numericDunder(v, n)) return a;
  // Type objects are kept out: `str.__len__` must give the type's method, not one bound to the
  // type object as a value.
  if (n.size() > 4 && n.substr(0, 2) == "__" && !builtin_object)
    if (auto a = BuiltinDunder(v, n)) return a;
  if (auto a = BindRegistryMethod(v, name)) return a;
  if (builtin_object) {
    if (h.builtin_object_attr) {
      if (auto a = h.builtin_object_attr(v, n)) {
        // Only Builtin results are kept; anything else is looked up again on each read. Storing
        // overwrites whichever pair held the slot.
        if (memo && a->Is(Kind::Builtin)) *memo = {v.obj(), name, a->obj(), BuiltinMethodsGeneration()};
        return a;
      }
    } else if (auto a = UnboundMethod(v.as<Builtin>()->name, n)) {
      return a;
    }
  }
  if (h.builtin_attr)
    if (auto a = h.builtin_attr(TypeName(v), n)) return a;
  if (n == "__call__" && isCallableKind(v)) return std::optional<Value>(v);
  if (!builtin_object)
    if (auto a = ValueRootMethodOf(v, name)) return a;
  return std::optional<Value>();
}

}  // namespace object
