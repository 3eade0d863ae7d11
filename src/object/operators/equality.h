// Equality (==, dict and set lookups, membership) and identity (is).
//
// EqualErr follows the language's rules: numbers compare across kinds,
// containers element by element (identity before equality for elements), an
// instance's __eq__ is looked up on its class. Container comparisons keep a
// stack of the pairs being compared: meeting a pair again (a self-containing
// list compared with a like one) answers true instead of recursing forever.
// Nesting is bounded by NestingGuard, so a comparison of values nested deeper
// than kMaxNesting ends in RecursionError, never in a blown stack.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <span>

#include "object/core/result.h"
#include "object/core/stackroom.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

// Bounds the recursion of hashing and comparing nested values: by levels,
// and by the room left on the thread's stack for builds whose frames are
// big. Script code runs on one thread at a time, so the depth is a plain
// counter.
class NestingGuard {
 public:
  static constexpr int kMaxNesting = 1000;
  NestingGuard() : ok_(++depth_ <= kMaxNesting && !ThreadStackLow()) {}
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool ok() const { return ok_; }
  // "RecursionError: maximum recursion depth exceeded" plus `what`.
  static Error error(std::string_view what = {});

 private:
  static inline int depth_ = 0;
  bool ok_;
};

// Whether n bytes at a and b are the same. Texts of up to 16 bytes (cell
// references, names, the usual keys) are settled by two overlapping loads
// of each side, with no call of memcmp and no read past either text.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t n) {
  auto load8 = [](const char* p) { uint64_t w; std::memcpy(&w, p, 8); return w; };
  auto load4 = [](const char* p) { uint32_t w; std::memcpy(&w, p, 4); return w; };
  if (n >= 8) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    return load8(a) == load8(b) && load8(a + n - 8) == load8(b + n - 8);
  }
  if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
  if (n == 0) return true;
  return a[0] == b[0] && a[n - 1] == b[n - 1] && a[n / 2] == b[n / 2];
}

// Two strs of one hash (a hash table's probe met a stored key filed under
// the probe's hash): equal when their texts are.
[[gnu::always_inline]] inline bool StrTextEqual(const Str* a, const Str* b) {
  return a->ByteLen() == b->ByteLen() && SameBytes(a->c_str(), b->c_str(), a->ByteLen());
}

inline bool StrEqual(const Str* a, const Str* b) {
  if (a == b) return true;
  if (a->has_hash() && b->has_hash() && a->hash() != b->hash()) return false;
  return StrTextEqual(a, b);
}

Result<bool> EqualSlow(const Value& a, const Value& b);

// Compares the leading item pairs of two sequences of one length that
// settle without running code or nesting (the same value, two ints, two
// strs: the usual tuple keys). Gives -1 when such a pair differs, the
// length when every pair was settled equal, else the position of the first
// pair that needs the full rules.
// Out of line: inlined into every hash-table probe it was unrolled once per
// item at each site, several hundred bytes of code per look-up.
[[gnu::noinline]] int64_t LeafPrefixEqual(std::span<const Value> a, std::span<const Value> b);

// Whether a == b by the core's rules. Errors come only from user code (an
// __eq__ that raised) or from nesting too deep. int == int, float == float
// and a str with itself are settled inline.
inline Result<bool> EqualErr(const Value& a, const Value& b) {
  if (a.IsSmallInt() && b.IsSmallInt()) return a.AsSmallInt() == b.AsSmallInt();
  if (a.IsFloat() && b.IsFloat()) return a.AsFloat() == b.AsFloat();
  if (a.IsHeap() && a.obj() == (b.IsHeap() ? b.obj() : nullptr) && a.Is(Kind::Str)) return true;
  return EqualSlow(a, b);
}

// The `is` test: the same inline payload or the same record; two built-in
// type or function objects of one name are identical too. Never fails and
// never runs user code.
bool Identity(const Value& a, const Value& b);

// Calls into the class machinery and the evaluator, shared by hashing,
// equality and membership.
class Class;
enum class SpecialName : uint8_t { kEq, kHash, kContains };
// The special method along the class's resolution order; null when the class
// has none or when no evaluator is installed to call it.
const Value* LookupSpecial(Class* cls, SpecialName name);
// Calls a special method found by LookupSpecial.
Result<Value> CallSpecial(const Value& fn, std::span<const Value> args);
// The built-in payload of an instance whose class does not define `name`;
// otherwise the value itself.
Value PayloadIfNotOverridden(const Value& v, SpecialName name);
// The name of a built-in type or function object; null for other values.
const std::string* BuiltinNameOf(const Value& v);

}  // namespace object
