// The full equality test, rule by rule; EqualErr settles int==int and
// str==str inline before it gets here.
#include "object/operators/equality.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "object/functions/builtin.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/numbers/complex.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/functions/methodobj.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/containers/slice.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/classes/subclass.h"

namespace object {

int64_t LeafPrefixEqual(std::span<const Value> a, std::span<const Value> b) {
  const size_t n = a.size();
  for (size_t i = 0; i < n; ++i) {
    const Value &x = a[i], &y = b[i];
    if (x.Identical(y)) continue;
    if (x.IsSmallInt() && y.IsSmallInt()) return -1;
    if (!x.Is(Kind::Str) || !y.Is(Kind::Str)) return static_cast<int64_t>(i);
    if (!StrEqual(x.as<Str>(), y.as<Str>())) return -1;
  }
  return static_cast<int64_t>(n);
}

Error NestingGuard::error(std::string_view what) {
  std::string msg = "maximum recursion depth exceeded";
  if (!what.empty()) msg.append(" ").append(what);
  return Err("RecursionError", msg);
}

namespace {

// The pairs of containers being compared right now. A comparison that meets
// a pair already on the stack answers "equal" for it: that is how two
// self-containing lists of one shape compare equal instead of looping.
std::vector<std::pair<const Obj*, const Obj*>>& ActivePairs() {
  static std::vector<std::pair<const Obj*, const Obj*>> pairs;
  return pairs;
}

class PairGuard {
 public:
  PairGuard(const Obj* a, const Obj* b) : a_(a), b_(b) {
    auto& pairs = ActivePairs();
    for (auto& p : pairs) {
      if (p.first == a && p.second == b) {
        seen_ = true;
        return;
      }
    }
    pairs.emplace_back(a, b);
  }
  ~PairGuard() {
    if (seen_) return;
    auto& pairs = ActivePairs();
    for (size_t i = pairs.size(); i-- > 0;) {
      if (pairs[i].first == a_ && pairs[i].second == b_) {
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  PairGuard(const PairGuard&) = delete;
  PairGuard& operator=(const PairGuard&) = delete;
  bool seen() const { return seen_; }

 private:
  const Obj* a_;
  const Obj* b_;
  bool seen_ = false;
};

bool IsRealNumber(const Value& v) {
  return v.IsSmallInt() || v.IsBool() || v.IsFloat() || v.Is(Kind::BigInt);
}

// A real number as a float64; ints beyond the float range read as infinities.
double RealAsDouble(const Value& v) {
  double d = 0;
  AsFloat(v, d);
  return d;
}

bool ComplexEqual(const Complex& a, const Value& b) {
  ComplexParts p;
  if (!AsComplex(b, p)) return false;
  return a.re == p.re && a.im == p.im;
}

Result<bool> NumbersEqual(const Value& a, const Value& b) {
  if (a.IsInt() && b.IsInt()) {
    if (a.IsSmallInt() && b.IsSmallInt()) return a.AsSmallInt() == b.AsSmallInt();
    // A BigInt never holds a value that fits int64.
    if (a.IsSmallInt() || b.IsSmallInt()) return false;
    return mpz_cmp(a.as<BigInt>()->mpz(), b.as<BigInt>()->mpz()) == 0;
  }
  return RealAsDouble(a) == RealAsDouble(b);
}

std::string_view BytesOf(const Value& v, bool* ok) {
  *ok = true;
  if (auto* b = v.dyn<Bytes>()) return b->data();
  if (auto* b = v.dyn<ByteArray>()) return b->data;
  if (auto* m = v.dyn<MemoryView>()) return m->data();
  *ok = false;
  return {};
}

// Calls the __eq__ of `self`'s class with (self, other): nullopt when the
// class has none or it declined with NotImplemented.
Result<std::optional<bool>> TryInstanceEq(Instance* self, const Value& self_v, const Value& other) {
  const Value* eq = LookupSpecial(self->cls(), SpecialName::kEq);
  if (!eq) return std::optional<bool>();
  Value fn = *eq;  // the class may drop it while it runs
  Value args[2] = {self_v, other};
  Value r = TRY(CallSpecial(fn, args));
  if (r.IsNotImplemented()) return std::optional<bool>();
  auto truth = TruthyErr(r);
  return std::optional<bool>(truth.ok() && truth.value());
}

// Two built-in type or function objects of one name are equal and identical.
bool SameBuiltin(const Value& a, const Value& b) {
  auto na = BuiltinNameOf(a);
  if (!na) return false;
  auto nb = BuiltinNameOf(b);
  return nb && *na == *nb;
}

Result<bool> SequencesEqual(const Obj* ao, const Obj* bo, std::span<const Value> a, std::span<const Value> b) {
  if (a.size() != b.size()) return false;
  const size_t n = a.size();
  // Leading items that settle without running code or nesting need no guards.
  const int64_t settled = LeafPrefixEqual(a, b);
  if (settled < 0) return false;
  const size_t first = static_cast<size_t>(settled);
  if (first == n) return true;
  PairGuard pair(ao, bo);
  if (pair.seen()) return true;
  NestingGuard nest;
  if (!nest.ok()) return nest.error("in comparison");
  for (size_t i = first; i < n; ++i) {
    if (i >= a.size() || i >= b.size()) return false;  // shrunk by an __eq__
    Value x = a[i], y = b[i];
    if (x.Identical(y)) continue;
    if (!TRY(EqualErr(x, y))) return false;
  }
  return true;
}

Result<bool> DictsEqual(Dict& a, const Value& bv) {
  auto* b = bv.dyn<Dict>();
  if (!b || b->size() != a.size()) return false;
  PairGuard pair(&a, b);
  if (pair.seen()) return true;
  NestingGuard nest;
  if (!nest.ok()) return nest.error("in comparison");
  const int64_t n = a.size();
  for (int64_t i = 0; i < n; ++i) {
    if (i >= a.size()) return false;
    DictEntry e = a.At(i);  // a copy: the comparisons below may change a
    auto found = b->GetHashed(e.key, e.hash);
    if (!found) return false;
    Value av = std::move(e.value);
    Value bval = std::move(*found);
    if (av.Identical(bval)) continue;
    if (!TRY(EqualErr(av, bval))) return false;
  }
  return true;
}

// Same length, and the same start and step where they matter.
bool RangesEqual(const Range& a, const Range& b) {
  const uint64_t n = a.Count();
  if (n != b.Count()) return false;
  return n == 0 || (a.start == b.start && (n == 1 || a.step == b.step));
}

// Every element of a found in b, sizes equal; lookup errors count as misses.
bool SameMembers(Set& a, Set& b) {
  if (a.size() != b.size()) return false;
  return SetSubset(a, b);
}

// Two keys views: each key of a looked up in b under the hash it was filed
// with, as the sets of both would compare, without building them.
bool SameKeys(Dict& a, Dict& b) {
  if (a.size() != b.size()) return false;
  if (&a == &b) return true;
  for (int64_t i = 0; i < a.size(); ++i) {
    // Copies: a key's __eq__ may change either dict.
    Value key = a.KeyAt(i);
    const int64_t hash = a.At(i).hash;
    if (!b.ContainsHashed(key, hash)) return false;
  }
  return true;
}

}  // namespace

Result<bool> EqualSlow(const Value& a0, const Value& b0) {
  Value a = PayloadIfNotOverridden(a0, SpecialName::kEq);
  Value b = PayloadIfNotOverridden(b0, SpecialName::kEq);

  if (a.Is(Kind::Class)) return (b.Is(Kind::Class) && a.obj() == b.obj()) || SameBuiltin(a, b);
  if (a.Is(Kind::Builtin)) return SameBuiltin(a, b);

  if (auto* ia = a.dyn<Instance>()) {
    if (auto r = TRY(TryInstanceEq(ia, a, b))) return *r;
    if (auto* ib = b.dyn<Instance>()) {
      if (auto r = TRY(TryInstanceEq(ib, b, a))) return *r;
    }
    return a.Identical(b);
  }
  if (auto* ib = b.dyn<Instance>()) {
    if (auto r = TRY(TryInstanceEq(ib, b, a))) return *r;
  }

  if (auto* ca = a.dyn<Complex>()) return ComplexEqual(*ca, b);
  if (auto* cb = b.dyn<Complex>()) return ComplexEqual(*cb, a);
  if (IsRealNumber(a) && IsRealNumber(b)) return NumbersEqual(a, b);

  if (!a.IsHeap()) {
    // None and the other singletons: equal only to themselves.
    return a.Identical(b);
  }
  switch (a.obj()->kind()) {
    case Kind::Str: {
      auto* sb = b.dyn<Str>();
      return sb && StrEqual(a.as<Str>(), sb);
    }
    case Kind::Bytes:
    case Kind::ByteArray:
    case Kind::MemoryView: {
      bool ok_a, ok_b;
      std::string_view x = BytesOf(a, &ok_a), y = BytesOf(b, &ok_b);
      return ok_b && x == y;
    }
    case Kind::List: {
      auto* lb = b.dyn<List>();
      if (!lb) return false;
      return SequencesEqual(a.obj(), lb, a.as<List>()->items, lb->items);
    }
    case Kind::Tuple: {
      auto* tb = b.dyn<Tuple>();
      if (!tb) return false;
      return SequencesEqual(a.obj(), tb, a.as<Tuple>()->items(), tb->items());
    }
    case Kind::Set: {
      Ref<Set> sb = AsSetLike(b);
      return sb && SameMembers(*a.as<Set>(), *sb);
    }
    case Kind::DictView: {
      auto* view = a.as<DictView>();
      if (!view->set_like()) return a.Identical(b);
      if (auto* vb = b.dyn<DictView>(); vb && vb->view_kind() == view->view_kind()) {
        if (view->view_kind() == ViewKind::Keys) return SameKeys(view->dict(), vb->dict());
        // Two items views hold the same pairs when their dicts are equal:
        // no set of pairs, which an unhashable value could not enter.
        return DictsEqual(view->dict(), Value(Ref<Dict>(&vb->dict())));
      }
      Ref<Set> sb = AsSetLike(b);
      if (!sb) return false;
      auto sa = view->AsSet();
      return sa.ok() && SameMembers(*sa.value(), *sb);
    }
    case Kind::Dict: return DictsEqual(*a.as<Dict>(), b);
    case Kind::Slice: {
      auto* sb = b.dyn<Slice>();
      if (!sb) return false;
      auto* sa = a.as<Slice>();
      // Errors of the part comparisons count as "unequal".
      for (auto [x, y] : {std::pair(&sa->start, &sb->start), std::pair(&sa->stop, &sb->stop),
                          std::pair(&sa->step, &sb->step)}) {
        auto eq = EqualErr(*x, *y);
        if (!eq.ok() || !eq.value()) return false;
      }
      return true;
    }
    case Kind::Range: {
      auto* rb = b.dyn<Range>();
      return rb && RangesEqual(*a.as<Range>(), *rb);
    }
    case Kind::BoundMethod: {
      // Each attribute read makes a new bound method: two are equal when
      // they bind the same receiver to equal functions.
      auto* mb = b.dyn<BoundMethod>();
      if (!mb) return false;
      auto* ma = a.as<BoundMethod>();
      if (!ma->self.Identical(mb->self)) return false;
      return EqualErr(ma->fn, mb->fn);
    }
    default: break;
  }
  return a.Identical(b);
}

bool Identity(const Value& a, const Value& b) {
  if (a.Identical(b)) return true;
  // Two built-in records (`v.__class__ is str`, many times a page): their
  // names decide, most often by their length or first letter.
  if (auto* x = a.dyn<Builtin>()) {
    if (auto* y = b.dyn<Builtin>()) {
      const std::string &p = x->name, &q = y->name;
      return p.size() == q.size() && (p.empty() || p[0] == q[0]) && p == q;
    }
  }
  return SameBuiltin(a, b);
}

}  // namespace object

// ---- calls into the class machinery and the evaluator ----

namespace object {

namespace {
const Str* SpecialStr(SpecialName name) {
  static const Str* names[] = {Intern("__eq__").release(), Intern("__hash__").release(),
                               Intern("__contains__").release()};
  return names[static_cast<int>(name)];
}
}  // namespace

const Value* LookupSpecial(Class* cls, SpecialName name) {
  if (!hooks().call) return nullptr;
  return SpecialLookup(cls, SpecialStr(name));
}

Result<Value> CallSpecial(const Value& fn, std::span<const Value> args) { return hooks().call(fn, args); }

Value PayloadIfNotOverridden(const Value& v, SpecialName name) {
  auto* inst = v.dyn<Instance>();
  if (!inst || inst->payload.IsNone()) return v;
  if (SpecialLookup(inst->cls(), SpecialStr(name))) return v;
  return inst->payload;
}

const std::string* BuiltinNameOf(const Value& v) {
  if (auto* b = v.dyn<Builtin>()) return &b->name;
  // The root class is what the name `object` stands for: one value to
  // scripts, whether reached by name or through __bases__ and __mro__.
  static const std::string object_name = "object";
  if (v.Is(Kind::Class) && v.as<Class>() == ObjectClass()) return &object_name;
  return nullptr;
}

}  // namespace object
