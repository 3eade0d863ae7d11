// Iteration builtins: len, iter, next, reversed, enumerate, zip, map,
// filter, any and all.
//
// enumerate, zip, map and filter open their sources when called (so a
// value that is not iterable fails the call, not the first step) and then
// return lazy Iterator records holding cursors over them.
// reversed walks a list or a sequence-protocol instance in place and
// snapshots anything else; zip(strict=True) drains everything up front so
// that a length mismatch fails the call itself.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/operators/equality.h"
#include "object/exceptions/exc.h"
#include "object/iteration/generator.h"
#include "object/classes/instance.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

namespace {

// Marks a value as a step with an item; a default IterStep{} is what the iterators below return at
// their end.
IterStep produced(Value v) { return IterStep{std::move(v), true}; }

// A bare StopIteration: no arguments, as next() of an exhausted iterator gives.
Error stopIteration() {
  Ref<Instance> e = NewExc("StopIteration", "");
  SetExcArgs(e.get(), {});
  return Error::Raised(Value(std::move(e)));
}

std::string count(size_t n) { return std::to_string(n); }

// The sources of zip and map, opened left to right.
Result<std::vector<Stepper>> openAll(Args its) {
  std::vector<Stepper> out;
  out.reserve(its.size());
  // The first source that cannot be opened ends the loop: the steppers opened so far are dropped
  // with out, and later sources are not touched.
  for (const Value& v : its) out.push_back(TRY(Stepper::Open(v)));
  return out;
}

// One item of each source; false once any source is exhausted.
Result<bool> stepAll(std::vector<Stepper>& sources, std::vector<Value>& row) {
  row.reserve(sources.size());
  // A source that ends midway leaves row partly filled, with items already taken from the sources
  // before it. Callers must not use row after a false.
  for (Stepper& src : sources) {
    IterStep s = TRY(src.Next());
    if (!s.more) return false;
    row.push_back(std::move(s.value));
  }
  return true;
}

// Traverse reports what an iterator holds and Clear lets go of the same things, so a new Value or
// Stepper member in one of the classes below needs a line in both.
void traverseAll(const std::vector<Stepper>& sources, Visitor& v) {
  for (const Stepper& s : sources) s.Traverse(v);
}

void clearAll(std::vector<Stepper>& sources) {
  for (Stepper& s : sources) s.Clear();
}

void visitValue(const Value& x, Visitor& v) {
  // A value that is not on the heap has no object to visit.
  if (x.IsHeap()) v.Visit(x.obj());
}

class EnumerateIterator final : public Iterator {
 public:
  EnumerateIterator(Stepper source, int64_t start) : source_(std::move(source)), counter_(start) {}
  Result<IterStep> Next() override {
    IterStep s = TRY(source_.Next());
    if (!s.more) return IterStep{};
    // The counter moves after the source has given an item, so neither the end nor an error uses
    // up a number. A start of 5 over ['a', 'b'] gives (5, 'a') and (6, 'b').
    return produced(Value(NewTuple({MakeInt(counter_++), std::move(s.value)})));
  }
  // Tells the caller it may use NextPair, which hands over number and item separately and saves
  // the tuple Next builds. Both advance the same source and counter, so the two can be mixed.
  bool PairsInPlace() const override { return true; }
  Result<bool> NextPair(Value& first, Value& second) override {
    IterStep s = TRY(source_.Next());
    if (!s.more) return false;
    first = MakeInt(counter_++);
    second = std::move(s.value);
    return true;
  }
  // One pair comes out per source item, so the source's own count holds here unchanged.
  int64_t ItemsLeft() const override { return source_.ItemsLeft(); }
  void Traverse(Visitor& v) override { source_.Traverse(v); }
  void Clear() override { source_.Clear(); }

 private:
  Stepper source_;
  int64_t counter_;
};

// zip() and map(): one item of every source per step, made into a tuple
// or passed to the function.
class ZipMapIterator final : public Iterator {
 public:
  // A missing fn means zip. That is kept in maps_ because fn_ alone cannot tell: it is None for
  // zip, and also for map(None, xs).
  ZipMapIterator(std::optional<Value> fn, std::vector<Stepper> sources)
      : maps_(fn.has_value()), fn_(fn ? std::move(*fn) : Value()), sources_(std::move(sources)) {}
  Result<IterStep> Next() override {
    // zip() without arguments ends at once. Without this test the loop below would find no
    // exhausted source and produce empty tuples forever.
    if (sources_.empty()) return IterStep{};
    if (sources_.size() == 1) {
      // map(f, xs), the usual one: the item is the whole row.
      IterStep s = TRY(sources_[0].Next());
      if (!s.more) return IterStep{};
      // The span points at the step's own value, so no row is built for a single source.
      if (maps_) return produced(TRY(Apply(fn_, std::span<const Value>(&s.value, 1))));
      return produced(Value(Tuple::CreateMoved(std::span<Value>(&s.value, 1))));
    }
    if (sources_.size() <= kInlineRow) {
      // The usual zip or map of a few sources: its row on the stack, no
      // vector made per step.
      Value row[kInlineRow];
      size_t n = 0;
      // Sources are stepped left to right and nothing is put back. In a zip of [1, 2, 3] and [4,
      // 5] the third step takes the 3, finds the second source exhausted and drops the 3 with the
      // row.
      for (; n < sources_.size(); ++n) {
        IterStep s = TRY(sources_[n].Next());
        if (!s.more) return IterStep{};
        row[n] = std::move(s.value);
      }
      if (maps_) return produced(TRY(Apply(fn_, std::span<const Value>(row, n))));
      return produced(Value(Tuple::CreateMoved(std::span<Value>(row, n))));
    }
    // With more than kInlineRow sources the row goes to the heap. It is made anew for each step
    // because zip gives its storage away to the tuple.
    std::vector<Value> row;
    if (!TRY(stepAll(sources_, row))) return IterStep{};
    if (!maps_) return produced(Value(NewTuple(std::move(row))));
    return produced(TRY(Apply(fn_, row)));
  }
  // NextPair indexes sources_[0] and sources_[1] unchecked and ignores fn_, so a true answer here
  // is its precondition.
  bool PairsInPlace() const override { return !maps_ && sources_.size() == 2; }
  Result<bool> NextPair(Value& first, Value& second) override {
    // A false from NextItemInPlace does not yet mean the end: the ordinary Next then decides
    // between an item, the end and an error.
    if (!sources_[0].NextItemInPlace(first)) {
      IterStep a = TRY(sources_[0].Next());
      if (!a.more) return false;
      first = std::move(a.value);
    }
    if (!sources_[1].NextItemInPlace(second)) {
      IterStep b = TRY(sources_[1].Next());
      if (!b.more) {
        first = Value();  // the first source's item goes now, as it would unpaired
        return false;
      }
      second = std::move(b.value);
    }
    return true;
  }
  int64_t ItemsLeft() const override {
    // Starting at INT64_MAX lets the first count replace it; the shortest source then decides.
    // Counts of 3 and 5 give 3, while one source of unknown length (negative) makes the result -1.
    // No sources give 0.
    int64_t n = sources_.empty() ? 0 : INT64_MAX;
    for (const Stepper& s : sources_) {
      const int64_t k = s.ItemsLeft();
      if (k < 0) return -1;
      n = std::min(n, k);
    }
    return n;
  }
  void Traverse(Visitor& v) override {
    visitValue(fn_, v);
    traverseAll(sources_, v);
  }
  void Clear() override {
    // Held in a local so that the function is released when Clear returns, after the sources have
    // been cleared.
    Value fn = std::move(fn_);
    clearAll(sources_);
  }

 private:
  // The largest number of sources whose row fits on the stack: four use the array, five the
  // vector.
  static constexpr size_t kInlineRow = 4;
  bool maps_;  // map(), not zip()
  Value fn_;
  std::vector<Stepper> sources_;
};

// A single Next may take many source items before one passes. How many will pass is not known
// ahead, so unlike the two classes above this one does not override ItemsLeft.
class FilterIterator final : public Iterator {
 public:
  FilterIterator(Value pred, Stepper source) : pred_(std::move(pred)), source_(std::move(source)) {}
  Result<IterStep> Next() override {
    while (true) {
      IterStep s = TRY(source_.Next());
      if (!s.more) return IterStep{};
      bool keep;
      if (pred_.IsNone()) {
        keep = Truthy(s.value);
      } else {
        // The predicate gets a copy because s itself is returned if it passes: the result is the
        // source's item, not what the predicate gave. With x % 2 as the test, [1, 2, 3] gives 1
        // and 3.
        Value arg[1] = {s.value};
        keep = Truthy(TRY(Apply(pred_, arg)));
      }
      if (keep) return s;
    }
  }
  void Traverse(Visitor& v) override {
    visitValue(pred_, v);
    source_.Traverse(v);
  }
  void Clear() override {
    Value pred = std::move(pred_);
    source_.Clear();
  }

 private:
  Value pred_;  // None: truthiness
  Stepper source_;
};

// reversed(): a list read live (an exhausted one stays exhausted), or a
// sequence-protocol instance through its __getitem__.
class ReversedIterator final : public Iterator {
 public:
  // A None getitem selects the list form. last is the index of the first item to hand out, so -1
  // stands for an empty sequence.
  ReversedIterator(Value seq, Value getitem, int64_t last)
      : seq_(std::move(seq)), getitem_(std::move(getitem)), index_(last) {}
  Result<IterStep> Next() override {
    if (getitem_.IsNone()) {
      // Checked before each read because a script may shrink the list between steps. Take three
      // items, where the first step returned index 2 and left index_ at 1: if the list is then cut
      // to one item, 1 >= 1 ends the walk. done_ keeps it ended even if the list grows again.
      if (over()) {
        done_ = true;
        return IterStep{};
      }
      return produced(seq_.as<List>()->items[index_--]);
    }
    if (index_ < 0) return IterStep{};
    // index_ goes down before the call, so after a failing __getitem__ the next step asks for the
    // item below and does not repeat the failed one.
    Value args[1] = {MakeInt(index_--)};
    return produced(TRY(callDunder(getitem_, seq_, args)));
  }
  int64_t LenHint() const override {
    // The __getitem__ form gives no hint. For a list, index_ is itself still to come, hence the +
    // 1: an index_ of 2 means 3 items.
    if (!getitem_.IsNone()) return -1;
    return over() ? 0 : index_ + 1;
  }
  void Traverse(Visitor& v) override {
    visitValue(seq_, v);
    visitValue(getitem_, v);
  }
  void Clear() override {
    // With done_ set, over() answers before it looks at seq_, so a step in the list form cannot
    // reach the dropped list; an index_ of -1 ends the __getitem__ form.
    done_ = true;
    index_ = -1;
    Value seq = std::move(seq_), get = std::move(getitem_);
  }

 private:
  bool over() const {
    // The order of the tests matters: the kind is checked before as<List>(), and a negative index
    // is ruled out before the comparison with the size.
    return done_ || index_ < 0 || !seq_.Is(Kind::List) || index_ >= static_cast<int64_t>(seq_.as<List>()->items.size());
  }
  Value seq_;
  Value getitem_;  // None for a list
  int64_t index_;
  bool done_ = false;
};

// The callable-and-sentinel form of iter().
class SentinelIterator final : public Iterator {
 public:
  SentinelIterator(Value fn, Value sentinel) : fn_(std::move(fn)), sentinel_(std::move(sentinel)) {}
  Result<IterStep> Next() override {
    if (done_ || !hooks().call) return IterStep{};
    auto got = hooks().call(fn_, {});
    if (got.is_error()) {
      // An error ends the iterator for good: the caller gets it once, and later steps report the
      // end without calling fn_ again.
      done_ = true;
      return got.take_error();
    }
    auto eq = EqualErr(got.value(), sentinel_);
    // The value equal to the sentinel is not handed out. A function returning 3, 1, 0 with
    // sentinel 0 gives 3 and 1.
    if (eq.ok() && eq.value()) {
      done_ = true;
      return IterStep{};
    }
    return produced(got.take_value());
  }
  void Traverse(Visitor& v) override {
    visitValue(fn_, v);
    visitValue(sentinel_, v);
  }
  void Clear() override {
    done_ = true;
    Value fn = std::move(fn_), sentinel = std::move(sentinel_);
  }

 private:
  Value fn_, sentinel_;
  bool done_ = false;
};

Result<Value> enumerateIter(const Value& iterable, int64_t start) {
  return Value(New<EnumerateIterator>(TRY(Stepper::Open(iterable)), start));
}

// enumerate's start: an int64 int or a bool; anything else counts as 0.
int64_t startOf(const Value& v) {
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return v.AsBool();
  return 0;
}

// Without strict the result is lazy. With it the columns are drained left to right and rows are
// built before anything is returned, so an endless source does not come back from the call.
Result<Value> zipIter(Args its, bool strict) {
  if (!strict) return Value(New<ZipMapIterator>(std::nullopt, TRY(openAll(its))));
  std::vector<std::vector<Value>> columns;
  for (size_t i = 0; i < its.size(); i++) {
    columns.push_back(TRY(collect(its[i])));
    // Compared as soon as it is drained, so a mismatch leaves the later arguments unread. For [1,
    // 2] and [3], i is 1 and the sizes are 1 and 2: "zip() argument 2 is shorter than argument 1".
    if (i > 0 && columns[i].size() != columns[0].size())
      return Err("ValueError", "zip() argument " + count(i + 1) + " is " +
                                   (columns[i].size() < columns[0].size() ? "shorter" : "longer") +
                                   " than argument 1");
  }
  std::vector<Value> rows;
  // The loop above left all columns equally long, so the first one's size is a valid bound for
  // col[r] in every column.
  size_t n = columns.empty() ? 0 : columns[0].size();
  for (size_t r = 0; r < n; r++) {
    std::vector<Value> row;
    for (auto& col : columns) row.push_back(col[r]);
    rows.push_back(Value(NewTuple(std::move(row))));
  }
  // The finished rows are wrapped so that the strict form also gives an iterator and not a list.
  return Value(New<CursorIterator>(TRY(Stepper::Open(Value(NewList(std::move(rows))))), false));
}

// reversed() of an instance with __len__ and __getitem__.
Result<Value> reversedSequence(const Value& seq) {
  const Value* len = dunder(seq, "__len__");
  const Value* getitem = dunder(seq, "__getitem__");
  // Both methods must exist before __len__ is called, so an unsuitable instance is refused without
  // running its code.
  if (len == nullptr || getitem == nullptr) return typeError("argument to reversed() must be a sequence");
  Value n = TRY(callDunder(*len, seq));
  // The index is kept as an int64, so a wide int is refused along with values that are not
  // integers.
  if (!n.IsSmallInt() && !n.IsBool()) return typeError("__len__() should return an integer");
  // A length of 3 starts at index 2; a length of 0 gives -1, which ends the iterator at its first
  // step.
  int64_t last = (n.IsBool() ? int64_t(n.AsBool()) : n.AsSmallInt()) - 1;
  return Value(New<ReversedIterator>(seq, *getitem, last));
}

// A list is walked in place; anything else from a snapshot no one else sees.
Value reversedList(Ref<List> list) {
  // Read before the next line moves list away.
  int64_t last = static_cast<int64_t>(list->items.size()) - 1;
  return Value(New<ReversedIterator>(Value(std::move(list)), Value(), last));
}

// Stops at the first item whose truth differs from isAll and returns the opposite of isAll; an
// exhausted source gives isAll itself. So all([]) is True and any([]) is False, and any([0, 3, 5])
// stops at the 3 without reading the 5.
Result<Value> anyAll(Args args, bool isAll) {
  const char* name = isAll ? "all" : "any";
  if (args.size() != 1) return typeError(std::string(name) + " expected 1 argument, got " + count(args.size()));
  Stepper next = TRY(Stepper::Open(args[0]));
  while (true) {
    IterStep s = TRY(next.Next());
    if (!s.more) return Value::Bool(isAll);
    if (Truthy(s.value) != isAll) return Value::Bool(!isAll);
  }
}

}  // namespace

Result<Value> lenFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("len() takes exactly one argument (" + count(args.size()) + " given)");
  const Value& v = args[0];
  if (v.IsHeap()) {
    switch (v.obj()->kind()) {
      // Unlike the other lengths here, a range's can fail, and its error is passed on.
      case Kind::Range: return MakeInt(TRY(v.as<Range>()->Len()));
      case Kind::Str: return MakeInt(v.as<Str>()->RuneLen());
      case Kind::Bytes: return MakeInt(int64_t(v.as<Bytes>()->size()));
      case Kind::ByteArray: return MakeInt(int64_t(v.as<ByteArray>()->data.size()));
      case Kind::MemoryView: return MakeInt(int64_t(v.as<MemoryView>()->data().size()));
      case Kind::List: return MakeInt(int64_t(v.as<List>()->items.size()));
      case Kind::Tuple: return MakeInt(int64_t(v.as<Tuple>()->size()));
      case Kind::Set: return MakeInt(v.as<Set>()->size());
      case Kind::Dict: return MakeInt(v.as<Dict>()->size());
      case Kind::DictView: return MakeInt(v.as<DictView>()->size());
      case Kind::Instance: {
        // Interned once: len() of a subclass of list or dict comes here at each call.
        static const Str* const kLen = Intern("__len__").get();
        // The class's own __len__ comes before the payload, so a list subclass that defines one
        // decides its own length.
        if (const Value* len = dunder(v, kLen)) return callDunder(*len, v);
        const Value& payload = v.as<Instance>()->payload;
        if (!payload.IsNone()) {
          // Without __len__, the native value the instance carries is measured by calling lenFn
          // again. It writes nothing, so DiscardSink fills the sink parameter.
          Value inner[1] = {payload};
          return lenFn(DiscardSink(), inner);
        }
        break;
      }
      case Kind::Class:
        // len(C) asks the metaclass; a __len__ defined in C itself serves C's instances, not C.
        if (const Value* len = metaDunder(v, "__len__")) return callDunder(*len, v);
        break;
      default: break;
    }
  }
  return typeError("object of type '" + typeName(v) + "' has no len()");
}

Result<Value> iterFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("iter expected 1 or 2 arguments, got " + count(args.size()));
  // Nothing is called yet: the function first runs at the first step.
  if (args.size() == 2) return Value(New<SentinelIterator>(args[0], args[1]));
  const Value& v = args[0];
  // A generator is its own iterator, so the same object comes back and both names share one
  // position.
  if (v.Is(Kind::Generator)) return v;
  if (v.Is(Kind::Instance)) {
    if (const Value* it = dunder(v, "__iter__")) {
      Value r = TRY(callDunder(*it, v));
      // An object with its own __next__ is returned as it is, so the script sees the one it made.
      // Other results, such as a list, still go through NewIter.
      if (dunder(r, "__next__")) return r;
      return NewIter(r);
    }
  }
  return NewIter(v);
}

Result<Value> nextFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("next expected 1 or 2 arguments");
  const Value& it = args[0];
  const Value* deflt = args.size() == 2 ? &args[1] : nullptr;
  if (auto* iter = it.dyn<Iterator>()) {
    // An error in the step is passed on even when a default was given; the default stands in for
    // plain exhaustion.
    IterStep s = TRY(iter->Next());
    if (s.more) return std::move(s.value);
    if (deflt) return *deflt;
    return stopIteration();
  }
  if (it.Is(Kind::Generator)) {
    Resumed r = TRY(ResumeGenerator(it, Value(), nullptr));
    if (r.more) return std::move(r.value);
    if (deflt) return *deflt;
    // The body's return value travels on the StopIteration.
    return Error::Raised(Value(NewStopIteration(it.as<Generator>()->StopValue())));
  }
  if (it.Is(Kind::Instance)) {
    const Value* nx = dunder(it, "__next__");
    if (nx == nullptr) return typeError("'" + typeName(it) + "' object is not an iterator");
    auto r = callDunder(*nx, it);
    if (r.is_error() && deflt) {
      // An instance signals its end by raising StopIteration, so that error alone is exchanged for
      // the default. Other errors, and a StopIteration with no default, reach the caller
      // unchanged.
      Error err = r.error();
      if (IsStopIteration(&err)) return *deflt;
    }
    return r;
  }
  return typeError("'" + typeName(it) + "' object is not an iterator");
}

Result<Value> reversedFn(OutputSink&, Args args) {
  if (args.size() != 1)
    return typeError("reversed() takes exactly one argument (" + count(args.size()) + " given)");
  const Value& seq = args[0];
  // Without a call hook dunder finds no methods, so an instance then skips this block and goes to
  // the snapshot.
  if (auto* inst = seq.dyn<Instance>(); inst && hooks().call) {
    // A class's own __reversed__ wins also over a payload (a native deque).
    if (const Value* rev = dunder(seq, "__reversed__")) return callDunder(*rev, seq);
    // An instance that carries a payload and has no __reversed__ is drained at the end of this
    // function instead.
    if (inst->payload.IsNone()) return reversedSequence(seq);
  }
  if (auto* l = seq.dyn<List>()) return reversedList(Ref<List>(l));
  // The drained items go into a fresh list walked by the same ReversedIterator, so later changes
  // to the source do not show in the result.
  return reversedList(NewList(TRY(collect1(args, "reversed"))));
}

Result<Value> enumerateFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("enumerate() takes 1 or 2 arguments");
  return enumerateIter(args[0], args.size() == 2 ? startOf(args[1]) : 0);
}

Result<Value> enumerateKw(OutputSink&, Args args, Kwargs kwargs) {
  if (args.empty() || args.size() > 2) return typeError("enumerate() takes 1 or 2 positional arguments");
  int64_t start = args.size() == 2 ? startOf(args[1]) : 0;
  for (const Kwarg& k : kwargs) {
    // Unknown keywords are refused before the iterable is opened, so a failed call has not yet
    // started it.
    if (k.name->view() != "start")
      return typeError("'" + std::string(k.name->view()) + "' is an invalid keyword argument for enumerate()");
    start = startOf(k.value);
  }
  return enumerateIter(args[0], start);
}

Result<Value> zipFn(OutputSink&, Args args) { return zipIter(args, false); }

Result<Value> zipKw(OutputSink&, Args args, Kwargs kwargs) {
  bool strict = false;
  for (const Kwarg& k : kwargs) {
    if (k.name->view() != "strict")
      return typeError("zip() got an unexpected keyword argument '" + std::string(k.name->view()) + "'");
    strict = Truthy(k.value);
  }
  return zipIter(args, strict);
}

Result<Value> mapFn(OutputSink&, Args args) {
  if (args.size() < 2) return typeError("map() must have at least two arguments");
  // The size check above ensures at least one source after the function is split off, so a map
  // does not meet the empty case in Next.
  return Value(New<ZipMapIterator>(args[0], TRY(openAll(args.subspan(1)))));
}

Result<Value> filterFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("filter expected 2 arguments, got " + count(args.size()));
  return Value(New<FilterIterator>(args[0], TRY(Stepper::Open(args[1]))));
}

Result<Value> anyFn(OutputSink&, Args args) { return anyAll(args, false); }
Result<Value> allFn(OutputSink&, Args args) { return anyAll(args, true); }

}  // namespace builtins
