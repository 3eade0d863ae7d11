/*
 * Walks an iterable by opening a Stepper and calling Next until a step reports no more; an error
 * from opening, stepping or fn goes straight to the caller.
 */
#include "builtins/iterate.h"

#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

Status ForEach(const Value& it, const std::function<Result<bool>(const Value&)>& fn) {
  Stepper s = TRY(Stepper::Open(it));
  for (;;) {
    IterStep step = TRY(s.Next());
    if (!step.more) return Ok();
    // A false from fn is a normal end, reported as Ok like exhaustion.
    if (!TRY(fn(step.value))) return Ok();
  }
}

Result<std::vector<Value>> Collect(const Value& it) {
  // Tuples are immutable: their items can be copied at once.
  if (auto* t = it.dyn<Tuple>()) return t->CopyItems();
  std::vector<Value> out;
  Stepper s = TRY(Stepper::Open(it));
  for (;;) {
    IterStep step = TRY(s.Next());
    if (!step.more) return out;
    out.push_back(std::move(step.value));
  }
}

}  // namespace builtins
