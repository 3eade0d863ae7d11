// Iterator objects for iter(v) and the length probe of list() and extend.
#include "object/iteration/iterator.h"

#include <algorithm>
#include <memory>
#include <string>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

Result<std::vector<Value>> IterValues(const Value& iterable) {
  if (auto* l = iterable.dyn<List>()) return l->items;
  if (auto* t = iterable.dyn<Tuple>()) return t->CopyItems();
  Stepper it = TRY(Stepper::Open(iterable));
  std::vector<Value> out;
  while (true) {
    IterStep s = TRY(it.Next());
    if (!s.more) return out;
    out.push_back(std::move(s.value));
  }
}

Result<Value> NewIter(const Value& v) {
  // The same record comes back, so two iter() calls on one iterator share its position.
  if (v.Is(Kind::Iterator)) return v;
  bool hinted = false;
  if (v.IsHeap()) {
    switch (v.obj()->kind()) {
      case Kind::List: case Kind::Tuple: case Kind::Bytes: case Kind::ByteArray: case Kind::Str:
      case Kind::Range: case Kind::Dict: case Kind::Set: case Kind::DictView:
        hinted = true;
        break;
      // Generators, instances and other kinds keep hinted false, so LenHint answers -1 for them
      // even where the cursor could count.
      default: break;
    }
  }
  return Value(New<CursorIterator>(TRY(Stepper::Open(v)), hinted));
}

Status LengthHintCheck(const Value& v) {
  auto* inst = v.dyn<Instance>();
  // Without a call hook no script method can run, so the probe passes.
  if (!inst || !hooks().call) return Ok();
  const Value* fn = ClassLookup(inst->cls(), "__len__");
  // Consulted only when the class has no __len__; a __len__ that raises TypeError does not lead
  // here.
  if (!fn) fn = ClassLookup(inst->cls(), "__length_hint__");
  if (!fn) return Ok();
  // Copied before the call, since fn points into storage that script code run by the call may
  // change.
  Value f = *fn;
  Value arg[1] = {v};
  auto r = hooks().call(f, arg);
  // The call's result is dropped, so a __len__ returning nonsense still passes here.
  if (r.is_error() && !isTypeErr(r.error())) return r.take_error();
  return Ok();
}

}  // namespace object
