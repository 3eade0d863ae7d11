// The iteration protocol: a Stepper is a cursor over any iterable.
//
// Each kind reads its container live where the language says so (lists,
// tuples and bytes re-read their length at every step, so appended items
// are produced), while dicts and sets fail once their size changed. Range
// iteration counts the remaining elements instead of stepping a value
// that could overflow near the int64 ends.
#pragma once

#include <cstdint>
#include <vector>

#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/core/bound.h"
#include "object/core/result.h"
#include "object/core/value.h"
#include "object/functions/native.h"
#include "object/iteration/generator.h"

namespace object {

struct IterStep {
  Value value;
  bool more = false;  // false: the end (value is None)
};

// The base of the iterator records (below): iter() of the built-in
// kinds, enumerate, zip, map, filter, reversed and native modules' own.
class Iterator : public Container {
 public:
  static constexpr Kind kKind = Kind::Iterator;
  std::string_view TypeName() const override { return "iterator"; }

  virtual Result<IterStep> Next() = 0;
  // The number of items left, when known; -1 otherwise.
  virtual int64_t LenHint() const { return -1; }
  // zip() of two sources and enumerate hand their pairs to a consumer of
  // pairs (dict(), update, a for loop over two names) without the tuple
  // between: NextPair is called only where
  // PairsInPlace, and puts the next pair in place (false at the end).
  virtual bool PairsInPlace() const { return false; }
  virtual Result<bool> NextPair(Value&, Value&) { return false; }
  // How many items are left at most, when the sources know (-1 otherwise):
  // a dict filled from a zip is sized once. Not the length hint, which zip
  // and map have none of in the language.
  virtual int64_t ItemsLeft() const { return LenHint(); }

 protected:
  Iterator() : Container(kKind) {}
};

// A cursor over any iterable; every iteration of the core and the builtins
// goes through one. Its whole state is plain fields (what is iterated, a
// method to call, positions), so a record that keeps one reports and clears
// its references like any others. Lists and tuples are indexed in place
// (the length read at every step), ranges counted, generators resumed
// directly, iterator records stepped through their Next; instances go
// through __iter__ and __next__, then the __getitem__ sequence protocol,
// then their payload. A built-in sequence or container that is exhausted
// stays exhausted (and lets go of it), as the language's own iterators do.
class Stepper {
 public:
  // Fails as the language does when `iterable` is not iterable (or its
  // __iter__ fails).
  static Result<Stepper> Open(Value iterable);
  Result<IterStep> Next();
  // The next item of a list or tuple, while there is one, into out (true);
  // false for every other case, which Next serves. For records that step
  // several cursors a round (zip's pairs): no step record per item.
  bool NextItemInPlace(Value& out) {
    if (way_ == Way::List) {
      const auto& items = src_.as<List>()->items;
      if (at_ >= items.size()) return false;
      out = items[at_++];
      return true;
    }
    if (way_ == Way::Tuple) {
      const auto& items = src_.as<Tuple>()->items();
      if (at_ >= items.size()) return false;
      out = items[at_++];
      return true;
    }
    return false;
  }
  // The number of items left when the cursor knows it; -1 otherwise.
  int64_t LenHint() const;
  // LenHint, and for a native iterator what it knows (Iterator::ItemsLeft).
  int64_t ItemsLeft() const;
  // For records that keep a cursor: reports its references once each, and
  // drops them (the cursor is then exhausted).
  void Traverse(Visitor& v) const;
  void Clear();

 private:
  enum class Way : uint8_t {
    Done, List, Tuple, Range, Generator, Iterator, Str, Bytes, Dict, Set, DictView, NextMethod, GetItem, File,
  };
  Result<IterStep> nextOther();
  Result<IterStep> finish();
  static Status openInstance(Stepper& s, Value v);

  Way way_ = Way::Done;
  Value src_;
  // NextMethod: the __next__ function; GetItem: __getitem__; DictView: the
  // keys snapshot taken at the start (a list).
  Value aux_;
  NativeMethod native_ = nullptr;  // File: its __next__
  uint64_t at_ = 0, left_ = 0;  // sequences: the next index (str: byte offset); ranges: values left;
                                // dicts and sets: their size at the start
  int64_t value_ = 0, step_ = 0;  // ranges: the next value and the step; str: characters given
};

// The common kinds inline, for the loops that step them.
inline Result<IterStep> Stepper::Next() {
  switch (way_) {
    case Way::List: {
      const auto& items = src_.as<List>()->items;
      if (at_ >= items.size()) return finish();
      return IterStep{items[at_++], true};
    }
    case Way::Tuple: {
      const auto& items = src_.as<Tuple>()->items();
      if (at_ >= items.size()) return finish();
      return IterStep{items[at_++], true};
    }
    case Way::Range: {
      if (left_ == 0) return IterStep{};
      // A huge range stepped by a builtin (sum, any, a list) runs no
      // statement: it counts toward the run bound itself.
      TRY(BoundTick());
      int64_t v = value_;
      if (--left_ > 0) value_ += step_;  // never past the last value: no overflow
      return IterStep{Value::Int(v), true};
    }
    case Way::Iterator:
      TRY(BoundTick());  // endless native iterators (itertools.count) too
      return static_cast<Iterator*>(src_.obj())->Next();
    case Way::Generator: {
      const Value none;
      Resumed r = TRY(static_cast<Generator*>(src_.obj())->Resume(none, none));
      return IterStep{std::move(r.value), r.more};
    }
    default: return nextOther();
  }
}

// Whether an error is (a subclass of) StopIteration / IndexError / TypeError;
// false for null.
bool IsStopIteration(const Error* err);
bool isIndexError(const Error* err);
bool isTypeErr(const Error& err);

// Exactly n values from an iterable (a, b = v); stops drawing at n + 1.
Result<std::vector<Value>> Unpack(const Value& v, int64_t n);

// Unpack(v, 2) into two places: a tuple or list of two (the usual element of
// dict(pairs) and update(pairs)) is read in place, with no vector.
Status UnpackPair(const Value& v, Value& first, Value& second);

class Dict;
// dict(pairs) and update(pairs): the iterable is drained completely first
// (by `drain`, the caller's collecting; a failing step stores nothing),
// then each element's two values are stored in order. An element that is
// not a pair fails the call; the elements before it stay stored.
Status UpdateFromPairs(Dict& d, const Value& pairs, Result<std::vector<Value>> (*drain)(const Value&));

// ---- iterator values ------------------------------------------------------
// Iterator values: the records that iter(), enumerate(), zip(), map(),
// filter(), reversed() and native modules hand out (type name "iterator",
// representation "<iterator object>"). Each kind derives from Iterator and
// keeps its state in fields (cursors over its sources, a function to call,
// a position) that it reports to the collector and can clear, so an
// iterator that reaches itself through what it iterates is freed as any
// other cycle. Iterating one steps the record itself, so the iterator is
// consumed by whoever iterates it, as the language's iterators are.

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
