// Iterator objects, iter(v) for the built-in kinds (the next-functions of
// Iter plus length hints) and the length probe of list() and extend. The
// closures' captured state (position, finished flag) is shared, so
// iterating the object through Iter advances it too.
#include "object/iterator.h"

#include <algorithm>
#include <memory>
#include <string>

#include "object/bytearray.h"
#include "object/bytes.h"
#include "object/class.h"
#include "object/dict.h"
#include "object/dictview.h"
#include "object/hooks.h"
#include "object/instance.h"
#include "object/int.h"
#include "object/list.h"
#include "object/range.h"
#include "object/set.h"
#include "object/str.h"
#include "object/tuple.h"

namespace object {

Result<std::vector<Value>> IterValues(const Value& iterable) {
  if (auto* l = iterable.dyn<List>()) return l->items;
  if (auto* t = iterable.dyn<Tuple>()) return t->items();
  NextFn next = TRY(Iter(iterable));
  std::vector<Value> out;
  while (true) {
    IterStep s = TRY(next());
    if (!s.more) return out;
    out.push_back(std::move(s.value));
  }
}


namespace {

IterStep iterItem(Value v) { return IterStep{std::move(v), true}; }

int64_t atLeastZero(int64_t x) { return std::max<int64_t>(x, 0); }

using LenHintFn = std::function<int64_t()>;

Value makeIterator(NextFn next, LenHintFn hint) {
  Ref<Iterator> it = NewIterator(std::move(next));
  it->len_hint = std::move(hint);
  return Value(std::move(it));
}

// Tuples, bytes and bytearrays: length re-read at every step.
template <class Len, class At>
Value sequenceIter(Len len, At at) {
  auto pos = std::make_shared<int64_t>(0);
  NextFn next = [pos, len, at]() -> Result<IterStep> {
    if (*pos >= len()) return IterStep{};
    return iterItem(at((*pos)++));
  };
  return makeIterator(std::move(next), [pos, len] { return atLeastZero(len() - *pos); });
}

}  // namespace

Result<Value> NewIter(const Value& v) {
  if (v.Is(Kind::Iterator)) return v;
  if (auto* l = v.dyn<List>()) {
    Ref<List> keep(l);
    auto pos = std::make_shared<int64_t>(0);
    auto done = std::make_shared<bool>(false);
    NextFn next = [keep, pos, done]() -> Result<IterStep> {
      if (*done || *pos >= static_cast<int64_t>(keep->items.size())) {
        *done = true;
        return IterStep{};
      }
      return iterItem(keep->items[(*pos)++]);
    };
    return makeIterator(std::move(next), [keep, pos, done]() -> int64_t {
      return *done ? 0 : atLeastZero(static_cast<int64_t>(keep->items.size()) - *pos);
    });
  }
  if (auto* t = v.dyn<Tuple>()) {
    Ref<Tuple> keep(t);
    return sequenceIter([keep] { return static_cast<int64_t>(keep->size()); }, [keep](int64_t i) { return (*keep)[i]; });
  }
  if (auto* b = v.dyn<Bytes>()) {
    Ref<Bytes> keep(b);
    return sequenceIter([keep] { return static_cast<int64_t>(keep->data().size()); },
                    [keep](int64_t i) { return MakeInt(static_cast<unsigned char>(keep->data()[i])); });
  }
  if (auto* b = v.dyn<ByteArray>()) {
    Ref<ByteArray> keep(b);
    return sequenceIter([keep] { return static_cast<int64_t>(keep->data.size()); },
                    [keep](int64_t i) { return MakeInt(static_cast<unsigned char>(keep->data[i])); });
  }
  if (auto* s = v.dyn<Str>()) {
    Ref<Str> keep(s);
    int64_t n = s->RuneLen();  // decodes (and caches) the code points once
    return sequenceIter([n] { return n; }, [keep](int64_t i) { return Value(keep->CharAt(i)); });
  }
  if (auto* r = v.dyn<Range>()) {
    Ref<Range> keep(r);
    uint64_t count = r->Count();
    auto pos = std::make_shared<uint64_t>(0);
    NextFn next = [keep, count, pos]() -> Result<IterStep> {
      if (*pos >= count) return IterStep{};
      return iterItem(MakeInt(keep->At((*pos)++)));
    };
    return makeIterator(std::move(next), [count, pos]() -> int64_t {
      uint64_t left = count - *pos;
      return left > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(left);
    });
  }
  if (v.Is(Kind::Dict) || v.Is(Kind::Set) || v.Is(Kind::DictView)) {
    // The same checks as Iter; the hint needs the start size and the count
    // of elements handed out, which the wrapper keeps beside Iter's own.
    NextFn inner = TRY(Iter(v));
    auto size = [v]() -> int64_t {
      if (auto* d = v.dyn<Dict>()) return d->size();
      if (auto* s = v.dyn<Set>()) return s->size();
      return v.as<DictView>()->size();
    };
    int64_t start = size();
    auto given = std::make_shared<int64_t>(0);
    NextFn next = [inner, given]() -> Result<IterStep> {
      IterStep s = TRY(inner());
      if (s.more) ++*given;
      return s;
    };
    return makeIterator(std::move(next), [size, start, given]() -> int64_t {
      return size() != start ? 0 : atLeastZero(start - *given);
    });
  }
  return makeIterator(TRY(Iter(v)), nullptr);
}

Status LengthHintCheck(const Value& v) {
  auto* inst = v.dyn<Instance>();
  if (!inst || !hooks().call) return Ok();
  const Value* fn = ClassLookup(inst->cls(), "__len__");
  if (!fn) fn = ClassLookup(inst->cls(), "__length_hint__");
  if (!fn) return Ok();
  Value f = *fn;
  Value arg[1] = {v};
  auto r = hooks().call(f, arg);
  if (r.is_error() && !isTypeErr(r.error())) return r.take_error();
  return Ok();
}

}  // namespace object
