// Subscription and slicing in the evaluator: x[k] and x[a:b:c] as
// expressions, as assignment targets and as del targets, and the augmented
// assignment statement for every target kind.
//
// An augmented assignment evaluates its target's parts once: for
// `a[f()] += 1` the object and the key are computed once, the item is read
// with that key, combined through the in-place operation and stored back
// under the same key; for `o.f().x += 1` the object is computed once and its
// attribute read and written. Slice bounds that are not written reach the
// object core as None.
#include "eval/generator.h"
#include "eval/interp.h"
#include "object/operators/inplace.h"
#include "object/namespaces/intern.h"
#include "object/containers/slicing.h"
#include "object/containers/subscript.h"
#include "object/classes/attr.h"

namespace eval {

using namespace object;
using namespace ast;

Result<SliceBounds> Interp::evalSliceBounds(const ast::Slice* s, Frame& f) {
  SliceBounds b;
  // The bounds evaluated so far, while a yield in a later one pauses the body.
  FiberGenerator::StackRoot keep(s->pauses ? f.gen : nullptr, &b);
  if (s->Lo) b.lo = TRY(eval(s->Lo, f));
  if (s->Hi) b.hi = TRY(eval(s->Hi, f));
  if (s->Step) b.step = TRY(eval(s->Step, f));
  return b;
}

Result<Value> Interp::evalSubscript(const ast::Expr* e, Frame& f) {
  if (auto* ix = Dyn<const ast::Index>(e)) {
    Value obj = TRY(eval(ix->Value, f));
    Value key = TRY(eval(ix->Index, f));
    return object::Index(obj, key);
  }
  auto* s = As<const ast::Slice>(e);
  Value obj = TRY(eval(s->Value, f));
  SliceBounds b = TRY(evalSliceBounds(s, f));
  return SliceOf(obj, b.lo, b.hi, b.step);
}

Status Interp::assignSubscript(const ast::Expr* t, Value v, Frame& f) {
  if (auto* ix = Dyn<const ast::Index>(t)) {
    Value obj = TRY(eval(ix->Value, f));
    Value key = TRY(eval(ix->Index, f));
    return SetItem(obj, key, v);
  }
  auto* s = As<const ast::Slice>(t);
  Value obj = TRY(eval(s->Value, f));
  SliceBounds b = TRY(evalSliceBounds(s, f));
  return SetSlice(obj, b.lo, b.hi, b.step, v);
}

Status Interp::delSubscript(const ast::Expr* t, Frame& f) {
  if (auto* ix = Dyn<const ast::Index>(t)) {
    Value obj = TRY(eval(ix->Value, f));
    Value key = TRY(eval(ix->Index, f));
    return DelItem(obj, key);
  }
  auto* s = As<const ast::Slice>(t);
  Value obj = TRY(eval(s->Value, f));
  SliceBounds b = TRY(evalSliceBounds(s, f));
  return DelSlice(obj, b.lo, b.hi, b.step);
}

namespace {

// Registers nothing: an augmented assignment without a yield in it cannot
// pause its generator body.
struct NotHeld {
  template <class T>
  NotHeld(FiberGenerator*, const T*) {}
};

// With kPauses, the target's parts and its current value stay visible to
// the collector while a yield in the value (or in a later part) has the
// body paused.
template <bool kPauses>
Result<Ctl> augAssign(Interp& in, const ast::AugAssign* a, Frame& f) {
  using Held = std::conditional_t<kPauses, FiberGenerator::StackRoot, NotHeld>;
  const int64_t op = int64_t(token::PlainOperator(a->Op));
  const Expr* t = a->Target;
  switch (t->kind) {
    case ExprKind::Index: {
      auto* ix = static_cast<const ast::Index*>(t);
      Value obj = TRY(in.eval(ix->Value, f));
      Held keepObj(f.gen, &obj);
      Value key = TRY(in.eval(ix->Index, f));
      Held keepKey(f.gen, &key);
      Value cur = TRY(object::Index(obj, key));
      Held keepCur(f.gen, &cur);
      Value rhs = TRY(in.eval(a->Value, f));
      Value r = TRY(InplaceBinary(op, cur, rhs));
      TRY(SetItem(obj, key, r));
      return Ctl::Normal;
    }
    case ExprKind::Slice: {
      auto* s = static_cast<const ast::Slice*>(t);
      Value obj = TRY(in.eval(s->Value, f));
      Held keepObj(f.gen, &obj);
      SliceBounds b = TRY(in.evalSliceBounds(s, f));
      Held keepBounds(f.gen, &b);
      Value cur = TRY(SliceOf(obj, b.lo, b.hi, b.step));
      Held keepCur(f.gen, &cur);
      Value rhs = TRY(in.eval(a->Value, f));
      Value r = TRY(InplaceBinary(op, cur, rhs));
      TRY(SetSlice(obj, b.lo, b.hi, b.step, r));
      return Ctl::Normal;
    }
    case ExprKind::Attribute: {
      auto* at = static_cast<const ast::Attribute*>(t);
      Value obj = TRY(in.eval(at->Value, f));
      Held keepObj(f.gen, &obj);
      Value cur = TRY(in.readAttribute(at, obj));
      Held keepCur(f.gen, &cur);
      Value rhs = TRY(in.eval(a->Value, f));
      Value r = TRY(InplaceBinary(op, cur, rhs));
      TRY(in.writeAttribute(at, obj, std::move(r)));
      return Ctl::Normal;
    }
    case ExprKind::Name: {
      Value cur = TRY(in.eval(t, f));
      Held keepCur(f.gen, &cur);
      Value rhs = TRY(in.eval(a->Value, f));
      Value r = TRY(InplaceBinary(op, cur, rhs));
      TRY(in.assign(t, std::move(r), f));
      return Ctl::Normal;
    }
    default:
      return Err("NotImplementedError", "augmented assignment to this target is not supported yet");
  }
}

}  // namespace

Result<Ctl> Interp::execAugAssign(const ast::AugAssign* a, Frame& f) {
  if (a->pauses) [[unlikely]]
    return augAssign<true>(*this, a, f);
  return augAssign<false>(*this, a, f);
}

}  // namespace eval
