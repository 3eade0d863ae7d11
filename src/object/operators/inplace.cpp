// In-place operators. The fixed set of built-in in-place cases lives here;
// everything else is the binary operation's.
#include "object/operators/inplace.h"

#include <string>
#include <vector>

#include "object/numbers/arith.h"
#include "object/operators/binary.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/str.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/operators/equality.h"
#include "object/core/hooks.h"
#include "object/containers/indexconv.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/set.h"
#include "object/classes/subclass.h"
#include "object/containers/subscript.h"
#include "token/token.h"
#include "object/classes/attr.h"

namespace object {

namespace {

using token::Type;

const char* inplaceName(int64_t op) { return OperatorMethodNames(op).inplace; }

// The repeat count of `*=`, or nullopt when right gives none.
Result<std::optional<int64_t>> inplaceCount(const Value& right) {
  IndexValue ix = TRY(repeatCount(right));
  if (!ix.ok) return std::optional<int64_t>();
  return std::optional<int64_t>(ix.n);
}

bool inplaceBytes(const Value& v, std::string_view& out) {
  if (auto* b = v.dyn<Bytes>()) out = b->data();
  else if (auto* b = v.dyn<ByteArray>()) out = b->data;
  else if (auto* m = v.dyn<MemoryView>()) out = m->data();
  else return false;
  return true;
}

[[maybe_unused]] bool looksCallable(const Value& v) {
  if (!v.IsHeap()) return false;
  switch (v.obj()->kind()) {
    case Kind::Function:
    case Kind::BoundMethod:
    case Kind::BuiltinMethod:
    case Kind::Builtin:
    case Kind::Class: return true;
    case Kind::Instance: return ClassLookup(v.as<Instance>()->cls(), "__call__") != nullptr;
    default: return false;
  }
}

// The built-in in-place cases; nullopt when none applies.
Result<std::optional<Value>> builtinInplace(int64_t op, const Value& left, const Value& right) {
  const auto t = static_cast<Type>(op);
  using R = std::optional<Value>;
  if (auto* d = left.dyn<Dict>(); d && t == Type::Pipe) {
    if (auto* r = right.dyn<Dict>()) {
      int64_t n = r->size();
      for (int64_t i = 0; i < n && i < r->size(); ++i) {
        Value k = r->KeyAt(i), v = r->ValueAt(i);
        TRY(d->Set(std::move(k), std::move(v)));
      }
      return R(left);
    }
    if (TRY(dictUpdateFromMapping(*d, right))) return R(left);
    return R();
  }
  if (auto* l = left.dyn<List>()) {
    if (t == Type::Plus) {
      auto got = IterValues(right);
      if (got.is_error()) {
        // A value that cannot be iterated at all is reported as such; an
        // error raised while iterating passes through.
        if (!Stepper::Open(right).ok())
          return Err("TypeError", "'" + std::string(TypeName(right)) + "' object is not iterable");
        return got.take_error();
      }
      std::vector<Value>& more = got.value();
      l->items.insert(l->items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
      return R(left);
    }
    if (t == Type::Star) {
      std::optional<int64_t> n = TRY(inplaceCount(right));
      if (!n) return R();
      std::vector<Value> out = TRY(repeatSeq(l->items, *n));
      l->items.swap(out);
      return R(left);
    }
    return R();
  }
  if (auto* ba = left.dyn<ByteArray>()) {
    if (t == Type::Plus) {
      std::string_view more;
      if (!inplaceBytes(right, more)) return R();
      std::string add(more);  // `ba += ba` reads the bytes before they grow
      ba->data.append(add);
      return R(left);
    }
    if (t == Type::Star) {
      std::optional<int64_t> n = TRY(inplaceCount(right));
      if (!n) return R();
      std::string out = TRY(repeatText(ba->data, *n));
      ba->data.swap(out);
      return R(left);
    }
    return R();
  }
  if (auto* s = left.dyn<Set>(); s && !s->frozen()) {
    if (t != Type::Minus && t != Type::Pipe && t != Type::Amp && t != Type::Caret) return R();
    Ref<Set> other = AsSetLike(right);
    if (!other) return R();
    if (InplaceSetAlgebra(op, *s, *other)) return R(left);
    Value result = TRY(SetBinary(op, *s, *other));
    s->ReplaceWith(*result.as<Set>());
    return R(left);
  }
  return R();
}

}  // namespace

Result<Value> InplaceBinary(int64_t op, const Value& left, const Value& right) {
  // Inline values (numbers, None, bools) are neither changed in place nor
  // instances: the counters of loops take this road.
  if (!left.IsHeap()) return Binary(op, left, right);
  // `s += t` on the only reference of a text grows it in a block with
  // room (str.h): a loop that builds a text piece by piece stays linear.
  if (auto* s = left.dyn<Str>(); s && static_cast<Type>(op) == Type::Plus && s->CanAppendInPlace()) {
    if (auto* more = right.dyn<Str>()) return Value(s->AppendInPlace(*more));
  }
  const char* name = inplaceName(op);
  if (!name) return Binary(op, left, right);
  if (auto* inst = left.dyn<Instance>(); inst && hooks().call) {
    if (const Value* fn = SpecialLookup(inst->cls(), Intern(name).get())) {
      Value f = *fn;
      Value args[2] = {left, right};
      Value r = TRY(hooks().call(f, args));
      if (!r.IsNotImplemented()) return r;
    } else if (!inst->payload.IsNone()) {
      // A list, set, dict or bytearray subclass changes its payload in
      // place and stays itself (`b += [2]` keeps b a Box).
      if (TRY(builtinInplace(op, inst->payload, right))) return left;
    }
  }
  if (auto r = TRY(builtinInplace(op, left, right))) return std::move(*r);
  return Binary(op, left, right);
}

Result<bool> dictUpdateFromMapping(Dict& d, const Value& src) {
  if (!hooks().call) return false;
  static const Ref<Str> keysName = Intern("keys");
  auto got = GetAttrOpt(src, keysName.get());
  if (got.is_error() || !got.value()) return false;
  Value keys = std::move(*got.value());
  if (!looksCallable(keys)) return false;
  Value listed = TRY(hooks().call(keys, {}));
  std::vector<Value> names = TRY(IterValues(listed));
  for (const Value& k : names) TRY(d.Set(k, TRY(Index(src, k))));
  return true;
}

bool RawDictEqual(const Value& a, const Value& b) {
  auto asDict = [](const Value& v) -> Dict* {
    if (auto* d = v.dyn<Dict>()) return d;
    if (auto* inst = v.dyn<Instance>()) return inst->payload.dyn<Dict>();
    return nullptr;
  };
  Dict* x = asDict(a);
  Dict* y = asDict(b);
  if (!x || !y) return false;
  if (x->size() != y->size()) return false;
  for (int64_t i = 0; i < x->size(); ++i) {
    Value k = x->KeyAt(i), v = x->ValueAt(i);
    auto other = y->Get(k);
    if (other.is_error() || !other.value()) return false;
    auto eq = EqualErr(v, *other.value());
    if (eq.is_error() || !eq.value()) return false;
  }
  return true;
}

}  // namespace object
