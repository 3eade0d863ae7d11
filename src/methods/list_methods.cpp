// Methods of lists (but sort, in list_sort.cpp) and of tuples.
//
// index, count and remove compare by identity first, then with the element
// as the left operand of ==, and scan only the elements the sequence had
// when the call began: an __eq__ that changes the list is neither seen nor
// able to make the scan read past the end. A list is changed only in the
// method's last step, so a failure leaves it as it was.
#include <algorithm>

#include "methods/args.h"
#include "methods/tables.h"
#include "object/classes/class.h"
#include "object/operators/equality.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

namespace {

List& listOf(const Value& v) { return *v.as<List>(); }

// Whether the element matches x: the same object, or equal with the
// element on the left.
Result<bool> seqMatches(const Value& element, const Value& x) {
  if (element.Identical(x)) return true;
  return EqualErr(element, x);
}

// The position of the first element in [w.start, w.stop) matching x, or
// -1. With skip_errors, a comparison that raises counts as not equal.
Result<int64_t> findIn(std::span<const Value> items, const Value& x, Window w, bool skip_errors) {
  for (int64_t i = w.start; i < w.stop && i < static_cast<int64_t>(items.size()); ++i) {
    auto m = seqMatches(items[i], x);
    if (m.is_error()) {
      if (skip_errors) continue;
      return m.take_error();
    }
    if (m.value()) return i;
  }
  return -1;
}

Result<int64_t> countIn(std::span<const Value> items, const Value& x) {
  int64_t n = 0;
  for (const Value& e : items)
    if (TRY(seqMatches(e, x))) ++n;
  return n;
}

// Lets an instance's __len__ (else __length_hint__) run once before its
// values are drawn; only an error other than TypeError is reported.
Status lengthHintCheck(const Value& v) {
  auto* inst = v.dyn<Instance>();
  if (inst == nullptr || !hooks().call) return Ok();
  const Value* fn = ClassLookup(inst->cls(), "__len__");
  if (fn == nullptr) fn = ClassLookup(inst->cls(), "__length_hint__");
  if (fn == nullptr) return Ok();
  Value f = *fn;
  Value args[1] = {v};
  auto r = hooks().call(f, args);
  if (r.is_error() && !isTypeErr(r.error())) return r.take_error();
  return Ok();
}

Result<Value> listAppend(const Value& self, Args args) {
  TRY(Arity("append", args, 1, 1));
  listOf(self).items.push_back(args[0]);
  return Value();
}

Result<Value> listPop(const Value& self, Args args) {
  TRY(Arity("pop", args, 0, 1));
  auto& items = listOf(self).items;
  if (items.empty()) return Err("IndexError", "pop from empty list");
  const int64_t n = static_cast<int64_t>(items.size());
  int64_t i = n - 1;
  if (!args.empty()) {
    auto given = OptionalInt(args[0]);
    if (!given) return Err("TypeError", "pop() argument must be int");
    i = *given < 0 ? *given + n : *given;
    if (*given < -n || i >= n) return Err("IndexError", "pop index out of range");
  }
  Value out = std::move(items[i]);
  items.erase(items.begin() + i);
  return out;
}

Result<Value> listInsert(const Value& self, Args args) {
  TRY(Arity("insert", args, 2, 2));
  auto& items = listOf(self).items;
  const int64_t n = static_cast<int64_t>(items.size());
  // An index that is no int64 int or bool inserts at the front.
  int64_t i = OptionalInt(args[0]).value_or(0);
  if (i < 0) i = i < -n ? 0 : i + n;
  if (i > n) i = n;
  items.insert(items.begin() + i, args[1]);
  return Value();
}

Result<Value> listIndex(const Value& self, Args args) {
  TRY(Arity("index", args, 1, 3));
  std::vector<Value> items = listOf(self).items;
  Window w = StrBounds(args, 1, static_cast<int64_t>(items.size()));
  int64_t at = TRY(findIn(items, args[0], w, false));
  if (at < 0) return Err("ValueError", Repr(args[0]) + " is not in list");
  return MakeInt(at);
}

Result<Value> listCount(const Value& self, Args args) {
  TRY(Arity("count", args, 1, 1));
  std::vector<Value> items = listOf(self).items;
  return MakeInt(TRY(countIn(items, args[0])));
}

Result<Value> listRemove(const Value& self, Args args) {
  TRY(Arity("remove", args, 1, 1));
  Ref<List> keep(&listOf(self));
  std::vector<Value> items = keep->items;
  int64_t at = TRY(findIn(items, args[0], Window{0, static_cast<int64_t>(items.size())}, false));
  // An __eq__ may have shortened the list meanwhile.
  if (at < 0 || at >= static_cast<int64_t>(keep->items.size()))
    return Err("ValueError", "list.remove(x): x not in list");
  keep->items.erase(keep->items.begin() + at);
  return Value();
}

Result<Value> listExtend(const Value& self, Args args) {
  TRY(Arity("extend", args, 1, 1));
  Ref<List> keep(&listOf(self));
  TRY(lengthHintCheck(args[0]));
  std::vector<Value> more = TRY(IterValues(args[0]));
  keep->items.insert(keep->items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  return Value();
}

Result<Value> listReverse(const Value& self, Args) {
  auto& items = listOf(self).items;
  std::reverse(items.begin(), items.end());
  return Value();
}

Result<Value> listClear(const Value& self, Args) {
  // Release the elements only after the list is empty: a destructor may
  // not run script code here, but the list must never be seen half cleared.
  std::vector<Value> old;
  old.swap(listOf(self).items);
  return Value();
}

Result<Value> listCopy(const Value& self, Args) { return Value(NewList(listOf(self).items)); }

Result<Value> tupleIndex(const Value& self, Args args) {
  TRY(Arity("index", args, 1, 3));
  const auto& items = self.as<Tuple>()->items();
  Window w = StrBounds(args, 1, static_cast<int64_t>(items.size()));
  int64_t at = TRY(findIn(items, args[0], w, true));
  if (at < 0) return Err("ValueError", "tuple.index(x): x not in tuple");
  return MakeInt(at);
}

Result<Value> tupleCount(const Value& self, Args args) {
  TRY(Arity("count", args, 1, 1));
  return MakeInt(TRY(countIn(self.as<Tuple>()->items(), args[0])));
}

}  // namespace

const MethodTable& ListMethods() {
  static const MethodTable t = {
      {"append", listAppend}, {"pop", listPop},         {"insert", listInsert},   {"index", listIndex},
      {"count", listCount},   {"remove", listRemove},   {"extend", listExtend},   {"reverse", listReverse},
      {"clear", listClear},   {"copy", listCopy},
  };
  return t;
}

const MethodTable& TupleMethods() {
  static const MethodTable t = {{"index", tupleIndex}, {"count", tupleCount}};
  return t;
}

}  // namespace methods
