// Iterator values made by native code: a next-function as a value (type
// name "iterator"), such as the result of `[1].__iter__()`. Iterating one
// hands out its own next-function, so the iterator is consumed by whoever
// iterates it, as the language's iterators are.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "object/iter.h"
#include "object/value.h"

namespace object {

class Iterator final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Iterator;
  explicit Iterator(NextFn next) : Obj(kKind), next(std::move(next)) {}
  std::string_view TypeName() const override { return "iterator"; }

  NextFn next;
  // The number of items left, when known; absent otherwise.
  std::function<int64_t()> len_hint;
};

// All values of an iterable in order: lists and tuples directly, anything
// else through Iter; the iteration's error when it cannot be drawn.
Result<std::vector<Value>> IterValues(const Value& iterable);

inline Ref<Iterator> NewIterator(NextFn next) { return New<Iterator>(std::move(next)); }

// The iterator object of iter(v): for the built-in containers the same
// next-function Iter gives plus a length hint reading the same position
// (lists and ranges also keep a finished flag: an exhausted list iterator
// stays exhausted when the list grows); an Iterator gives itself.
Result<Value> NewIter(const Value& v);

// The length probe list(x) and extend make before iterating: an instance's
// __len__ (else __length_hint__) is called and its value ignored; a
// TypeError from it is forgiven, any other error returned.
Status LengthHintCheck(const Value& v);

}  // namespace object
