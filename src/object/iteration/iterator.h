// Iterator values: the records that iter(), enumerate(), zip(), map(),
// filter(), reversed() and native modules hand out (type name "iterator",
// representation "<iterator object>"). Each kind derives from Iterator and
// keeps its state in fields (cursors over its sources, a function to call,
// a position) that it reports to the collector and can clear, so an
// iterator that reaches itself through what it iterates is freed as any
// other cycle. Iterating one steps the record itself, so the iterator is
// consumed by whoever iterates it, as the language's iterators are.
#pragma once

#include <cstdint>
#include <vector>

#include "object/iteration/iter.h"
#include "object/core/value.h"

namespace object {

// An iterator that is a cursor over one iterable (iter() of the built-in
// kinds, a container's __iter__()); `hinted`: it answers __length_hint__.
class CursorIterator final : public Iterator {
 public:
  CursorIterator(Stepper cursor, bool hinted) : cursor_(std::move(cursor)), hinted_(hinted) {}
  Result<IterStep> Next() override { return cursor_.Next(); }
  int64_t LenHint() const override { return hinted_ ? cursor_.LenHint() : -1; }
  void Traverse(Visitor& v) override { cursor_.Traverse(v); }
  void Clear() override { cursor_.Clear(); }

 private:
  Stepper cursor_;
  bool hinted_;
};

// All values of an iterable in order: lists and tuples directly, anything
// else through a Stepper; the iteration's error when it cannot be drawn.
Result<std::vector<Value>> IterValues(const Value& iterable);

// The iterator object of iter(v): an Iterator is returned itself; the
// built-in sequences and containers get a cursor with a length hint (an
// exhausted one stays exhausted when its list grows); anything else is
// opened with Stepper::Open and wrapped without one.
Result<Value> NewIter(const Value& v);

// The length probe list(x) and extend make before iterating: an instance's
// __len__ (else __length_hint__) is called and its value ignored; a
// TypeError from it is forgiven, any other error returned.
Status LengthHintCheck(const Value& v);

}  // namespace object
