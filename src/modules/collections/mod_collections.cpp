// The _collections module: the native deque under the embedded collections
// module.
//
// A deque is an instance of the class "collections.deque" (or of a script
// subclass) whose payload is a DequeState: a std::deque of values, so both
// ends take and give items in constant time and indexing is constant time
// too. Its methods live on the class and get the instance first, as the
// methods of re's Pattern do.
//
// Script code can run in the middle of an operation (an item's __eq__, an
// iterable's __next__): the state is re-read after every such call, never
// kept as an iterator or pointer into the storage. Every change of length
// or order bumps a counter; iterators, count, index, remove and `in` compare
// it after each step and fail as the language's deque does when it moved.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "builtins/common.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/operators/binary.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/operators/equality.h"
#include "object/classes/genericalias.h"
#include "object/containers/indexconv.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/functions/methodobj.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "token/token.h"

namespace builtins::coll {

using namespace object;

namespace {

// Holds the contents of one deque as the payload of its script instance. It is a Container so that
// the collector can follow cycles through the items, such as a deque that contains itself. Code
// that changes the length or order of items from outside has to bump state as well, since searches
// and iterators have no other way to notice.
class DequeState final : public Container {
 public:
  static constexpr Kind kKind = Kind::Native;
  DequeState() : Container(kKind) {}
  std::string_view TypeName() const override { return "collections.deque"; }
  // Values that are not on the heap refer to no object, so there is nothing to visit for them.
  void Traverse(Visitor& v) override {
    for (const Value& x : items)
      if (x.IsHeap()) v.Visit(x.obj());
  }
  // The items are swapped out first and released when gone leaves scope. By then the deque is
  // empty and the counter has moved, so code run by the release of an item meets a finished state
  // and not a half-cleared one.
  void Clear() override {
    std::deque<Value> gone;
    gone.swap(items);
    ++state;
  }

  // Kind::Native does not tell one native payload from another, so the address of the static tag
  // does. It is the address that is compared; the value stored in tag plays no part.
  static DequeState* From(const Value& payload) {
    auto* s = payload.Is(Kind::Native) ? static_cast<DequeState*>(payload.obj()) : nullptr;
    return s && s->tag_ == &tag ? s : nullptr;
  }

  std::deque<Value> items;
  int64_t maxlen = -1;  // -1: unbounded
  uint64_t state = 0;   // bumped by every change of length or order

 private:
  static inline const char tag = 0;
  const void* tag_ = &tag;
};

// Declared early because sameKind and dequeNew need the class, while its definition has to follow
// the methods it registers.
Class* dequeClass();

// Looks at the payload and not at the class, so instances of script subclasses are accepted too.
// Any other value gives null, which comparison and addition use to recognise a foreign operand.
DequeState* stateOf(const Value& v) {
  auto* inst = v.dyn<Instance>();
  return inst ? DequeState::From(inst->payload) : nullptr;
}

// Finds the receiver in args[0]; the methods call this before they touch any argument. The pointer
// is borrowed from the instance, which is why count, firstEqual and repr take a Ref of their own
// before running script code.
Result<DequeState*> self(Args args, std::string_view method) {
  if (!args.empty())
    if (DequeState* d = stateOf(args[0])) return d;
  return Err("TypeError", "descriptor '" + std::string(method) + "' for 'collections.deque' objects doesn't apply to a '" +
                              (args.empty() ? std::string("NoneType") : typeName(args[0])) + "' object");
}

// Checks the number of arguments without the receiver: d.append(1, 2) arrives as three values and
// is reported as "2 given". It must come after self, which has proved that args is not empty; with
// no receiver the subtraction would wrap around.
Status arity(Args args, size_t lo, size_t hi, std::string_view method) {
  size_t n = args.size() - 1;
  if (n >= lo && n <= hi) return Ok();
  if (lo == hi && lo == 1)
    return Err("TypeError", "deque." + std::string(method) + "() takes exactly one argument (" + std::to_string(n) +
                                " given)");
  if (lo == hi && lo == 0)
    return Err("TypeError", "deque." + std::string(method) + "() takes no arguments (" + std::to_string(n) + " given)");
  if (n < lo)
    return Err("TypeError", std::string(method) + " expected at least " + std::to_string(lo) + " argument" +
                                (lo == 1 ? "" : "s") + ", got " + std::to_string(n));
  return Err("TypeError", std::string(method) + " expected at most " + std::to_string(hi) + " arguments, got " +
                              std::to_string(n));
}

Error mutated() { return Err("RuntimeError", "deque mutated during iteration"); }
Error outOfRange() { return Err("IndexError", "deque index out of range"); }

// Two failures hide behind a result that is not ok: an int too large for 64 bits, and a value that
// is no integer at all. An error raised during the conversion itself is passed on by TRY.
Result<int64_t> indexArg(const Value& v) {
  IndexValue iv = TRY(asIndexErr(v));
  if (!iv.ok) {
    if (v.IsInt()) return Err("OverflowError", "Python int too large to convert to C ssize_t");
    return Err("TypeError", "'" + typeName(v) + "' object cannot be interpreted as an integer");
  }
  return iv.n;
}

// Appends at one end, dropping from the other when the deque is full.
void push(DequeState& d, Value x, bool left) {
  // A deque with maxlen 0 takes nothing. Without this return the size would equal maxlen below and
  // an item would be popped from an empty std::deque, which is undefined. Nothing changes, so the
  // counter stays put.
  if (d.maxlen == 0) return;
  // With maxlen 3 and [1, 2, 3], appending 4 at the right drops the 1 and leaves [2, 3, 4]; adding
  // 0 at the left drops the 3 and leaves [0, 1, 2]. An unbounded deque has maxlen -1, which no
  // size equals.
  if (static_cast<int64_t>(d.items.size()) == d.maxlen) {
    if (left) d.items.pop_back();
    else d.items.pop_front();
  }
  if (left) d.items.push_front(std::move(x));
  else d.items.push_back(std::move(x));
  ++d.state;
}

// Adds every item of an iterable at one end. The deque itself is copied
// first, so extending a deque by itself doubles it once.
Status extend(DequeState& d, const Value& self, const Value& iterable, bool left) {
  // Walking the live deque would fail at the second step, as the first push moves the counter that
  // its iterator checks. From the copy, [1, 2] extended on the left by itself takes 1 and then 2
  // at the front and becomes [2, 1, 1, 2].
  if (iterable.IsHeap() && self.IsHeap() && iterable.obj() == self.obj()) {
    std::vector<Value> copy(d.items.begin(), d.items.end());
    for (Value& x : copy) push(d, std::move(x), left);
    return Ok();
  }
  // Items go in as they are produced, so when the iterable fails part way, those already pushed
  // stay in the deque.
  Stepper st = TRY(Stepper::Open(iterable));
  for (;;) {
    IterStep s = TRY(st.Next());
    if (!s.more) break;
    push(d, std::move(s.value), left);
  }
  return Ok();
}

// Turns the deque to the right by n, or to the left when n is negative, by moving items from one
// end to the other. It goes whichever way is shorter, so at most half of the items are moved.
void rotate(DequeState& d, int64_t n) {
  int64_t len = static_cast<int64_t>(d.items.size());
  if (len <= 1) return;
  // The return above leaves len at 2 or more, so the remainder is defined. It keeps the sign of n,
  // hence the correction: with five items, 7 becomes 2 and -1 becomes 4.
  n %= len;
  if (n < 0) n += len;
  // A turn by a multiple of the length changes no position, so the counter stays and running
  // iterators can go on.
  if (n == 0) return;
  // Moving one item per step keeps the storage in place; for large turns
  // std::rotate over the whole deque is cheaper.
  if (n <= len / 2) {
    for (int64_t i = 0; i < n; ++i) {
      Value x = std::move(d.items.back());
      d.items.pop_back();
      d.items.push_front(std::move(x));
    }
  } else {
    // A right turn by n is a left turn by len - n. With five items and n = 4, one item moves from
    // the front to the back.
    for (int64_t i = 0; i < len - n; ++i) {
      Value x = std::move(d.items.front());
      d.items.pop_front();
      d.items.push_back(std::move(x));
    }
  }
  ++d.state;
}

// A position of d[i]: negative counts from the end.
Result<size_t> position(const DequeState& d, const Value& index) {
  // Other kinds are turned away before any conversion. Instances are let through because they may
  // supply __index__.
  if (!(index.IsInt() || index.IsBool() || index.Is(Kind::Instance)))
    return Err("TypeError", "sequence index must be integer, not '" + typeName(index) + "'");
  IndexValue iv = TRY(asIndexErr(index));
  if (!iv.ok) {
    // An int too large for 64 bits lies outside any deque, so it gets the ordinary range error and
    // not an overflow error.
    if (index.IsInt()) return outOfRange();
    return Err("TypeError", "sequence index must be integer, not '" + typeName(index) + "'");
  }
  // The size is read after the conversion, because an instance's __index__ can run script code
  // that changes the deque. With four items, -1 becomes 3, while -5 becomes -1 and is out of
  // range.
  int64_t n = static_cast<int64_t>(d.items.size()), i = iv.n;
  if (i < 0) i += n;
  if (i < 0 || i >= n) return outOfRange();
  return static_cast<size_t>(i);
}

// A new deque of the same class and maxlen holding items.
Result<Value> sameKind(const Value& self, const DequeState& d, const std::vector<Value>& items) {
  // The cast needs no check: self has already found a deque payload in this value, and stateOf
  // finds one in an Instance alone.
  auto* inst = self.as<Instance>();
  if (inst->cls() == dequeClass()) {
    Ref<Instance> out = NewInstance(dequeClass());
    auto st = New<DequeState>();
    // maxlen has to be set before the pushes, as they do the trimming: five items with maxlen 3
    // leave the last three.
    st->maxlen = d.maxlen;
    for (const Value& x : items) push(*st, x, false);
    out->payload = Value(std::move(st));
    return Value(std::move(out));
  }
  // A subclass is made through its own constructor, as copy() does.
  Value list = Value(NewList(items));
  Value cls = Value(Ref<Class>(inst->cls()));
  // maxlen is passed only when there is one, so a subclass whose constructor takes just an
  // iterable can still be copied while it is unbounded.
  if (d.maxlen < 0) {
    Value a[1] = {list};
    return callValue(cls, a);
  }
  Value a[2] = {list, Value::Int(d.maxlen)};
  return callValue(cls, a);
}

// Copies the values out, so that callers can run script code per item while the deque itself is
// free to change.
std::vector<Value> snapshot(const DequeState& d) { return {d.items.begin(), d.items.end()}; }

// --- construction -----------------------------------------------------------

Result<Value> dequeNew(const Value&, Args args, Kwargs) {
  // Arguments after the class are left to __init__. The payload is attached here, so the methods
  // already work on an empty, unbounded deque when a subclass has an __init__ that never calls
  // this one.
  Class* cls = !args.empty() && args[0].Is(Kind::Class) ? args[0].as<Class>() : dequeClass();
  Ref<Instance> inst = NewInstance(cls);
  inst->payload = Value(New<DequeState>());
  return Value(std::move(inst));
}

Result<Value> dequeInit(const Value&, Args args, Kwargs kwargs) {
  DequeState* d = TRY(self(args, "__init__"));
  // Unbound marks an iterable that was not given, in which case nothing is added. An explicit None
  // is different: it goes to extend like any other value. For maxlen, None and absence mean the
  // same, no bound.
  Value iterable = Value::Unbound(), maxlen;
  // The receiver is counted in args, so three values are the deque, the iterable and maxlen.
  if (args.size() > 3) return Err("TypeError", "deque() takes at most 2 arguments (" + std::to_string(args.size() - 1) + " given)");
  if (args.size() > 1) iterable = args[1];
  if (args.size() > 2) maxlen = args[2];
  for (const Kwarg& kw : kwargs) {
    std::string_view k = kw.name->view();
    // A keyword is accepted while its position is still free; when the position is taken, the
    // later branch reports the clash.
    if (k == "iterable" && args.size() <= 1) iterable = kw.value;
    else if (k == "maxlen" && args.size() <= 2) maxlen = kw.value;
    else if (k == "iterable" || k == "maxlen")
      return Err("TypeError", "argument for deque() given by name ('" + std::string(k) + "') and position");
    else return Err("TypeError", "'" + std::string(k) + "' is an invalid keyword argument for deque()");
  }
  int64_t limit = -1;
  if (!maxlen.IsNone()) {
    if (!(maxlen.IsInt() || maxlen.IsBool())) return Err("TypeError", "an integer is required");
    IndexValue iv = TRY(asIndexErr(maxlen));
    if (!iv.ok) return Err("OverflowError", "Python int too large to convert to C ssize_t");
    if (iv.n < 0) return Err("ValueError", "maxlen must be non-negative");
    limit = iv.n;
  }
  // Reached once the arguments have passed their checks, so a bad maxlen leaves the deque as it
  // was. The bound comes before the items so that the pushes respect it: [1, 2, 3] with maxlen 2
  // leaves [2, 3].
  d->maxlen = limit;
  // __init__ can be called again on a filled deque; the old items then give way to the new ones.
  // The counter moves so that iterators over the old contents fail.
  if (!d->items.empty()) {
    d->items.clear();
    ++d->state;
  }
  if (!iterable.IsUnbound()) TRY(extend(*d, args[0], iterable, false));
  return Value();
}

// --- the ends ---------------------------------------------------------------

template <bool kLeft>
Result<Value> dequeAppend(const Value&, Args args) {
  // One body serves append and appendleft; the template flag picks the end and the name used in
  // messages.
  DequeState* d = TRY(self(args, kLeft ? "appendleft" : "append"));
  TRY(arity(args, 1, 1, kLeft ? "appendleft" : "append"));
  push(*d, args[1], kLeft);
  return Value();
}

template <bool kLeft>
Result<Value> dequePop(const Value&, Args args) {
  DequeState* d = TRY(self(args, kLeft ? "popleft" : "pop"));
  TRY(arity(args, 0, 0, kLeft ? "popleft" : "pop"));
  // Has to come before front() and back(), which are undefined on an empty std::deque.
  if (d->items.empty()) return Err("IndexError", "pop from an empty deque");
  Value x;
  if (kLeft) {
    x = std::move(d->items.front());
    d->items.pop_front();
  } else {
    x = std::move(d->items.back());
    d->items.pop_back();
  }
  ++d->state;
  return x;
}

template <bool kLeft>
Result<Value> dequeExtend(const Value&, Args args) {
  DequeState* d = TRY(self(args, kLeft ? "extendleft" : "extend"));
  TRY(arity(args, 1, 1, kLeft ? "extendleft" : "extend"));
  TRY(extend(*d, args[0], args[1], kLeft));
  return Value();
}

Result<Value> dequeClear(const Value&, Args args) {
  DequeState* d = TRY(self(args, "clear"));
  TRY(arity(args, 0, 0, "clear"));
  // Clear moves the counter even when the deque was already empty, so an unfinished iterator fails
  // at its next step either way.
  d->Clear();
  return Value();
}

Result<Value> dequeRotate(const Value&, Args args) {
  DequeState* d = TRY(self(args, "rotate"));
  TRY(arity(args, 0, 1, "rotate"));
  // Without an argument the turn is one step to the right. The conversion may run script code, so
  // it is finished before rotate reads the length.
  int64_t n = args.size() > 1 ? TRY(indexArg(args[1])) : 1;
  rotate(*d, n);
  return Value();
}

Result<Value> dequeReverse(const Value&, Args args) {
  DequeState* d = TRY(self(args, "reverse"));
  TRY(arity(args, 0, 0, "reverse"));
  std::reverse(d->items.begin(), d->items.end());
  return Value();
}

Result<Value> dequeMaxlen(const Value&, Args args) {
  DequeState* d = TRY(self(args, "maxlen"));
  // This is the getter behind the maxlen property. The internal -1 never reaches a script; it is
  // shown as None.
  return d->maxlen < 0 ? Value() : Value::Int(d->maxlen);
}

// --- searching --------------------------------------------------------------

Result<Value> dequeCount(const Value&, Args args) {
  DequeState* d = TRY(self(args, "count"));
  TRY(arity(args, 1, 1, "count"));
  // A comparison can run script code that drops the other references to this state; the extra one
  // keeps d valid until the loop is done.
  Ref<Obj> keep(d);
  uint64_t state = d->state;
  int64_t count = 0;
  for (size_t i = 0; i < d->items.size(); ++i) {
    // A copy and not a reference, because the comparison might remove this very item from the
    // deque while it is being compared.
    Value x = d->items[i];
    bool eq = TRY(EqualErr(x, args[1]));
    // Checked after each comparison and before its result counts, so the next index is used on an
    // unchanged deque.
    if (d->state != state) return mutated();
    count += eq;
  }
  return Value::Int(count);
}

// The position of the first item in [from, to) equal to x, or -1. The
// comparisons may run script code: a deque changed by one fails with
// `mutation` (what CPython raises differs between the methods).
Result<int64_t> firstEqual(DequeState* d, const Value& x, int64_t from, int64_t to, const char* mutation) {
  Ref<Obj> keep(d);
  uint64_t state = d->state;
  // from must not be negative. to may lie beyond the end, since the current size bounds the loop
  // as well; callers that search the whole deque pass INT64_MAX.
  for (int64_t i = from; i < to && i < static_cast<int64_t>(d->items.size()); ++i) {
    Value item = d->items[i];
    bool eq = TRY(EqualErr(item, x));
    // Tested before eq, so that even a match fails if the comparison changed the deque. A returned
    // position is therefore still right for the caller.
    if (d->state != state) return Err(mutation, "deque mutated during iteration");
    if (eq) return i;
  }
  return -1;
}

Result<Value> dequeContains(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__contains__"));
  TRY(arity(args, 1, 1, "__contains__"));
  return Value::Bool(TRY(firstEqual(d, args[1], 0, INT64_MAX, "RuntimeError")) >= 0);
}

Result<int64_t> sliceIndex(const Value& v) {
  IndexValue iv = TRY(asIndexErr(v));
  if (iv.ok) return iv.n;
  // An int beyond 64 bits is clamped and not refused, as slice bounds are: the comparison with
  // zero gives its sign, so 10**30 becomes INT64_MAX and -10**30 becomes INT64_MIN.
  if (v.IsInt()) return v.IsSmallInt() ? v.AsSmallInt() : (Truthy(TRY(Binary(int64_t(token::Type::Less), v, Value::Int(0)))) ? INT64_MIN : INT64_MAX);
  return Err("TypeError", "slice indices must be integers or have an __index__ method");
}

Result<Value> dequeIndex(const Value&, Args args) {
  DequeState* d = TRY(self(args, "index"));
  TRY(arity(args, 1, 3, "index"));
  int64_t n = static_cast<int64_t>(d->items.size());
  int64_t start = args.size() > 2 ? TRY(sliceIndex(args[2])) : 0;
  int64_t stop = args.size() > 3 ? TRY(sliceIndex(args[3])) : n;
  // Negative bounds count from the end and stop at zero: with five items, -2 becomes 3 and -9
  // becomes 0. Adding n, which is not negative, to INT64_MIN cannot overflow.
  if (start < 0) start = std::max<int64_t>(start + n, 0);
  if (stop < 0) stop = std::max<int64_t>(stop + n, 0);
  stop = std::min(stop, n);
  // A start beyond stop is pulled back to it, which leaves an empty range and so the "is not in
  // deque" error.
  start = std::min(start, stop);
  int64_t at = TRY(firstEqual(d, args[1], start, stop, "RuntimeError"));
  if (at >= 0) return Value::Int(at);
  return Err("ValueError", TRY(ReprErr(args[1])) + " is not in deque");
}

Result<Value> dequeRemove(const Value&, Args args) {
  DequeState* d = TRY(self(args, "remove"));
  TRY(arity(args, 1, 1, "remove"));
  // Here a change during the search is reported as an IndexError, where index and __contains__
  // raise a RuntimeError.
  int64_t at = TRY(firstEqual(d, args[1], 0, INT64_MAX, "IndexError"));
  if (at >= 0) {
    d->items.erase(d->items.begin() + static_cast<ptrdiff_t>(at));
    ++d->state;
    return Value();
  }
  return Err("ValueError", TRY(ReprErr(args[1])) + " is not in deque");
}

Result<Value> dequeInsert(const Value&, Args args) {
  DequeState* d = TRY(self(args, "insert"));
  TRY(arity(args, 2, 2, "insert"));
  int64_t i = TRY(indexArg(args[1]));
  // Read after indexArg, whose conversion may run script code that changes the length.
  int64_t n = static_cast<int64_t>(d->items.size());
  // A full deque refuses an insert, unlike push, which makes room by dropping an item at the far
  // end. With maxlen 0 no insert can succeed.
  if (d->maxlen >= 0 && n >= d->maxlen) return Err("IndexError", "deque already at its maximum size");
  // Positions outside the deque are clamped and not refused: with three items, -10 inserts at the
  // front and 99 at the end.
  if (i < 0) i = std::max<int64_t>(i + n, 0);
  i = std::min(i, n);
  d->items.insert(d->items.begin() + static_cast<ptrdiff_t>(i), args[2]);
  ++d->state;
  return Value();
}

// --- items by position ------------------------------------------------------

Result<Value> dequeGetItem(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__getitem__"));
  TRY(arity(args, 1, 1, "__getitem__"));
  return d->items[TRY(position(*d, args[1]))];
}

Result<Value> dequeSetItem(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__setitem__"));
  TRY(arity(args, 2, 2, "__setitem__"));
  size_t i = TRY(position(*d, args[1]));
  Value old = std::move(d->items[i]);  // dropped after the store
  // Neither length nor order changes, so the counter is left alone and a loop over the deque may
  // replace items as it goes.
  d->items[i] = args[2];
  return Value();
}

Result<Value> dequeDelItem(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__delitem__"));
  TRY(arity(args, 1, 1, "__delitem__"));
  size_t i = TRY(position(*d, args[1]));
  // Moved out so that the value is released on return, after the erase and the counter; code run
  // by that release then sees the deque without the item.
  Value old = std::move(d->items[i]);
  d->items.erase(d->items.begin() + static_cast<ptrdiff_t>(i));
  ++d->state;
  return Value();
}

Result<Value> dequeLen(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__len__"));
  return Value::Int(static_cast<int64_t>(d->items.size()));
}

// --- iteration --------------------------------------------------------------

// A deque's iterator: a position counted from the end it started at, and
// the deque's change stamp, so a mutation during iteration is reported.
class DequeIterator final : public Iterator {
 public:
  // Holds a reference to the state and not to the script instance, so the items stay reachable
  // even when the instance is gone. The counter and the length are taken now, and changes are
  // measured from this moment.
  DequeIterator(DequeState* d, bool reverse) : d_(Value(Ref<DequeState>(d))), state_(d->state), left_(d->items.size()), reverse_(reverse) {}
  Result<IterStep> Next() override {
    // Comes first so that a finished iterator stays finished whatever happens to the deque later.
    // It also keeps Next away from d_ once Clear has emptied it.
    if (left_ == 0) return IterStep{};
    DequeState* d = d_.as<DequeState>();
    if (d->state != state_) {
      // The error is raised once; after it the iterator reports its end.
      left_ = 0;
      return mutated();
    }
    // left_ gives the position from either end. With five items the first step has left_ at 5 and
    // reads index 0 forwards or 4 in reverse; the next has 4 and reads 1 or 3. The check above
    // guarantees that the size is still the one left_ started from.
    size_t at = reverse_ ? left_ - 1 : d->items.size() - left_;
    --left_;
    return IterStep{d->items[at], true};
  }
  int64_t LenHint() const override { return static_cast<int64_t>(left_); }
  void Traverse(Visitor& v) override {
    if (d_.IsHeap()) v.Visit(d_.obj());
  }
  void Clear() override {
    // Set before the reference is let go, so a Next call made during the release already finds the
    // iterator at its end.
    left_ = 0;
    Value gone = std::move(d_);
  }

 private:
  Value d_;  // the DequeState
  uint64_t state_;
  size_t left_;
  bool reverse_;
};

template <bool kReverse>
Value iterOver(DequeState* d) {
  return Value(New<DequeIterator>(d, kReverse));
}

Result<Value> dequeIter(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__iter__"));
  return iterOver<false>(d);
}

Result<Value> dequeReversed(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__reversed__"));
  return iterOver<true>(d);
}

// --- whole-deque operations -------------------------------------------------

Result<Value> dequeCopy(const Value&, Args args) {
  DequeState* d = TRY(self(args, "copy"));
  TRY(arity(args, 0, 0, "copy"));
  // A shallow copy: the new deque holds the same item objects.
  return sameKind(args[0], *d, snapshot(*d));
}

Result<Value> dequeRepr(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__repr__"));
  // Marks this deque as being printed, so that one which contains itself shows "[...]" at the
  // inner place and does not recurse without end.
  ReprScope scope(args[0].obj());
  if (scope.busy()) return Value(NewStr("[...]"));
  std::string out = args[0].as<Instance>()->cls()->name;
  // Keeps what follows the last dot, so "collections.deque" prints as "deque"; a subclass prints
  // under its own name.
  if (size_t dot = out.rfind('.'); dot != std::string::npos) out.erase(0, dot + 1);
  Ref<Obj> keep(d);
  // An item's repr can run script code that changes the deque. The text is built from this copy,
  // so such a change neither fails the call nor shows among the items.
  std::vector<Value> items = snapshot(*d);
  out += "([";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    TRY(AppendReprErr(out, items[i]));
  }
  out += "]";
  // Gives, for example, deque([1, 2], maxlen=5); an unbounded deque shows no maxlen.
  if (d->maxlen >= 0) out += ", maxlen=" + std::to_string(d->maxlen);
  out += ")";
  return Value(NewStr(out));
}

// ==, !=, <, <=, >, >= item by item, as lists compare; NotImplemented
// against anything but a deque.
template <token::Type kOp>
Result<Value> dequeCompare(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__eq__"));
  if (args.size() != 2) return Err("TypeError", "expected 1 argument, got " + std::to_string(args.size() - 1));
  DequeState* e = stateOf(args[1]);
  if (e == nullptr) return Value::NotImplemented();
  // Both sides are copied because comparing items can run script code that changes either deque.
  // maxlen takes no part in the comparison.
  std::vector<Value> xs = snapshot(*d), ys = snapshot(*e);
  if constexpr (kOp == token::Type::Eq || kOp == token::Type::NotEq) {
    // Deques of different lengths are unequal without a single item being compared; otherwise the
    // loop ends at the first difference.
    bool same = xs.size() == ys.size();
    for (size_t i = 0; same && i < xs.size(); ++i) same = TRY(EqualErr(xs[i], ys[i]));
    return Value::Bool(kOp == token::Type::Eq ? same : !same);
  } else {
    return compareSeq(int64_t(kOp), xs, ys);
  }
}

Result<Value> dequeAdd(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__add__"));
  TRY(arity(args, 1, 1, "__add__"));
  DequeState* e = stateOf(args[1]);
  if (e == nullptr)
    return Err("TypeError", "can only concatenate deque (not \"" + typeName(args[1]) + "\") to deque");
  std::vector<Value> items = snapshot(*d);
  items.insert(items.end(), e->items.begin(), e->items.end());
  // The left operand decides the class and maxlen of the result: [1, 2] with maxlen 3 plus [3, 4]
  // gives [2, 3, 4]. The right one gives just its items.
  return sameKind(args[0], *d, items);
}

Result<Value> dequeIAdd(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__iadd__"));
  TRY(arity(args, 1, 1, "__iadd__"));
  // Takes any iterable, where __add__ insists on a deque. The receiver is returned, so the name on
  // the left of += keeps the same object.
  TRY(extend(*d, args[0], args[1], false));
  return args[0];
}

Result<int64_t> repeatArg(const Value& v) {
  IndexValue iv = TRY(repeatCount(v));
  if (!iv.ok) {
    if (v.IsInt()) return Err("OverflowError", "cannot fit 'int' into an index-sized integer");
    return Err("TypeError", "can't multiply sequence by non-int of type '" + typeName(v) + "'");
  }
  return iv.n;
}

// The items of d repeated n times, keeping only the last maxlen of them.
Result<std::vector<Value>> repeated(const DequeState& d, int64_t n) {
  if (n <= 0 || d.items.empty()) return std::vector<Value>{};
  int64_t len = static_cast<int64_t>(d.items.size());
  // Caps the work before anything is built. With two items, maxlen 5 and n = 1000000, n becomes 5
  // / 2 + 1 = 3; six items are made and the first is cut. That many copies always cover maxlen,
  // and the tail is the same as that of the full repetition.
  if (d.maxlen >= 0) n = std::min(n, d.maxlen / len + 1);
  std::vector<Value> items = TRY(repeatSeq(snapshot(d), n));
  if (d.maxlen >= 0 && static_cast<int64_t>(items.size()) > d.maxlen)
    items.erase(items.begin(), items.end() - d.maxlen);
  return items;
}

Result<Value> dequeMul(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__mul__"));
  TRY(arity(args, 1, 1, "__mul__"));
  int64_t n = TRY(repeatArg(args[1]));
  return sameKind(args[0], *d, TRY(repeated(*d, n)));
}

Result<Value> dequeIMul(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__imul__"));
  TRY(arity(args, 1, 1, "__imul__"));
  int64_t n = TRY(repeatArg(args[1]));
  std::vector<Value> items = TRY(repeated(*d, n));
  // The new contents are built in full before the swap, so a failure above leaves the deque
  // untouched. Afterwards gone holds the old items and releases them on return, once the counter
  // has moved. A count of zero or less empties the deque.
  std::deque<Value> gone(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  gone.swap(d->items);
  ++d->state;
  return args[0];
}

// (class, arguments, instance fields or None, iterator over the items): how
// copy and pickle rebuild a deque.
Result<Value> dequeReduce(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__reduce__"));
  auto* inst = args[0].as<Instance>();
  Value cls = Value(Ref<Class>(inst->cls()));
  // The constructor arguments are () or ((), maxlen). The iterable is left empty because the items
  // travel separately, through the iterator in the last place.
  Value ctor = d->maxlen < 0 ? Value(NewTuple()) : Value(NewTuple({Value(NewTuple()), Value::Int(d->maxlen)}));
  Value fields = inst->FieldNames().empty() && !inst->has_dict() ? Value() : inst->Dict();
  // The iterator reads the live deque, not a copy, so a change made before it is used up ends in
  // the mutation error.
  return Value(NewTuple({cls, ctor, fields, iterOver<false>(d)}));
}

Result<Value> dequeClassGetItem(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "__class_getitem__ expected 1 argument");
  return Value(NewGenericAlias(args[0], args[1]));
}

Result<Value> dequeSizeof(const Value&, Args args) {
  DequeState* d = TRY(self(args, "__sizeof__"));
  // The record, plus the block storage std::deque keeps (blocks of 512 bytes).
  size_t blocks = (d->items.size() * sizeof(Value) + 511) / 512 + 1;
  // An empty deque still counts one block: (0 + 511) / 512 is 0, plus 1.
  return Value::Int(static_cast<int64_t>(sizeof(Instance) + sizeof(DequeState) + blocks * 512));
}

Class* dequeClass() {
  // Process-wide and never freed, like the other classes made at start-up.
  static Class* c = [] {
    Class* k = New<Class>("collections.deque", std::vector<Ref<Class>>{}).release();
    k->module = "collections";
    // No attribute dictionary, room for weak references, and only dequeNew
    // makes the payload.
    k->native_new = true;
    k->attrs.Set(Intern("__slots__"), Value(NewTuple({Value(NewStr("__weakref__"))})));
    AddNativeMethod(k, "__new__", dequeNew);
    AddNativeMethod(k, "__init__", dequeInit);
    AddNativeMethod(k, "append", dequeAppend<false>);
    AddNativeMethod(k, "appendleft", dequeAppend<true>);
    AddNativeMethod(k, "pop", dequePop<false>);
    AddNativeMethod(k, "popleft", dequePop<true>);
    AddNativeMethod(k, "extend", dequeExtend<false>);
    AddNativeMethod(k, "extendleft", dequeExtend<true>);
    AddNativeMethod(k, "clear", dequeClear);
    AddNativeMethod(k, "rotate", dequeRotate);
    AddNativeMethod(k, "reverse", dequeReverse);
    AddNativeMethod(k, "count", dequeCount);
    AddNativeMethod(k, "index", dequeIndex);
    AddNativeMethod(k, "remove", dequeRemove);
    AddNativeMethod(k, "insert", dequeInsert);
    AddNativeMethod(k, "copy", dequeCopy);
    AddNativeMethod(k, "__copy__", dequeCopy);
    AddNativeMethod(k, "__len__", dequeLen);
    AddNativeMethod(k, "__contains__", dequeContains);
    AddNativeMethod(k, "__getitem__", dequeGetItem);
    AddNativeMethod(k, "__setitem__", dequeSetItem);
    AddNativeMethod(k, "__delitem__", dequeDelItem);
    AddNativeMethod(k, "__iter__", dequeIter);
    AddNativeMethod(k, "__reversed__", dequeReversed);
    AddNativeMethod(k, "__repr__", dequeRepr);
    AddNativeMethod(k, "__eq__", dequeCompare<token::Type::Eq>);
    AddNativeMethod(k, "__ne__", dequeCompare<token::Type::NotEq>);
    AddNativeMethod(k, "__lt__", dequeCompare<token::Type::Less>);
    AddNativeMethod(k, "__le__", dequeCompare<token::Type::LessEq>);
    AddNativeMethod(k, "__gt__", dequeCompare<token::Type::Greater>);
    AddNativeMethod(k, "__ge__", dequeCompare<token::Type::GreaterEq>);
    AddNativeMethod(k, "__add__", dequeAdd);
    AddNativeMethod(k, "__iadd__", dequeIAdd);
    AddNativeMethod(k, "__mul__", dequeMul);
    // The same function serves both orders, since the deque is args[0] and the count args[1] for n
    // * d as well.
    AddNativeMethod(k, "__rmul__", dequeMul);
    AddNativeMethod(k, "__imul__", dequeIMul);
    AddNativeMethod(k, "__reduce__", dequeReduce);
    AddNativeMethod(k, "__sizeof__", dequeSizeof);
    // None under __hash__ marks the class as unhashable: deques compare by their contents, which
    // can change.
    k->attrs.Set(Intern("__hash__"), Value());
    // The ClassMethod wrapper passes the class as the first argument, which is why
    // dequeClassGetItem expects exactly two.
    auto cgi = New<ClassMethod>(Value(New<BuiltinMethod>(Value(), dequeClassGetItem, "__class_getitem__")));
    k->attrs.Set(Intern("__class_getitem__"), Value(std::move(cgi)));
    // Just a getter is set on the property; the bound itself is written by __init__ and sameKind.
    auto p = New<Property>();
    p->getter = Value(New<BuiltinMethod>(Value(), dequeMaxlen, "maxlen"));
    k->attrs.Set(Intern("maxlen"), Value(std::move(p)));
    return k;
  }();
  return c;
}

}  // namespace

Value DequeClass() { return Value(Ref<Class>(dequeClass())); }

}  // namespace builtins::coll

namespace builtins {

// The class is the one shared object from dequeClass, so a second build of the module would offer
// the same deque type and instances would still recognise each other.
Ref<Module> CollectionsModule() { return ModuleBuilder("_collections").value("deque", coll::DequeClass()).build(); }

}  // namespace builtins
