// Expressions with a yield inside (`f(b, (yield))`, `[a, (yield)]`,
// `x + (yield)`, `self.items.append((yield))`): the operands they have
// evaluated when the yield pauses the body live in C++ locals on the
// fiber's stack. Here each is registered with the generator
// (FiberGenerator::StackRoot) while the later operands run, so the
// collector counts them as references of the generator and frees a cycle
// that runs through them. Only nodes marked `pauses` come here; the
// ordinary paths stay as they are. The order of evaluation and the
// operations are those of the ordinary paths. Assignment and del targets
// come here the same way.
#include "eval/generator.h"
#include "eval/interp.h"
#include "object/classes/attr.h"
#include "object/operators/binary.h"
#include "object/containers/dict.h"
#include "object/operators/equality.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/containers/slicing.h"
#include "object/containers/subscript.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/operators/unary.h"

namespace eval {

using namespace object;
using namespace ast;

namespace {

using Held = FiberGenerator::StackRoot;

}  // namespace

Result<Value> Interp::evalPausing(const Expr* e, Frame& f) {
  switch (e->kind) {
    case ExprKind::BinOp: {
      auto* b = static_cast<const BinOp*>(e);
      Value l = TRY(eval(b->L, f));
      Held keep(f.gen, &l);
      Value r = TRY(eval(b->R, f));
      if (b->Op == token::Type::Is) return Value::Bool(Identity(l, r));
      return Binary(int64_t(b->Op), l, r);
    }
    case ExprKind::UnaryOp: {  // `a is not b`: the operands held as by `is`
      auto* u = static_cast<const UnaryOp*>(e);
      Value x = TRY(eval(u->X, f));
      if (u->Op == token::Type::Not) return Value::Bool(!TRY(TruthyErr(x)));
      return Unary(int64_t(u->Op), x);
    }
    case ExprKind::BoolOp: {  // the left operand is let go before the right runs
      auto* b = static_cast<const BoolOp*>(e);
      {
        Value l = TRY(eval(b->L, f));
        bool t = TRY(TruthyErr(l));
        if (b->Op == token::Type::And ? !t : t) return l;
      }
      return eval(b->R, f);
    }
    case ExprKind::ListLit:
    case ExprKind::TupleLit:
    case ExprKind::SetLit: {
      std::vector<Value> items;
      Held keep(f.gen, &items);
      const Exprs& elts = e->kind == ExprKind::ListLit    ? static_cast<const ListLit*>(e)->Elts
                          : e->kind == ExprKind::TupleLit ? static_cast<const TupleLit*>(e)->Elts
                                                          : static_cast<const SetLit*>(e)->Elts;
      TRY(EvalDisplayItems(*this, elts, f, items));
      if (e->kind == ExprKind::ListLit) return Value(NewList(std::move(items)));
      if (e->kind == ExprKind::TupleLit) return Value(NewTuple(std::move(items)));
      Ref<Set> s = NewSet();
      for (auto& v : items) TRY(s->Add(v));
      return Value(s);
    }
    case ExprKind::DictLit: {
      auto* d = static_cast<const DictLit*>(e);
      Ref<Dict> out = NewDict();
      Held keepOut(f.gen, &out);
      for (uint32_t i = 0; i < d->Vals.size; i++) {
        if (d->Keys[i] == nullptr) {
          TRY(SpreadMapping(*out, TRY(eval(d->Vals[i], f))));
          continue;
        }
        Value k = TRY(eval(d->Keys[i], f));
        Held keepK(f.gen, &k);
        Value v = TRY(eval(d->Vals[i], f));
        TRY(out->Set(std::move(k), std::move(v)));
      }
      return Value(out);
    }
    case ExprKind::Call: {
      auto* c = static_cast<const ast::Call*>(e);
      if (auto* n = Dyn<const Name>(c->Func); n && n->Id == "breakpoint") return evalCall(c, f);  // runs no argument
      Value fn, self;
      Held keepFn(f.gen, &fn), keepSelf(f.gen, &self);
      std::vector<Value> args;
      std::vector<Kwarg> kwargs;
      Held keepArgs(f.gen, &args), keepKwargs(f.gen, &kwargs);
      if (auto* a = Dyn<const Attribute>(c->Func)) {
        // The method is looked up before the arguments run, as a method
        // call's ordinary path does.
        self = TRY(eval(a->Value, f));
        MethodRef m = TRY(LookupMethod(self, Intern(a->Name).get()));
        fn = std::move(m.callable);
        if (m.self_first) args.push_back(std::move(self));
        self = Value();
      } else {
        fn = TRY(eval(c->Func, f));
      }
      TRY(collectCallArgs(*this, c, f, args, kwargs));
      return Call(fn, args, kwargs);
    }
    case ExprKind::Index: {
      auto* ix = static_cast<const ast::Index*>(e);
      Value obj = TRY(eval(ix->Value, f));
      Held keep(f.gen, &obj);
      Value key = TRY(eval(ix->Index, f));
      return object::Index(obj, key);
    }
    case ExprKind::Slice: {
      auto* s = static_cast<const ast::Slice*>(e);
      Value obj = TRY(eval(s->Value, f));
      Held keep(f.gen, &obj);
      SliceBounds b = TRY(evalSliceBounds(s, f));
      return SliceOf(obj, b.lo, b.hi, b.step);
    }
    default: return Err("SystemError", std::string("evalPausing: unhandled expression *ast.") + KindName(e->kind));
  }
}

// The value is computed before the target's parts, so it is held while
// any of them runs; the object is held while the key or the bounds do.
Status Interp::assignPausing(const Expr* t, Value v, Frame& f) {
  Held keepValue(f.gen, &v);
  switch (t->kind) {
    case ExprKind::Index: {
      auto* ix = static_cast<const ast::Index*>(t);
      Value obj = TRY(eval(ix->Value, f));
      Held keepObj(f.gen, &obj);
      Value key = TRY(eval(ix->Index, f));
      return SetItem(obj, key, v);
    }
    case ExprKind::Slice: {
      auto* s = static_cast<const ast::Slice*>(t);
      Value obj = TRY(eval(s->Value, f));
      Held keepObj(f.gen, &obj);
      SliceBounds b = TRY(evalSliceBounds(s, f));
      return SetSlice(obj, b.lo, b.hi, b.step, v);
    }
    case ExprKind::Attribute: {
      auto* a = static_cast<const Attribute*>(t);
      Value obj = TRY(eval(a->Value, f));
      return writeAttribute(a, obj, std::move(v));
    }
    default: return Err("SystemError", std::string("assignPausing: unhandled target *ast.") + KindName(t->kind));
  }
}

Status Interp::delPausing(const Expr* t, Frame& f) {
  if (auto* ix = Dyn<const ast::Index>(t)) {
    Value obj = TRY(eval(ix->Value, f));
    Held keep(f.gen, &obj);
    Value key = TRY(eval(ix->Index, f));
    return DelItem(obj, key);
  }
  auto* s = As<const ast::Slice>(t);
  Value obj = TRY(eval(s->Value, f));
  Held keep(f.gen, &obj);
  SliceBounds b = TRY(evalSliceBounds(s, f));
  return DelSlice(obj, b.lo, b.hi, b.step);
}

}  // namespace eval
