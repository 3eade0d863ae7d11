/*
 * Decides whether a value counts as true, and reads plain numbers out of values for native code.
 * TruthyErr switches on the value's tag, then on the heap object's kind, and hands instances to
 * InstanceTruth, which can run user code and can come back to TruthyErr with the instance's
 * payload. The special methods InstanceTruth needs are cached on the class and looked up again
 * when the attribute epoch has moved. AsFloat, AsInt and AsComplex stay off that path: they answer
 * false for a value they cannot read and then leave the output untouched.
 */
#include "object/classes/subclass.h"
#include "object/operators/truth.h"

#include <cmath>
#include <limits>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/numbers/complex.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace truth_detail {

const Str* DunderBool() {
  static const Ref<Str> name = Intern("__bool__");
  return name.get();
}
const Str* DunderLen() {
  static const Ref<Str> name = Intern("__len__");
  return name.get();
}

// The class's truth look-ups, made again only when a class namespace gained
// or lost a key since; a rebinding writes the found places in place.
const Class::TruthLookups& truthLookups(Class* cls) {
  // The epoch is one counter for all namespaces, not one per class, so a key added to an unrelated
  // class also forces a fresh look-up here. A null result is cached too, which spares classes
  // without __bool__ or __len__ a repeated search.
  Class::TruthLookups& t = cls->truth;
  if (t.epoch != AttrMap::Epoch()) {
    t.bool_ = SpecialLookup(cls, DunderBool());
    t.len = SpecialLookup(cls, DunderLen());
    t.epoch = AttrMap::Epoch();
  }
  return t;
}

// A class with __bool__ never has its __len__ asked, even when __bool__ fails. Without a call hook
// both methods are skipped and the payload decides; with no payload either, the instance is true.
Result<bool> InstanceTruth(const Value& v, Instance* inst) {
  if (hooks().call) {
    const Class::TruthLookups& t = truthLookups(inst->cls());
    if (const Value* m = t.bool_) {
      // Copied before the call: the cached pointer names a place in a class namespace, and the
      // method being run may rebind or delete that very entry.
      Value fn = *m;
      Value r = TRY(hooks().call(fn, Args(&v, 1)));
      if (!r.IsBool())
        return Err("TypeError", "__bool__ should return bool, returned " + BoolReturnName(r));
      return r.AsBool();
    }
    if (const Value* m = t.len) {
      Value fn = *m;
      Value r = TRY(hooks().call(fn, Args(&v, 1)));
      int64_t n;
      if (r.IsSmallInt()) n = r.AsSmallInt();
      else if (r.IsBool()) n = r.AsBool() ? 1 : 0;
      else
        return Err("TypeError",
                   "'" + std::string(TypeName(r)) + "' object cannot be interpreted as an integer");
      // Tested before the comparison with zero, or a length of -1 would pass as true.
      if (n < 0) return Err("ValueError", "__len__() should return >= 0");
      return n != 0;
    }
  }
  // An instance of a list subclass that holds an empty list ends here and is false.
  if (!inst->payload.IsNone()) return TruthyErr(inst->payload);
  return true;
}

}  // namespace truth_detail

using namespace truth_detail;

Result<bool> TruthyErr(const Value& v) {
  switch (v.tag()) {
    case Value::Tag::None: return false;
    case Value::Tag::Bool: return v.AsBool();
    case Value::Tag::Int: return v.AsSmallInt() != 0;
    case Value::Tag::Float: return v.AsFloat() != 0.0;  // NaN is true
    case Value::Tag::Heap: break;
    default: return true;
  }
  // Only the Heap tag leaves the switch above, so obj() is not reached for a value stored inline.
  Obj* o = v.obj();
  switch (o->kind()) {
    case Kind::BigInt: return true;  // never zero
    case Kind::Complex: {
      auto* c = static_cast<Complex*>(o);
      // One nonzero part is enough. A NaN part differs from 0.0 and makes the number true, while
      // -0.0 equals 0.0 and does not.
      return c->re != 0.0 || c->im != 0.0;
    }
    case Kind::Str: return static_cast<Str*>(o)->ByteLen() != 0;
    case Kind::Bytes: return static_cast<Bytes*>(o)->size() != 0;
    case Kind::ByteArray: return !static_cast<ByteArray*>(o)->data.empty();
    case Kind::MemoryView: return !static_cast<MemoryView*>(o)->data().empty();
    case Kind::List: return !static_cast<List*>(o)->items.empty();
    case Kind::Tuple: return static_cast<Tuple*>(o)->size() != 0;
    case Kind::Range: return !static_cast<Range*>(o)->Empty();
    case Kind::Dict: return static_cast<Dict*>(o)->size() != 0;
    case Kind::DictView: return static_cast<DictView*>(o)->size() != 0;
    case Kind::Set: return static_cast<Set*>(o)->size() != 0;
    case Kind::Instance: return InstanceTruth(v, static_cast<Instance*>(o));
    default: return true;
  }
}

bool Truthy(const Value& v) {
  Result<bool> r = TruthyErr(v);
  return r.ok() && r.value();
}

std::string BoolReturnName(const Value& v) {
  if (auto* inst = v.dyn<Instance>()) return inst->cls()->name;
  return std::string(TypeName(v));
}

// An instance is not unwrapped to its payload, so one of a float subclass answers false. Large
// ints are rounded: 9007199254740993 reads as 9007199254740992.
bool AsFloat(const Value& v, double& out) {
  switch (v.tag()) {
    case Value::Tag::Int: out = static_cast<double>(v.AsSmallInt()); return true;
    case Value::Tag::Float: out = v.AsFloat(); return true;
    case Value::Tag::Bool: out = v.AsBool() ? 1.0 : 0.0; return true;
    default: break;
  }
  if (auto* b = v.dyn<BigInt>()) {
    // A failed conversion is taken as out of range and the sign picks the infinity: -(10**400)
    // reads as -inf. The answer is still true, so a caller that cannot use an infinity has to test
    // for it.
    Result<double> d = MpzToDouble(b->mpz());
    if (d.ok()) out = d.value();
    else out = mpz_sgn(b->mpz()) < 0 ? -HUGE_VAL : HUGE_VAL;
    return true;
  }
  return false;
}

// False does not mean "not an integer": a BigInt is refused as well.
bool AsInt(const Value& v, int64_t& out) {
  if (v.IsSmallInt()) {
    out = v.AsSmallInt();
    return true;
  }
  if (v.IsBool()) {
    out = v.AsBool() ? 1 : 0;
    return true;
  }
  return false;
}

bool AsComplex(const Value& v, ComplexParts& out) {
  if (auto* c = v.dyn<Complex>()) {
    out = {c->re, c->im};
    return true;
  }
  double f;
  if (!AsFloat(v, f)) return false;
  out = {f, 0.0};
  return true;
}

}  // namespace object
