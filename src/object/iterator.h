// Iterator objects: what iter(x) returns.
//
// An Iterator carries the same next-function that Iter gives and, for the
// built-in containers, a length hint that reads the same position counter.
// The function's captured state (position, finished flag, snapshot) is
// shared, so iterating the object through Iter advances it too. The
// containers the closures hold are not reported to Traverse: a closure
// cannot list what it captured.
#pragma once

#include <cstdint>
#include <functional>

#include "object/iter.h"
#include "object/result.h"
#include "object/value.h"

namespace object {

class Iterator final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Iterator;
  using LenHintFn = std::function<int64_t()>;
  Iterator(NextFn next, LenHintFn hint) : Obj(kKind), next(std::move(next)), len_hint(std::move(hint)) {}
  std::string_view TypeName() const override { return "iterator"; }

  const NextFn next;
  const LenHintFn len_hint;  // empty: no length hint
};

// The iterator object of iter(v); an Iterator gives itself.
Result<Value> NewIter(const Value& v);

// The length probe list(x) and extend make before iterating: an instance's
// __len__ (else __length_hint__) is called and its value ignored; a
// TypeError from it is forgiven, any other error returned.
Status LengthHintCheck(const Value& v);

}  // namespace object
