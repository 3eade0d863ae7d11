// list.sort: a stable sort by `<`, on keys, ascending or descending.
//
// The keys are computed first, once per element; then a permutation of the
// positions is merge-sorted, so the sort terminates and yields a
// permutation whatever `<` answers (inconsistent answers, raises, changes
// to the list). A comparison that raises counts as false and its error is
// kept; the sort runs to its end and then reports that error without
// writing the list. Descending order swaps the operands of `<` rather than
// reversing the ascending result, so equal keys keep their order both ways.
// The list is written only at the end, from the storage taken at the start.
// Keys whose `<` runs no code (all ints, all floats, all strs) take
// SortPlainKeys instead: no comparison of theirs can be observed.
#include <vector>

#include "methods/tables.h"
#include "object/operators/binary.h"
#include "object/operators/plainsort.h"
#include "object/core/hooks.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "token/token.h"

namespace methods {

using namespace object;

namespace {

struct SortState {
  const std::vector<Value>& keys;
  bool reverse;
  std::optional<Error> recorded;
  bool stopped = false;  // by the run bound: nothing more is compared

  // Whether position a must come before position b.
  bool before(size_t a, size_t b) {
    if (stopped) return false;
    if (auto st = BoundPoll(); st.is_error()) [[unlikely]] {
      stopped = true;
      recorded = st.take_error();
      return false;
    }
    const Value& x = reverse ? keys[b] : keys[a];
    const Value& y = reverse ? keys[a] : keys[b];
    auto r = Binary(static_cast<int64_t>(token::Type::Less), x, y);
    if (r.is_error()) {
      recorded = r.take_error();
      return false;
    }
    return Truthy(r.value());
  }
};

// Bottom-up merge sort of perm; takes from the right run only when its
// head comes strictly before the left run's head.
void mergeSort(std::vector<size_t>& perm, SortState& st) {
  const size_t n = perm.size();
  std::vector<size_t> buf(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buf[k++] = st.before(perm[j], perm[i]) ? perm[j++] : perm[i++];
      while (i < mid) buf[k++] = perm[i++];
      while (j < hi) buf[k++] = perm[j++];
    }
    perm.swap(buf);
  }
}

Status sortList(List& list, Kwargs kwargs) {
  const Kwarg* key = nullptr;
  const Kwarg* reverse = nullptr;
  for (const Kwarg& k : kwargs) {
    if (k.name->view() == "key" && key == nullptr) key = &k;
    if (k.name->view() == "reverse" && reverse == nullptr) reverse = &k;
  }
  Value key_fn = key ? key->value : Value();
  bool descending = reverse && Truthy(reverse->value);
  Ref<List> keep(&list);
  const std::vector<Value> storage = keep->items;
  std::vector<Value> keys;
  if (key_fn.IsNone()) {
    keys = storage;
  } else {
    if (!hooks().call) return Err("TypeError", "sort key is not callable");
    keys.reserve(storage.size());
    for (const Value& e : storage) {
      Value arg[1] = {e};
      keys.push_back(TRY(hooks().call(key_fn, arg)));
    }
  }
  std::vector<size_t> perm(storage.size());
  for (size_t i = 0; i < perm.size(); ++i) perm[i] = i;
  SortState st{keys, descending, std::nullopt};
  if (perm.size() > 1 && !TRY(SortPlainKeys(keys, descending, perm))) mergeSort(perm, st);
  if (st.recorded) return std::move(*st.recorded);
  // The list may have changed length meanwhile: write what both allow.
  auto& items = keep->items;
  for (size_t i = 0; i < perm.size() && i < items.size(); ++i) items[i] = storage[perm[i]];
  return Ok();
}

Result<Value> listSort(const Value& self, Args args, Kwargs kwargs) {
  if (!args.empty()) return Err("TypeError", "sort() takes no positional arguments");
  TRY(sortList(*self.as<List>(), kwargs));
  return Value();
}

}  // namespace

const KwMethodTable& ListKwMethods() {
  static const KwMethodTable t = {{"sort", listSort}};
  return t;
}

}  // namespace methods
