// Expression evaluation: one dispatch over the node kinds. Calls,
// comprehensions and names have files of their own; attribute, subscript,
// generator and coroutine expressions belong to their own files as well.
#include <gmp.h>

#include "eval/concat.h"
#include "eval/interp.h"
#include "eval/trystar.h"
#include "lexer/literal_value.h"
#include "object/operators/binary.h"
#include "object/functions/builtin.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/containers/dict.h"
#include "object/operators/equality.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/membership.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/operators/unary.h"
#include "builtins/builtins.h"

namespace eval {

using namespace object;
using namespace ast;

namespace {

// A builtin that lowered code names: always the real one.
Result<Value> loweringBuiltin(std::string_view name) {
  if (builtins::Find(name) != nullptr) return BuiltinValue(name);
  if (auto c = BuiltinConstant(name)) return *c;
  if (Class* c = FindExceptionClass(name)) return Value(Ref<Class>(c));
  if (auto v = TryStarBuiltin(name)) return *v;
  return Err("NameError", "name '" + std::string(name) + "' is not defined");
}

Result<Value> bigLiteral(std::string_view text) {
  mpz_t z;
  mpz_init(z);
  lexer::IntLiteralToMpz(text, z);
  Value v = MakeBig(z);
  mpz_clear(z);
  return v;
}

}  // namespace

// A name the parser's lowerings call. Under restricted builtins (an exec()
// or eval() globals dictionary with a "__builtins__" dictionary) only the
// helpers the lowered code itself needs come from the builtin tables; the
// import and exception-group helpers must be in that dictionary.
Result<Value> LoweredHelper(std::string_view name, Frame& f) {
  if (name.size() > 2 && name[0] == '_' && name[1] == '_') [[unlikely]] {
    Env* scope = f.Scope();
    Value limited = scope ? scope->LimitedBuiltins() : Value();
    if (auto* d = limited.dyn<Dict>(); d != nullptr && !IsLoweringBuiltinName(name)) {
      auto hit = TRY(d->Get(Value(NewStr(name))));
      if (hit) return *hit;
      return Err("NameError", "name '" + std::string(name) + "' is not defined");
    }
  }
  return loweringBuiltin(name);
}

Result<Value> Interp::evalBinary(token::Type op, const Value& a, const Value& b) {
  return Binary(int64_t(op), a, b);
}

Status EvalDisplayItems(Interp& in, const Exprs& elts, Frame& f, std::vector<Value>& items) {
  items.reserve(elts.size);
  for (const Expr* x : elts) {
    if (auto* st = Dyn<const Starred>(x)) {
      Value it = TRY(in.eval(st->Value, f));
      Stepper next = TRY(Stepper::Open(it));
      for (;;) {
        IterStep s = TRY(next.Next());
        if (!s.more) break;
        items.push_back(std::move(s.value));
      }
    } else {
      items.push_back(TRY(in.eval(x, f)));
    }
  }
  return Ok();
}

Status SpreadMapping(Dict& out, const Value& m) {
  auto* src = m.dyn<Dict>();
  if (src == nullptr) return Err("TypeError", "argument after ** must be a mapping, not " + std::string(TypeName(m)));
  for (int64_t j = 0; j < src->size(); j++) TRY(out.Set(src->KeyAt(j), src->ValueAt(j)));
  return Ok();
}

// A left-leaning chain of `+` (an f-string's pieces, "a" + b + "c"): the
// operands are evaluated left to right as usual, but while every value so
// far is a str their concatenation is only collected, and made once. A str
// plus a str cannot fail or run script code, so deferring it is invisible;
// at the first other value the collected text becomes one str and the
// chain goes on with the ordinary operator.
Result<Value> Interp::evalConcat(const BinOp* top, Frame& f) {
  const Expr* leaves[kMaxConcatLeaves];
  const size_t n = ConcatLeavesRightToLeft(top, leaves);
  return ConcatChain(n, [&](size_t i) { return eval(leaves[n - 1 - i], f); });
}

Result<bool> Interp::evalTruth(const Expr* e, Frame& f) {
  // A test that can pause keeps the walk that resumes it.
  if (!e->pauses) {
    if (auto* b = Dyn<const BoolOp>(e)) {
      bool l = TRY(evalTruth(b->L, f));
      if (b->Op == token::Type::And ? !l : l) return l;
      return evalTruth(b->R, f);
    }
    if (auto* u = Dyn<const UnaryOp>(e); u && u->Op == token::Type::Not) return !TRY(evalTruth(u->X, f));
  }
  Value c = TRY(eval(e, f));
  if (c.IsBool()) return c.AsBool();
  return TruthyErr(c);
}

Result<Value> Interp::evalNode(const Expr* e, Frame& f) {
  switch (e->kind) {
    case ExprKind::Name: return loadName(static_cast<const Name*>(e), f);
    case ExprKind::IntLit: return Value::Int(static_cast<const IntLit*>(e)->Value);
    case ExprKind::BigLit: return bigLiteral(static_cast<const BigLit*>(e)->Value);
    case ExprKind::FloatLit: return Value::Float(static_cast<const FloatLit*>(e)->Value);
    case ExprKind::ComplexLit: return MakeComplex(0, static_cast<const ComplexLit*>(e)->Imag);
    case ExprKind::StrLit: return strLiteral(static_cast<const StrLit*>(e));
    case ExprKind::BytesLit: return Value(NewBytes(std::string(static_cast<const BytesLit*>(e)->Value)));
    case ExprKind::BoolLit: return Value::Bool(static_cast<const BoolLit*>(e)->Value);
    case ExprKind::NoneLit: return Value();
    case ExprKind::EllipsisLit: return Value::Ellipsis();
    case ExprKind::BuiltinRef: return LoweredHelper(static_cast<const BuiltinRef*>(e)->Name, f);
    case ExprKind::BinOp: {
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      auto* b = static_cast<const BinOp*>(e);
      if (b->Op == token::Type::Plus && Is<BinOp>(b->L) && static_cast<const BinOp*>(b->L)->Op == token::Type::Plus)
        return evalConcat(b, f);
      Value l = TRY(eval(b->L, f));
      Value r = TRY(eval(b->R, f));
      // Identity runs no script code: answered here, not by the protocol.
      if (b->Op == token::Type::Is) return Value::Bool(Identity(l, r));
      return Binary(int64_t(b->Op), l, r);
    }
    case ExprKind::BoolOp: {
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      auto* b = static_cast<const BoolOp*>(e);
      Value l = TRY(eval(b->L, f));
      bool t = TRY(TruthyErr(l));
      if (b->Op == token::Type::And ? !t : t) return l;
      return eval(b->R, f);
    }
    case ExprKind::UnaryOp: {
      auto* u = static_cast<const UnaryOp*>(e);
      if (u->Op == token::Type::Not && Is<BinOp>(u->X) && static_cast<const BinOp*>(u->X)->Op == token::Type::Is) {
        if (e->pauses) [[unlikely]]
          return evalPausing(e, f);
        auto* b = static_cast<const BinOp*>(u->X);  // `is not`
        Value l = TRY(eval(b->L, f));
        Value r = TRY(eval(b->R, f));
        return Value::Bool(!Identity(l, r));
      }
      Value x = TRY(eval(u->X, f));
      if (u->Op == token::Type::Not) return Value::Bool(!TRY(TruthyErr(x)));
      return Unary(int64_t(u->Op), x);
    }
    case ExprKind::IfExp: {
      auto* i = static_cast<const IfExp*>(e);
      return TRY(evalTruth(i->Cond, f)) ? eval(i->Then, f) : eval(i->Else, f);
    }
    case ExprKind::NamedExpr: {
      auto* n = static_cast<const NamedExpr*>(e);
      Value v = TRY(eval(n->Value, f));
      if (n->Temp > 0) {
        if (f.temps.size() <= size_t(n->Temp)) f.temps.resize(n->Temp + 1);
        f.temps[n->Temp] = v;
      } else {
        TRY(storeName(e, n->Name, v, f));
      }
      return v;
    }
    case ExprKind::ListLit: {
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      std::vector<Value> items;
      TRY(EvalDisplayItems(*this, static_cast<const ListLit*>(e)->Elts, f, items));
      return Value(NewList(std::move(items)));
    }
    case ExprKind::TupleLit: {
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      std::vector<Value> items;
      TRY(EvalDisplayItems(*this, static_cast<const TupleLit*>(e)->Elts, f, items));
      return Value(NewTuple(std::move(items)));
    }
    case ExprKind::SetLit: {
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      Ref<Set> s = NewSet();
      std::vector<Value> items;
      TRY(EvalDisplayItems(*this, static_cast<const SetLit*>(e)->Elts, f, items));
      for (auto& v : items) TRY(s->Add(v));
      return Value(s);
    }
    case ExprKind::DictLit: {
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      auto* d = static_cast<const DictLit*>(e);
      Ref<Dict> out = NewDict();
      for (uint32_t i = 0; i < d->Vals.size; i++) {
        if (d->Keys[i] == nullptr) {
          TRY(SpreadMapping(*out, TRY(eval(d->Vals[i], f))));
          continue;
        }
        Value k = TRY(eval(d->Keys[i], f));
        Value v = TRY(eval(d->Vals[i], f));
        TRY(out->Set(std::move(k), std::move(v)));
      }
      return Value(out);
    }
    case ExprKind::Lambda: return makeFunction(codeFor(static_cast<const Lambda*>(e)), f);
    case ExprKind::Call:
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      return evalCall(static_cast<const ast::Call*>(e), f);
    case ExprKind::ListComp:
    case ExprKind::SetComp:
    case ExprKind::DictComp: return evalComprehension(e, f);
    case ExprKind::Yield: return evalYield(static_cast<const Yield*>(e), f);
    case ExprKind::YieldFrom: return evalYieldFrom(static_cast<const YieldFrom*>(e), f);
    case ExprKind::Await: return evalAwait(static_cast<const Await*>(e), f);
    case ExprKind::GenExp: return evalGenExp(static_cast<const GenExp*>(e), f);
    case ExprKind::Attribute: return evalAttribute(static_cast<const Attribute*>(e), f);
    case ExprKind::Index:
    case ExprKind::Slice:
      if (e->pauses) [[unlikely]]
        return evalPausing(e, f);
      return evalSubscript(e, f);
    default: return Err("SystemError", std::string("eval: unhandled expression *ast.") + KindName(e->kind));
  }
}

}  // namespace eval
