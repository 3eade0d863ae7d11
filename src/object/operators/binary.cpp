// The general protocol of Binary (the int64 and float fast paths are inline
// in binary.h).
//
// The order of the steps is the contract: the first that applies decides,
// and an operand's own error text ("can only concatenate ...") wins over
// later steps. Special methods are looked up on the class along its MRO
// (the root class contributes none) and called through the call hook with
// the owning instance first; NotImplemented declines.
#include "object/operators/binary.h"

#include <array>
#include <new>

#include "object/numbers/arith.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/str_concat.h"
#include "object/classes/class.h"
#include "object/numbers/complex.h"
#include "object/containers/dict.h"
#include "object/classes/descriptor.h"
#include "object/containers/dictview.h"
#include "object/classes/dunder.h"
#include "object/operators/equality.h"
#include "object/classes/genericalias.h"
#include "object/core/hooks.h"
#include "object/containers/indexconv.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/membership.h"
#include "object/text/memoryview.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

using token::Type;

}  // namespace

OperatorMethods OperatorMethodNames(int64_t op) {
  switch (static_cast<Type>(op)) {
    case Type::Plus: return {"__add__", "__radd__", "__iadd__"};
    case Type::Minus: return {"__sub__", "__rsub__", "__isub__"};
    case Type::Star: return {"__mul__", "__rmul__", "__imul__"};
    case Type::Slash: return {"__truediv__", "__rtruediv__", "__itruediv__"};
    case Type::DoubleSlash: return {"__floordiv__", "__rfloordiv__", "__ifloordiv__"};
    case Type::Percent: return {"__mod__", "__rmod__", "__imod__"};
    case Type::DoubleStar: return {"__pow__", "__rpow__", "__ipow__"};
    case Type::Less: return {"__lt__", "__gt__", nullptr};
    case Type::LessEq: return {"__le__", "__ge__", nullptr};
    case Type::Greater: return {"__gt__", "__lt__", nullptr};
    case Type::GreaterEq: return {"__ge__", "__le__", nullptr};
    case Type::Pipe: return {"__or__", "__ror__", "__ior__"};
    case Type::Amp: return {"__and__", "__rand__", "__iand__"};
    case Type::Caret: return {"__xor__", "__rxor__", "__ixor__"};
    case Type::LShift: return {"__lshift__", "__rlshift__", "__ilshift__"};
    case Type::RShift: return {"__rshift__", "__rrshift__", "__irshift__"};
    case Type::At: return {"__matmul__", "__rmatmul__", "__imatmul__"};
    default: return {nullptr, nullptr, nullptr};
  }
}

namespace {

// Interned names cached per operator kind.
struct InternedOp {
  Ref<Str> name, reflected;
};
const InternedOp& internedOp(int64_t op) {
  static const std::array<InternedOp, token::kLastKind + 1> table = [] {
    std::array<InternedOp, token::kLastKind + 1> t;
    for (int64_t k = 0; k <= token::kLastKind; ++k) {
      OperatorMethods n = OperatorMethodNames(k);
      if (n.name) t[k] = {Intern(n.name), Intern(n.reflected)};
    }
    return t;
  }();
  return table[op];
}

bool isOrdering(int64_t op) { return op >= static_cast<int64_t>(Type::Less) && op <= static_cast<int64_t>(Type::GreaterEq); }

// A special method along the MRO (SpecialLookup: a built-in base type's
// own method wins over the classes after it), the root class contributing
// nothing.
const Value* lookupNoRoot(Class* cls, const Str* name) {
  const Value* v = SpecialLookup(cls, name);
  if (v != nullptr && ObjectClass()->attrs.Holds(v)) return nullptr;
  return v;
}

Result<Value> callPair(const Value& fn, const Value& x, const Value& y) {
  Value f = fn;  // the class may drop the attribute while it runs
  Value args[2] = {x, y};
  // A native class's operator method runs here, as the interpreter's call
  // would run it.
  if (auto* bm = f.dyn<BuiltinMethod>(); bm && bm->Plain()) return bm->CallPlain(args);
  return hooks().call(f, args);
}

// b's class derives from a's (and is a different class).
bool derivesFrom(const Instance* b, const Instance* a) {
  return b->cls() != a->cls() && IsSubclass(b->cls(), a->cls());
}

Value payloadIfNotOverridden(const Value& v, const Str* name) {
  auto* inst = v.dyn<Instance>();
  if (!inst || inst->payload.IsNone()) return v;
  if (lookupNoRoot(inst->cls(), name)) return v;
  return inst->payload;
}

bool typeLike(const Value& v) {
  if (v.IsNone() || v.Is(Kind::UnionType) || v.Is(Kind::GenericAlias) || v.Is(Kind::Class)) return true;
  return hooks().is_builtin && hooks().is_builtin(v);
}

std::string_view bytesOf(const Value& v, bool& ok) {
  ok = true;
  if (auto* b = v.dyn<Bytes>()) return b->data();
  if (auto* b = v.dyn<ByteArray>()) return b->data;
  if (auto* m = v.dyn<MemoryView>()) return m->data();
  ok = false;
  return {};
}

Value orderResult(int64_t op, int c) {
  switch (static_cast<Type>(op)) {
    case Type::Less: return Value::Bool(c < 0);
    case Type::LessEq: return Value::Bool(c <= 0);
    case Type::Greater: return Value::Bool(c > 0);
    default: return Value::Bool(c >= 0);
  }
}

std::optional<int64_t> countOf(const Value& v) {
  auto r = repeatCount(v);
  if (r.is_error() || !r.value().ok) return std::nullopt;
  return r.value().n;
}

Error concatError(std::string_view kind, const Value& b) {
  return Err("TypeError", "can only concatenate " + std::string(kind) + " (not \"" +
                              std::string(TypeName(b)) + "\") to " + std::string(kind));
}

Result<Value> setRoad(int64_t op, Set& left, const Value& a, const Value& b) {
  Ref<Set> right = AsSetLike(b);
  if (!right) return binOpError(op, a, b);
  return SetBinary(op, left, *right);
}

Result<Value> dictMerge(Dict& a, Dict& b) {
  Ref<Dict> out = a.Copy();
  int64_t n = b.size();
  for (int64_t i = 0; i < n; ++i) {
    if (b.size() != n) return Err("RuntimeError", "dictionary changed size during iteration");
    Value k = b.KeyAt(i), v = b.ValueAt(i);
    TRY(out->Set(std::move(k), std::move(v)));
  }
  return Value(std::move(out));
}

// Whether an instance's `!=` falls to the __ne__ of the built-in value type
// its class derives from (a module subclass has the root class's instead).
bool inheritsValueNe(const Instance& inst) {
  return !inst.payload.IsNone() && IsSubclassableBuiltin(InheritedBuiltinBase(inst.cls()));
}

// One side of the equality road: x's __eq__/__ne__ on (x, y). nullopt
// when x is no instance, has no method, or the method declined.
Result<std::optional<Value>> equalityAttempt(int64_t op, const Value& x, const Value& y, const Value& a,
                                             const Value& b) {
  auto* inst = x.dyn<Instance>();
  if (!inst || !hooks().call) return std::optional<Value>();
  static const Ref<Str> eq = Intern("__eq__"), ne = Intern("__ne__");
  bool is_ne = op == static_cast<int64_t>(Type::NotEq);
  auto unsupported = [&] {
    return Err("TypeError", "'" + std::string(token::Name(op)) + "' not supported between instances of '" +
                                std::string(TypeName(a)) + "' and '" + std::string(TypeName(b)) + "'");
  };
  const Value* fn = lookupNoRoot(inst->cls(), is_ne ? ne.get() : eq.get());
  bool negate = false;
  if (!fn && is_ne && inheritsValueNe(*inst)) {
    // The built-in type's own __ne__ compares the values, whatever __eq__
    // the class defines (`S(str)` with an always-true __eq__ still has
    // S("a") != "b").
    Value other = y;
    if (auto* yi = y.dyn<Instance>(); yi && !yi->payload.IsNone()) other = yi->payload;
    if (!EqComparableKinds(inst->payload, other)) return std::optional<Value>();
    return std::optional<Value>(Value::Bool(!TRY(EqualErr(inst->payload, other))));
  }
  if (!fn && is_ne) {
    fn = lookupNoRoot(inst->cls(), eq.get());
    negate = true;
  }
  if (!fn) return std::optional<Value>();
  if (fn->IsNone()) return unsupported();
  Value r = TRY(callPair(*fn, x, y));
  if (r.IsNotImplemented()) return std::optional<Value>();
  if (negate) return std::optional<Value>(Value::Bool(!Truthy(r)));
  return std::optional<Value>(std::move(r));
}

Result<Value> equalityRoad(int64_t op, const Value& a, const Value& b) {
  bool is_ne = op == static_cast<int64_t>(Type::NotEq);
  auto* ia = a.dyn<Instance>();
  auto* ib = b.dyn<Instance>();
  if (!ia && !ib) {
    bool eq = TRY(EqualErr(a, b));
    return Value::Bool(eq != is_ne);
  }
  bool swap = ia && ib && derivesFrom(ib, ia);
  const Value& first = swap ? b : a;
  const Value& second = swap ? a : b;
  if (auto r = TRY(equalityAttempt(op, first, second, a, b))) return std::move(*r);
  if (auto r = TRY(equalityAttempt(op, second, first, a, b))) return std::move(*r);
  Value pa = ia && !ia->payload.IsNone() ? ia->payload : a;
  Value pb = ib && !ib->payload.IsNone() ? ib->payload : b;
  if (pa.Is(Kind::Instance) || pb.Is(Kind::Instance)) return Value::Bool(Identity(pa, pb) != is_ne);
  auto eq = EqualErr(pa, pb);
  return Value::Bool((eq.ok() && eq.value()) != is_ne);
}

Value listConcat(const List& l, const List& r) {
  std::vector<Value> out;
  out.reserve(l.items.size() + r.items.size());
  out.insert(out.end(), l.items.begin(), l.items.end());
  out.insert(out.end(), r.items.begin(), r.items.end());
  return Value(NewList(std::move(out)));
}

// Steps 9 to 22: the operands are built-in values (or instances that
// define none of the methods).
Result<Value> builtinRoad(int64_t op, const Value& a, const Value& b) {
  const auto t = static_cast<Type>(op);
  if (auto* s = a.dyn<Str>()) {
    if (t == Type::Plus) {
      auto* r = b.dyn<Str>();
      if (!r) return concatError("str", b);
      return Value(ConcatStr(*s, *r));
    }
    if (t == Type::Star) {
      if (auto n = countOf(b)) return Value(NewStr(TRY(repeatText(s->view(), *n))));
    }
    if (t == Type::Percent) {
      if (auto plain = PercentPlain(*s, b)) return std::move(*plain);
      if (hooks().percent_format) return Value(NewStr(TRY(hooks().percent_format(s->view(), b))));
    }
    if (isOrdering(op)) {
      if (auto* r = b.dyn<Str>()) return orderResult(op, s->view().compare(r->view()));
    }
  }
  if (t == Type::Star) {
    if (auto* s = b.dyn<Str>()) {
      if (auto n = countOf(a)) return Value(NewStr(TRY(repeatText(s->view(), *n))));
    }
  }
  if (auto* by = a.dyn<Bytes>()) {
    if (t == Type::Plus) {
      auto* r = b.dyn<Bytes>();
      if (!r) return Err("TypeError", "can't concat " + std::string(TypeName(b)) + " to bytes");
      return Value(NewBytes(by->data() + r->data()));
    }
    if (t == Type::Star) {
      if (auto n = countOf(b)) return Value(NewBytes(TRY(repeatText(by->data(), *n))));
    }
    if (t == Type::Percent && hooks().percent_format_bytes)
      return Value(NewBytes(TRY(hooks().percent_format_bytes(by->data(), b))));
    if (isOrdering(op)) {
      if (auto* r = b.dyn<Bytes>()) return orderResult(op, std::string_view(by->data()).compare(r->data()));
    }
  }
  if (auto* ba = a.dyn<ByteArray>()) {
    bool ok;
    std::string_view rb = bytesOf(b, ok);
    if (t == Type::Plus) {
      if (!ok) return Err("TypeError", "can't concat " + std::string(TypeName(b)) + " to bytearray");
      std::string out;
      out.reserve(ba->data.size() + rb.size());
      out.append(ba->data).append(rb);
      return Value(New<ByteArray>(std::move(out)));
    }
    if (t == Type::Star) {
      if (auto n = countOf(b)) return Value(New<ByteArray>(TRY(repeatText(ba->data, *n))));
    }
    if (isOrdering(op) && ok) return orderResult(op, std::string_view(ba->data).compare(rb));
  }
  if (t == Type::Star) {
    if (auto* by = b.dyn<Bytes>()) {
      if (auto n = countOf(a)) return Value(NewBytes(TRY(repeatText(by->data(), *n))));
    }
  }
  if (auto* l = a.dyn<List>()) {
    if (t == Type::Plus) {
      auto* r = b.dyn<List>();
      if (!r) return concatError("list", b);
      return listConcat(*l, *r);
    }
    if (t == Type::Star) {
      if (auto n = countOf(b)) return Value(NewList(TRY(repeatSeq(l->items, *n))));
    }
  }
  if (auto* tp = a.dyn<Tuple>()) {
    if (t == Type::Plus) {
      auto* r = b.dyn<Tuple>();
      if (!r) return concatError("tuple", b);
      // A plain tuple joined to an empty one is itself, as in CPython
      // (`rngs = (); rngs += (span,)` makes nothing); else straight into
      // the new tuple's block, no vector.
      if (tp->size() == 0 && r->named() == nullptr) return b;
      if (r->size() == 0 && tp->named() == nullptr) return a;
      return Value(Tuple::Concat(*tp, *r));
    }
    if (t == Type::Star) {
      if (auto n = countOf(b)) return Value(NewTuple(TRY(repeatSeq(tp->items(), *n))));
    }
  }
  if (t == Type::Star && (b.Is(Kind::List) || b.Is(Kind::Tuple))) {
    if (auto n = countOf(a)) {
      if (auto* l = b.dyn<List>()) return Value(NewList(TRY(repeatSeq(l->items, *n))));
      return Value(NewTuple(TRY(repeatSeq(b.as<Tuple>()->items(), *n))));
    }
  }
  if (auto* d = a.dyn<Dict>(); d && t == Type::Pipe) {
    auto* r = b.dyn<Dict>();
    if (!r) return Err("TypeError", "unsupported operand type(s) for |: 'dict' and '" + std::string(TypeName(b)) + "'");
    return dictMerge(*d, *r);
  }
  if (t == Type::Pipe && typeLike(a) && typeLike(b)) return Value(MakeUnion(a, b));
  if (isOrdering(op)) {
    if (a.Is(Kind::List) && b.Is(Kind::List)) return compareSeq(op, a.as<List>()->items, b.as<List>()->items);
    if (a.Is(Kind::Tuple) && b.Is(Kind::Tuple))
      return compareSeq(op, a.as<Tuple>()->items(), b.as<Tuple>()->items());
  }
  if (a.Is(Kind::Complex) || b.Is(Kind::Complex)) {
    ComplexParts x, y;
    if (AsComplex(a, x) && AsComplex(b, y)) return complexBin(op, x.re, x.im, y.re, y.im);
  }
  bool an = a.IsInt() || a.IsFloat() || a.IsBool();
  bool bn = b.IsInt() || b.IsFloat() || b.IsBool();
  if (an && bn) return numBin(op, a, b);
  return binOpError(op, a, b);
}

}  // namespace


Error binOpError(int64_t op, const Value& a, const Value& b) {
  std::string sym(token::Name(op));
  if (isOrdering(op))
    return Err("TypeError", "'" + sym + "' not supported between instances of '" + std::string(TypeName(a)) +
                                "' and '" + std::string(TypeName(b)) + "'");
  return Err("TypeError", "unsupported operand type(s) for " + sym + ": '" + std::string(TypeName(a)) + "' and '" +
                              std::string(TypeName(b)) + "'");
}

Result<Value> BinarySlow(int64_t op, const Value& a, const Value& b) {
  const auto t = static_cast<Type>(op);
  if (t == Type::Eq || t == Type::NotEq) return equalityRoad(op, a, b);
  if (t == Type::In) return Value::Bool(TRY(Contains(b, a)));
  if (t == Type::Is) return Value::Bool(Identity(a, b));
  // Two tuples (heap entries, coordinates) meet no earlier step than the
  // ordering of their items, two lists none before their concatenation.
  if (isOrdering(op) && a.Is(Kind::Tuple) && b.Is(Kind::Tuple))
    return compareSeq(op, a.as<Tuple>()->items(), b.as<Tuple>()->items());
  if (t == Type::Plus && a.Is(Kind::List) && b.Is(Kind::List)) return listConcat(*a.as<List>(), *b.as<List>());
  // Two inline numbers reach the numeric kernels whatever the operator:
  // no later step can apply to them before that.
  if (!a.IsHeap() && !b.IsHeap() && (a.IsSmallInt() || a.IsFloat() || a.IsBool()) &&
      (b.IsSmallInt() || b.IsFloat() || b.IsBool()))
    return numBin(op, a, b);
  if (auto* s = a.dyn<Set>()) return setRoad(op, *s, a, b);
  if (auto* view = a.dyn<DictView>(); view && view->set_like()) {
    Ref<Set> left = TRY(view->AsSet());
    // keys() and items() combine with any iterable (`d.keys() - names`);
    // only the comparisons need a set on the right.
    const auto t = static_cast<Type>(op);
    if (!AsSetLike(b) && (t == Type::Minus || t == Type::Amp || t == Type::Pipe || t == Type::Caret)) {
      auto right = SetFromIter(b);
      if (right.is_error()) return binOpError(op, a, b);
      return SetBinary(op, *left, *right.value());
    }
    return setRoad(op, *left, a, b);
  }

  const InternedOp* names = op >= 0 && op <= token::kLastKind ? &internedOp(op) : nullptr;
  bool has_names = names && names->name;
  auto* ia = a.dyn<Instance>();
  auto* ib = b.dyn<Instance>();
  if (has_names && hooks().call && (ia || ib)) {
    bool right_tried = false;
    if (ia && ib && derivesFrom(ib, ia)) {
      const Value* rfn = lookupNoRoot(ib->cls(), names->reflected.get());
      if (rfn) {
        const Value* lsame = lookupNoRoot(ia->cls(), names->reflected.get());
        if (!lsame || !lsame->Identical(*rfn)) {
          right_tried = true;
          Value r = TRY(callPair(*rfn, b, a));
          if (!r.IsNotImplemented()) return r;
        }
      }
    }
    if (ia) {
      if (const Value* fn = lookupNoRoot(ia->cls(), names->name.get())) {
        Value r = TRY(callPair(*fn, a, b));
        if (!r.IsNotImplemented()) return r;
      }
    }
    if (ib && !right_tried) {
      if (const Value* fn = lookupNoRoot(ib->cls(), names->reflected.get())) {
        Value r = TRY(callPair(*fn, b, a));
        if (!r.IsNotImplemented()) return r;
      }
    }
  }
  if (has_names && (ia || ib)) {
    // The right operand would answer through its reflected method: only
    // an override of that one keeps its payload out (float * F where F
    // overrides __mul__ alone still multiplies the floats).
    Value pa = payloadIfNotOverridden(a, names->name.get());
    Value pb = payloadIfNotOverridden(b, names->reflected ? names->reflected.get() : names->name.get());
    if (auto* s = pa.dyn<Set>()) return setRoad(op, *s, pa, pb);
    return builtinRoad(op, pa, pb);
  }
  return builtinRoad(op, a, b);
}

}  // namespace object
