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

#include "object/result.h"
#include "object/str.h"
#include "object/value.h"

namespace object {

// Bounds the recursion of hashing and comparing nested values. Script code
// runs on one thread at a time, so the depth is a plain counter.
class NestingGuard {
 public:
  static constexpr int kMaxNesting = 1000;
  NestingGuard() : ok_(++depth_ <= kMaxNesting) {}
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

inline bool StrEqual(const Str* a, const Str* b) {
  if (a == b) return true;
  if (a->has_hash() && b->has_hash() && a->hash() != b->hash()) return false;
  return a->view() == b->view();
}

Result<bool> EqualSlow(const Value& a, const Value& b);

// Whether a == b by the core's rules. Errors come only from user code (an
// __eq__ that raised) or from nesting too deep.
inline Result<bool> EqualErr(const Value& a, const Value& b) {
  if (a.IsSmallInt() && b.IsSmallInt()) return a.AsSmallInt() == b.AsSmallInt();
  if (auto* sa = a.dyn<Str>()) {
    if (auto* sb = b.dyn<Str>()) return StrEqual(sa, sb);
  }
  return EqualSlow(a, b);
}

// The `is` test: the same inline payload or the same record; two built-in
// type or function objects of one name are identical too. Never fails and
// never runs user code.
bool Identity(const Value& a, const Value& b);

}  // namespace object
