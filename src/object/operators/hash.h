// Hashing of values.
//
// Every hashable value has a signed 64-bit hash. Numbers hash modulo 2^61-1
// as CPython does, so equal numbers of different kinds (1, 1.0, True,
// complex(1, 0)) share a hash. Text and bytes use the system's own FNV-1a
// variant (offset 1469598103934665603) over their bytes, computed once per
// record and cached in its hash slot. Tuples and frozensets combine their
// items' hashes; instances follow __hash__/__eq__ of their class.
//
// Dict and Set file their entries under the hash itself; nothing here ever
// turns a hash into text.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "object/containers/tuple.h"
#include "object/text/bytes.h"
#include "object/core/result.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

inline constexpr uint64_t kHashModulus = (uint64_t{1} << 61) - 1;
inline constexpr uint64_t kFnvOffset = 1469598103934665603ULL;
inline constexpr uint64_t kFnvPrime = 1099511628211ULL;

// Out of line: a text is hashed once (the hash is cached on its record), and
// the byte loop, unrolled at every inlined site, crowded the hot look-ups
// out of the instruction cache.
[[gnu::noinline]] int64_t FnvHash(std::string_view bytes);

inline int64_t HashInt64(int64_t v) {
  // Below the modulus an int is its own hash (no division).
  if (v >= 0 && static_cast<uint64_t>(v) < kHashModulus) return v;
  if (v < 0 && v > -static_cast<int64_t>(kHashModulus)) return v == -1 ? -2 : v;
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  int64_t m = static_cast<int64_t>(mag % kHashModulus);
  int64_t h = v < 0 ? -m : m;
  return h == -1 ? -2 : h;
}

int64_t PyHashBig(mpz_srcptr v);
int64_t PyHashFloat(double x);

inline int64_t HashStr(const Str& s) {
  if (!s.has_hash()) s.set_hash(FnvHash(s.view()));
  return s.hash();
}
inline int64_t HashBytes(const Bytes& b) {
  if (!b.has_hash()) b.set_hash(FnvHash(b.data()));
  return b.hash();
}

// A tuple's hash folds its items' hashes into this seed, in order.
inline constexpr uint64_t kTupleHashSeed = 3430008;
inline constexpr uint64_t kTupleHashMult = 1000003;

// The hash of a tuple of ints, strs, bools, floats and None ((row, col),
// (word, word)), cached on it, without the general path's nesting guard and
// result wrapping; nullopt for a tuple holding anything else.
// The same hash for items not (yet) in a tuple: a look-up by a tuple
// display hashes its items without making the tuple.
// Out of line for the same reason as FnvHash: its loop was unrolled into
// every dict and set probe.
[[gnu::noinline]] std::optional<int64_t> HashLeafItems(std::span<const Value> items);
inline std::optional<int64_t> HashLeafTuple(const Tuple& t) {
  if (t.has_hash()) return t.hash();
  auto h = HashLeafItems(t.items());
  if (h) t.set_hash(*h);
  return h;
}

// The hash of any value: a hash, nullopt for an unhashable value (the caller
// words the complaint), or an error from user code (__hash__ raising or
// returning a non-integer) or from an element of a tuple or frozenset.
Result<std::optional<int64_t>> HashOfSlow(const Value& v);
inline Result<std::optional<int64_t>> HashOfErr(const Value& v) {
  switch (v.tag()) {
    case Value::Tag::Int: return std::optional<int64_t>(HashInt64(v.AsSmallInt()));
    case Value::Tag::Bool: return std::optional<int64_t>(v.AsBool() ? 1 : 0);
    case Value::Tag::None: return std::optional<int64_t>(0);
    case Value::Tag::Float: return std::optional<int64_t>(PyHashFloat(v.AsFloat()));
    default: break;
  }
  if (auto* s = v.dyn<Str>()) return std::optional<int64_t>(HashStr(*s));
  return HashOfSlow(v);
}

// "TypeError: unhashable type: 'T'" for an empty context, otherwise
// "TypeError: cannot use 'T' as CTX (unhashable type: 'T')".
Error ErrUnhashable(std::string_view type_name, std::string_view ctx = {});

// Contexts of ErrUnhashable.
inline constexpr std::string_view kDictKey = "a dict key";
inline constexpr std::string_view kSetElement = "a set element";

// The hash under which a dict or set files a key: an unhashable key gives
// ErrUnhashable with the context, an error from user code passes unchanged.
// Always inlined for its int and str keys (every dict and set look-up
// asks it); tuples and the rest go out of line to HashKeyOther.
Result<int64_t> HashKeyOther(const Value& v, std::string_view ctx);
[[gnu::always_inline]] inline Result<int64_t> HashKeyErr(const Value& v, std::string_view ctx) {
  if (v.IsSmallInt()) return HashInt64(v.AsSmallInt());
  if (auto* s = v.dyn<Str>()) return HashStr(*s);
  return HashKeyOther(v, ctx);
}

// The identity hash of a record: FNV-1a over "0x" and its address in
// lowercase hexadecimal.
int64_t IdentityHash(const Obj* o);

}  // namespace object
