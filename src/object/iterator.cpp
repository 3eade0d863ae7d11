#include "object/iterator.h"

#include "object/list.h"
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

}  // namespace object
