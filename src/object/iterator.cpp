// NewIter: the iterator objects of iter(). The built-in containers get a
// next-function of their own here (so a length hint can read the same
// position); lists and ranges remember that they finished, so appending to
// a list after its iterator reported the end does not revive the iterator.
#include "object/iterator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "object/bytearray.h"
#include "object/bytes.h"
#include "object/dict.h"
#include "object/dictview.h"
#include "object/int.h"
#include "object/list.h"
#include "object/range.h"
#include "object/set.h"
#include "object/str.h"
#include "object/tuple.h"

namespace object {

namespace {

IterStep produced(Value v) { return IterStep{std::move(v), true}; }

// Keeps a hint from going negative when the source shrank behind the position: at position 3 of a
// list cut to 1 item, 1 - 3 = -2 becomes 0.
int64_t atLeastZero(int64_t n) { return n < 0 ? 0 : n; }

// A sequence read live by position: items appended later are produced.
template <class Len, class At>
Value liveSequence(Len len, At at) {
  // The step and hint functions are separate closures, each with its own captures. Sharing the
  // counter through a pointer lets the hint see the steps taken; a plain captured integer would
  // stay at 0 in the hint.
  auto pos = std::make_shared<int64_t>(0);
  return Value(NewIterator(
      [pos, len, at]() -> Result<IterStep> {
        if (*pos >= len()) return IterStep{};
        return produced(at((*pos)++));
      },
      [pos, len]() { return atLeastZero(len() - *pos); }));
}

// Both closures hold a Ref, so the list outlives the caller's own reference. With two items, the
// third step sets done; an append after that leaves the iterator at its end and the hint at 0,
// while an append before that third step is still produced.
Value listIterator(Ref<List> l) {
  struct State {
    int64_t pos = 0;
    bool done = false;
  };
  auto st = std::make_shared<State>();
  return Value(NewIterator(
      [l, st]() -> Result<IterStep> {
        if (st->done || st->pos >= static_cast<int64_t>(l->items.size())) {
          st->done = true;
          return IterStep{};
        }
        return produced(l->items[st->pos++]);
      },
      [l, st]() -> int64_t {
        if (st->done) return 0;
        return atLeastZero(static_cast<int64_t>(l->items.size()) - st->pos);
      }));
}

Value rangeIterator(Ref<Range> r) {
  auto pos = std::make_shared<uint64_t>(0);
  // Counted once, here. The count is unsigned 64-bit because a range may hold more values than
  // int64_t can express.
  uint64_t count = r->Count();
  return Value(NewIterator(
      [r, pos, count]() -> Result<IterStep> {
        if (*pos >= count) return IterStep{};
        // The value is computed from the index, so no running value is stepped past the end of the
        // range.
        return produced(MakeInt(r->At((*pos)++)));
      },
      [pos, count]() -> int64_t {
        // Cannot wrap below zero: the step function stops raising pos once it equals count. A
        // remainder above INT64_MAX is reported as INT64_MAX, since the hint is signed.
        uint64_t left = count - *pos;
        return left > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(left);
      }));
}

// Dicts, sets and dict views: a size change fails the next step, and the
// hint drops to 0.
template <class Size, class At>
Value sizeChecked(int64_t start, Size size, At at, std::string what) {
  auto pos = std::make_shared<int64_t>(0);
  return Value(NewIterator(
      [pos, start, size, at, what]() -> Result<IterStep> {
        // Tested before the end, so a change made after the last item still fails: with 3 entries
        // all produced, adding a fourth makes the next step raise instead of finishing. Only the
        // sizes are compared.
        if (size() != start) return Err("RuntimeError", what + " changed size during iteration");
        if (*pos >= start) return IterStep{};
        return produced(at((*pos)++));
      },
      [pos, start, size]() -> int64_t { return size() != start ? 0 : atLeastZero(start - *pos); }));
}

}  // namespace

Result<std::vector<Value>> IterValues(const Value& iterable) {
  if (auto* l = iterable.dyn<List>()) return l->items;
  if (auto* t = iterable.dyn<Tuple>()) return t->items();
  // A failure to open the iterable or in a later step returns at once, and the values gathered so
  // far are dropped.
  NextFn next = TRY(Iter(iterable));
  std::vector<Value> out;
  while (true) {
    IterStep s = TRY(next());
    if (!s.more) return out;
    out.push_back(std::move(s.value));
  }
}

Result<Value> NewIter(const Value& v) {
  // Must stay ahead of the fallback at the end, which would wrap the iterator in a second one
  // without its length hint.
  if (v.Is(Kind::Iterator)) return v;
  if (auto* l = v.dyn<List>()) return listIterator(Ref<List>(l));
  if (auto* t = v.dyn<Tuple>()) {
    Ref<Tuple> keep(t);
    // Each closure captures its own Ref, so the tuple lives as long as either function does.
    return liveSequence([keep] { return int64_t(keep->size()); }, [keep](int64_t i) { return (*keep)[i]; });
  }
  if (auto* b = v.dyn<Bytes>()) {
    Ref<Bytes> keep(b);
    return liveSequence([keep] { return int64_t(keep->size()); }, [keep](int64_t i) { return MakeInt(keep->at(i)); });
  }
  if (auto* ba = v.dyn<ByteArray>()) {
    Ref<ByteArray> keep(ba);
    return liveSequence([keep] { return int64_t(keep->data.size()); },
                        [keep](int64_t i) { return MakeInt(static_cast<unsigned char>(keep->data[i])); });
  }
  if (auto* s = v.dyn<Str>()) {
    auto runes = std::make_shared<std::vector<int32_t>>();
    // Decoded once up front so that positions count code points, not bytes: "é" is two bytes in
    // UTF-8 but one item. The closures share the decoded vector and need no reference to the
    // string.
    DecodeUtf8(s->view(), *runes);
    return liveSequence([runes] { return int64_t(runes->size()); },
                        [runes](int64_t i) {
                          std::string one;
                          AppendUtf8(one, (*runes)[i]);
                          return Value(NewStr(std::move(one)));
                        });
  }
  if (auto* r = v.dyn<Range>()) return rangeIterator(Ref<Range>(r));
  if (auto* d = v.dyn<Dict>()) {
    Ref<Dict> keep(d);
    // The size at this moment becomes the reference for every later step, so changes between
    // creating the iterator and its first step are caught too.
    return sizeChecked(d->size(), [keep] { return keep->size(); }, [keep](int64_t i) { return keep->KeyAt(i); },
                       "dictionary");
  }
  if (auto* st = v.dyn<Set>()) {
    Ref<Set> keep(st);
    return sizeChecked(st->size(), [keep] { return keep->size(); }, [keep](int64_t i) { return keep->At(i); },
                       st->frozen() ? "frozenset" : "Set");
  }
  if (auto* dv = v.dyn<DictView>()) {
    Ref<DictView> keep(dv);
    // Items come from this copy; the live view is asked only for its size, to notice a change.
    auto snap = std::make_shared<std::vector<Value>>(dv->Snapshot());
    int64_t start = dv->size();
    auto pos = std::make_shared<int64_t>(0);
    return Value(NewIterator(
        [keep, snap, start, pos]() -> Result<IterStep> {
          if (keep->size() != start) return Err("RuntimeError", "dictionary changed size during iteration");
          if (*pos >= static_cast<int64_t>(snap->size())) return IterStep{};
          return produced((*snap)[(*pos)++]);
        },
        [keep, snap, start, pos]() -> int64_t {
          return keep->size() != start ? 0 : atLeastZero(static_cast<int64_t>(snap->size()) - *pos);
        }));
  }
  NextFn next = TRY(Iter(v));
  // No hint function is passed, so len_hint stays empty and callers must test it before calling.
  return Value(NewIterator(std::move(next)));
}

}  // namespace object
