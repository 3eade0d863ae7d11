// The iteration of a for statement, shared by the tree walker (exec.cpp)
// and compiled bodies (compile_stmt.cpp): one value at a time from the
// iterable, with inline paths for ranges and lists that allocate nothing
// per iteration.
//
// The body is a policy object:
//   Flow Item(Value v)           binds the target to v and runs the body;
//   bool Pair() const            whether the target is two plain names;
//   Flow Items(Value k, Value v) binds those two names and runs the body
//                                (dict items, enumerate, a zip of two).
// Normal and Continue go on; Break ends the loop (ForEach reports Break so
// the caller skips the else block); Return and Error end it at once. A
// failure of the iteration itself is parked on the interpreter.
#pragma once

#include "eval/compiled.h"
#include "eval/generator.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/iteration/generator.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/tuple.h"

namespace eval {

#define KORVO_FOR_STEP(expr)                                  \
  {                                                           \
    Flow c_ = (expr);                                         \
    if (c_ == Flow::Break || c_ == Flow::Return || c_ == Flow::Error) return c_; \
  }
#define KORVO_FOR_TRY(expr)                                   \
  ({                                                          \
    auto r_ = (expr);                                         \
    if (r_.is_error()) return Park(in, r_.take_error());      \
    r_.take_value();                                          \
  })

// The elements of a range, counted; nothing is allocated.
template <class Body>
Flow ForRange(int64_t start, uint64_t count, int64_t step, Body& body) {
  for (uint64_t i = 0; i < count; i++) KORVO_FOR_STEP(body.Item(Value::Int(start + int64_t(i) * step)));
  return Flow::Normal;
}

template <class Body>
Flow ForEach(Interp& in, Frame& f, const Value& it, Body& body) {
  using namespace object;
  if (auto* r = it.dyn<Range>()) {
    return ForRange(r->start, r->Count(), r->step, body);
  } else if (auto* l = it.dyn<object::List>()) {
    // Index each time: the body may grow or shrink the list.
    for (size_t i = 0; i < l->items.size(); i++) KORVO_FOR_STEP(body.Item(Value(l->items[i])));
  } else if (auto* dv = it.dyn<DictView>()) {
    // Over the entries as they were at the start (a value rebound in the
    // body is not seen), failing once the dict's size changed. The
    // snapshot is flat, so an items entry unpacked into two targets builds
    // no tuple.
    const Dict& d = dv->dict();
    const int64_t size = d.size();
    const bool items = dv->view_kind() == ViewKind::Items;
    std::vector<Value> snap = dv->FlatSnapshot();
    const bool pair = items && body.Pair();
    for (size_t i = 0;; i += items ? 2 : 1) {
      if (d.size() != size) return Park(in, Err("RuntimeError", "dictionary changed size during iteration"));
      if (i >= snap.size()) break;
      if (pair) {
        KORVO_FOR_STEP(body.Items(std::move(snap[i]), std::move(snap[i + 1])));
      } else if (items) {
        KORVO_FOR_STEP(body.Item(Value(NewTuple({std::move(snap[i]), std::move(snap[i + 1])}))));
      } else {
        KORVO_FOR_STEP(body.Item(std::move(snap[i])));
      }
    }
  } else if (auto* g = it.dyn<object::Generator>()) {
    // Resumed directly, as Iter's step would (no function wrapper).
    const Value none;
    for (;;) {
      Resumed step = KORVO_FOR_TRY(g->Resume(none, none));
      if (!step.more) break;
      KORVO_FOR_STEP(body.Item(std::move(step.value)));
    }
  } else if (auto* itr = it.dyn<object::Iterator>()) {
    // enumerate, zip, map, ...: stepped through the record itself; two
    // names over enumerate or a zip of two are bound without a tuple.
    if (body.Pair() && itr->PairsInPlace()) {
      for (;;) {
        Value k, v;
        if (!KORVO_FOR_TRY(itr->NextPair(k, v))) break;
        KORVO_FOR_STEP(body.Items(std::move(k), std::move(v)));
      }
      return Flow::Normal;
    }
    for (;;) {
      IterStep step = KORVO_FOR_TRY(itr->Next());
      if (!step.more) break;
      KORVO_FOR_STEP(body.Item(std::move(step.value)));
    }
  } else {
    Stepper next = KORVO_FOR_TRY(Stepper::Open(it));
    FiberGenerator::StackRoot keepNext(f.gen, &next);
    for (;;) {
      IterStep step = KORVO_FOR_TRY(next.Next());
      if (!step.more) break;
      KORVO_FOR_STEP(body.Item(std::move(step.value)));
    }
  }
  return Flow::Normal;
}

#undef KORVO_FOR_STEP
#undef KORVO_FOR_TRY

}  // namespace eval
