#include "builtins/iterate.h"

#include "object/dict.h"
#include "object/iter.h"
#include "object/list.h"
#include "object/range.h"
#include "object/set.h"
#include "object/str.h"
#include "object/tuple.h"

namespace builtins {

using namespace object;

Status ForEach(const Value& it, const std::function<Result<bool>(const Value&)>& fn) {
  if (auto* l = it.dyn<List>()) {
    // Index each time: the body may grow or shrink the list.
    for (size_t i = 0; i < l->items.size(); i++) {
      Value v = l->items[i];
      if (!TRY(fn(v))) break;
    }
    return Ok();
  }
  if (auto* t = it.dyn<Tuple>()) {
    for (const Value& v : t->items())
      if (!TRY(fn(v))) break;
    return Ok();
  }
  if (auto* r = it.dyn<Range>()) {
    uint64_t n = r->Count();
    for (uint64_t i = 0; i < n; i++)
      if (!TRY(fn(Value::Int(r->start + int64_t(i) * r->step)))) break;
    return Ok();
  }
  if (auto* s = it.dyn<Str>()) {
    int64_t n = s->RuneLen();
    for (int64_t i = 0; i < n; i++)
      if (!TRY(fn(Value(s->CharAt(i))))) break;
    return Ok();
  }
  if (auto* d = it.dyn<Dict>()) {
    std::vector<Value> keys;
    for (int64_t i = 0; i < d->size(); i++) keys.push_back(d->KeyAt(i));
    for (const Value& k : keys)
      if (!TRY(fn(k))) break;
    return Ok();
  }
  if (auto* s = it.dyn<Set>()) {
    std::vector<Value> items;
    for (int64_t i = 0; i < s->size(); i++) items.push_back(s->At(i));
    for (const Value& k : items)
      if (!TRY(fn(k))) break;
    return Ok();
  }
  // Every other iterable (generators, instances, ...) through the core's
  // iteration protocol.
  NextFn next = TRY(Iter(it));
  while (true) {
    IterStep s = TRY(next());
    if (!s.more || !TRY(fn(s.value))) return Ok();
  }
}

Result<std::vector<Value>> Collect(const Value& it) {
  std::vector<Value> out;
  TRY(ForEach(it, [&](const Value& v) -> Result<bool> {
    out.push_back(v);
    return true;
  }));
  return out;
}

}  // namespace builtins
