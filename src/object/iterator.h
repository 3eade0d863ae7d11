// Iterator values: a next-function as a value (type name "iterator",
// representation "<iterator object>"), made by native code such as
// `[1].__iter__()`, iter(), enumerate(), zip(), map(), filter() and
// reversed(). Iterating one hands out its own next-function, so the
// iterator is consumed by whoever iterates it, as the language's iterators
// are. Its state lives in the functions' captures, which Traverse cannot
// see: an iterator that reaches itself through its source is not collected
// as a cycle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "object/iter.h"
#include "object/value.h"

namespace object {

using LenHintFn = std::function<int64_t()>;

class Iterator final : public Container {
 public:
  static constexpr Kind kKind = Kind::Iterator;
  explicit Iterator(NextFn next) : Container(kKind), next(std::move(next)) {}
  std::string_view TypeName() const override { return "iterator"; }

  NextFn next;
  // The number of items left, when known; absent otherwise.
  LenHintFn len_hint;
};

// All values of an iterable in order: lists and tuples directly, anything
// else through Iter; the iteration's error when it cannot be drawn.
Result<std::vector<Value>> IterValues(const Value& iterable);

inline Ref<Iterator> NewIterator(NextFn next, LenHintFn len_hint = nullptr) {
  Ref<Iterator> it = New<Iterator>(std::move(next));
  it->len_hint = std::move(len_hint);
  return it;
}

// The iterator object of iter(v): an Iterator is returned itself; the
// built-in containers get a fresh one with a length hint; anything else is
// opened with Iter and wrapped without one.
Result<Value> NewIter(const Value& v);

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
