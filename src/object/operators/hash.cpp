// Hashes of the value kinds that HashOfErr does not settle inline.
//
// Tuples and frozensets hash their items recursively; a NestingGuard bounds
// that recursion so a tuple nested a million deep ends in RecursionError
// rather than a blown stack.
#include "object/operators/hash.h"

#include <cmath>
#include <string>

#include "object/functions/builtin.h"
#include "object/numbers/complex.h"
#include "object/operators/equality.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/functions/methodobj.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/containers/tuple.h"

namespace object {

int64_t FnvHash(std::string_view bytes) {
  // Eight bytes a round: the byte chain itself cannot be shortened (each
  // step needs the last), but the loop's own count and test are paid once
  // per eight. Keys (cell names, field names) are mostly 4 to 16 bytes.
  uint64_t h = kFnvOffset;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  auto step = [&h](unsigned char c) { h = (h ^ c) * kFnvPrime; };
  for (; end - p >= 8; p += 8) {
    step(p[0]), step(p[1]), step(p[2]), step(p[3]);
    step(p[4]), step(p[5]), step(p[6]), step(p[7]);
  }
  // The last bytes in order, read at fixed offsets from the end.
  switch (end - p) {
    case 7: step(end[-7]); [[fallthrough]];
    case 6: step(end[-6]); [[fallthrough]];
    case 5: step(end[-5]); [[fallthrough]];
    case 4: step(end[-4]); [[fallthrough]];
    case 3: step(end[-3]); [[fallthrough]];
    case 2: step(end[-2]); [[fallthrough]];
    case 1: step(end[-1]); [[fallthrough]];
    default: break;
  }
  return static_cast<int64_t>(h);
}

std::optional<int64_t> HashLeafItems(std::span<const Value> items) {
  uint64_t h = kTupleHashSeed;
  for (const Value& item : items) {
    int64_t ih;
    switch (item.tag()) {
      case Value::Tag::Int: ih = HashInt64(item.AsSmallInt()); break;
      // Flags and absent parts of keys, ("idx", tag, False): hashed as
      // HashOfErr hashes them.
      case Value::Tag::Bool: ih = item.AsBool() ? 1 : 0; break;
      case Value::Tag::None: ih = 0; break;
      case Value::Tag::Float: ih = PyHashFloat(item.AsFloat()); break;
      default:
        if (auto* s = item.dyn<Str>()) {
          ih = HashStr(*s);
          break;
        }
        return std::nullopt;
    }
    h = (h * kTupleHashMult) ^ static_cast<uint64_t>(ih);
  }
  return static_cast<int64_t>(h);
}

int64_t PyHashBig(mpz_srcptr v) {
  // |v| mod (2^61-1) without allocating: the modulus fits an unsigned long.
  uint64_t m = mpz_tdiv_ui(v, kHashModulus);
  int64_t h = mpz_sgn(v) < 0 ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
  return h == -1 ? -2 : h;
}

int64_t PyHashFloat(double x) {
  if (std::isinf(x)) return x > 0 ? 314159 : -314159;
  if (std::isnan(x)) return 0;
  int e;
  double m = std::frexp(x, &e);
  int sign = 1;
  if (m < 0) {
    sign = -1;
    m = -m;
  }
  uint64_t h = 0;
  while (m != 0) {
    h = ((h << 28) & kHashModulus) | (h >> (61 - 28));
    m *= 268435456.0;  // 2^28
    e -= 28;
    uint64_t y = static_cast<uint64_t>(m);
    m -= static_cast<double>(y);
    h += y;
    if (h >= kHashModulus) h -= kHashModulus;
  }
  e = e >= 0 ? e % 61 : 60 - ((-1 - e) % 61);
  h = ((h << e) & kHashModulus) | (h >> (61 - e));
  int64_t r = static_cast<int64_t>(h) * sign;
  return r == -1 ? -2 : r;
}

int64_t IdentityHash(const Obj* o) {
  // FNV-1a over "0x" and the address in lowercase hexadecimal, written
  // here: a formatted print cost more than the rest of a dict look-up.
  char buf[2 + 16];
  buf[0] = '0';
  buf[1] = 'x';
  uint64_t a = reinterpret_cast<uintptr_t>(o);
  int digits = 1;
  while (digits < 16 && (a >> (4 * digits)) != 0) ++digits;
  for (int i = 0; i < digits; ++i) buf[2 + i] = "0123456789abcdef"[(a >> (4 * (digits - 1 - i))) & 0xF];
  return FnvHash(std::string_view(buf, static_cast<size_t>(2 + digits)));
}

Error ErrUnhashable(std::string_view type_name, std::string_view ctx) {
  std::string msg;
  if (ctx.empty()) {
    msg.append("unhashable type: '").append(type_name).append("'");
  } else {
    msg.append("cannot use '").append(type_name).append("' as ").append(ctx);
    msg.append(" (unhashable type: '").append(type_name).append("')");
  }
  return Err("TypeError", msg);
}

namespace {

using MaybeHash = std::optional<int64_t>;

// Kept on the tuple once known: a key tuple is hashed again by every
// look-up and by every resize of a table it sits in.
Result<MaybeHash> HashTuple(const Tuple& t) {
  if (t.has_hash()) return MaybeHash(t.hash());
  NestingGuard guard;
  if (!guard.ok()) return guard.error();
  uint64_t h = kTupleHashSeed;
  for (const Value& item : t.items()) {
    auto ih = TRY(HashOfErr(item));
    if (!ih) return MaybeHash();
    h = (h * kTupleHashMult) ^ static_cast<uint64_t>(*ih);
  }
  t.set_hash(static_cast<int64_t>(h));
  return MaybeHash(static_cast<int64_t>(h));
}

Result<MaybeHash> HashFrozenSet(Set& s) {
  NestingGuard guard;
  if (!guard.ok()) return guard.error();
  uint64_t h = 4660;
  // Items hash as they did on insertion: the stored hash is the item's hash.
  for (int64_t i = 0; i < s.size(); ++i) {
    const uint64_t ih = static_cast<uint64_t>(s.HashAt(i));
    h = (ih * 1000003) ^ h ^ 23130;
  }
  return MaybeHash(static_cast<int64_t>(h));
}

int64_t HashRange(const Range& r) {
  const uint64_t n = r.Count();
  uint64_t h = 3430018290024ULL ^ n;
  if (n > 0) h = (h * 1000003) ^ static_cast<uint64_t>(r.start);
  if (n >= 2) h = (h * 1000003) ^ static_cast<uint64_t>(r.step);
  return static_cast<int64_t>(h);
}

int64_t HashComplex(const Complex& c) {
  if (c.im == 0) return PyHashFloat(c.re);
  uint64_t hr = static_cast<uint64_t>(PyHashFloat(c.re));
  uint64_t hi = static_cast<uint64_t>(PyHashFloat(c.im));
  return static_cast<int64_t>(hr + 1000003 * hi);
}

// __hash__ of the class, then the payload, then "has __eq__ but no
// __hash__ means unhashable", then the identity number.
Result<MaybeHash> HashInstance(const Value& v, Instance& inst) {
  if (const Value* fn = LookupSpecial(inst.cls(), SpecialName::kHash)) {
    if (fn->IsNone()) return MaybeHash();
    Value f = *fn;
    Value r = TRY(CallSpecial(f, std::span<const Value>(&v, 1)));
    if (r.IsSmallInt()) return MaybeHash(r.AsSmallInt());
    if (r.IsBool()) return MaybeHash(r.AsBool() ? 1 : 0);
    return Err("TypeError", "__hash__ method should return an integer");
  }
  if (!inst.payload.IsNone()) return HashOfErr(inst.payload);
  if (LookupSpecial(inst.cls(), SpecialName::kEq)) return MaybeHash();
  return MaybeHash(inst.IdentityHash());
}

}  // namespace

Result<MaybeHash> HashOfSlow(const Value& v) {
  switch (v.tag()) {
    case Value::Tag::Int: return MaybeHash(HashInt64(v.AsSmallInt()));
    case Value::Tag::Bool: return MaybeHash(v.AsBool() ? 1 : 0);
    case Value::Tag::None: return MaybeHash(0);
    case Value::Tag::Float: return MaybeHash(PyHashFloat(v.AsFloat()));
    case Value::Tag::Ellipsis:
    case Value::Tag::NotImplemented:
    case Value::Tag::Unbound:
      // Singletons hash by identity; their "address" is their tag.
      return MaybeHash(FnvHash(TypeName(v)));
    case Value::Tag::Heap: break;
  }
  Obj* o = v.obj();
  switch (o->kind()) {
    case Kind::Str: return MaybeHash(HashStr(*static_cast<Str*>(o)));
    case Kind::Bytes: return MaybeHash(HashBytes(*static_cast<Bytes*>(o)));
    case Kind::BigInt: return MaybeHash(PyHashBig(static_cast<BigInt*>(o)->mpz()));
    case Kind::Complex: return MaybeHash(HashComplex(*static_cast<Complex*>(o)));
    case Kind::Range: return MaybeHash(HashRange(*static_cast<Range*>(o)));
    case Kind::Tuple: return HashTuple(*static_cast<Tuple*>(o));
    case Kind::Set: {
      auto* s = static_cast<Set*>(o);
      if (!s->frozen()) return MaybeHash();
      return HashFrozenSet(*s);
    }
    case Kind::Dict:
    case Kind::List:
    case Kind::ByteArray: return MaybeHash();
    case Kind::Instance: return HashInstance(v, *static_cast<Instance*>(o));
    case Kind::Builtin:
      // All objects for one built-in type or function hash alike.
      return MaybeHash(FnvHash(static_cast<Builtin*>(o)->IdentityKey()));
    case Kind::Class:
      // The root class is the value of the name `object` (see SameBuiltin).
      if (static_cast<Class*>(o) == ObjectClass()) return MaybeHash(FnvHash("builtin:object"));
      return MaybeHash(IdentityHash(o));
    case Kind::BoundMethod: {
      // Equal bound methods (equality.cpp) hash alike.
      auto* m = static_cast<BoundMethod*>(o);
      MaybeHash fn = TRY(HashOfErr(m->fn));
      if (!fn) return fn;
      int64_t self = m->self.IsHeap() ? IdentityHash(m->self.obj()) : static_cast<int64_t>(m->self.raw());
      int64_t h = self ^ *fn;
      return MaybeHash(h == -1 ? -2 : h);
    }
    default: return MaybeHash(IdentityHash(o));
  }
}

Result<int64_t> HashKeyOther(const Value& v, std::string_view ctx) {
  if (auto* t = v.dyn<Tuple>()) {
    if (auto h = HashLeafTuple(*t)) return *h;
  }
  auto h = HashOfSlow(v);
  if (h.is_error()) return h.take_error();
  if (!h.value()) return ErrUnhashable(TypeName(v), ctx);
  return *h.value();
}

}  // namespace object
