// Expression evaluation.
#include "eval/interp.h"
#include "object/builtin.h"
#include "object/dict.h"
#include "object/equality.h"
#include "object/exc.h"
#include "object/intern.h"
#include "object/list.h"
#include "object/membership.h"
#include "object/set.h"
#include "object/str.h"
#include "object/truth.h"
#include "object/tuple.h"
#include "builtins/builtins.h"
#include "builtins/iterate.h"
#if __has_include("object/binary.h")
#include "object/binary.h"
#include "object/unary.h"
#define KORVO_HAVE_BINARY 1
#endif

namespace eval {

using namespace object;
using namespace ast;

namespace {

Result<Value> builtinByName(std::string_view name) {
  if (auto c = BuiltinConstant(name)) return *c;
  if (Class* c = FindExceptionClass(name)) return Value(Ref<Class>(c));
  if (builtins::Find(name) != nullptr) return BuiltinValue(name);
  return Err("NameError", "name '" + std::string(name) + "' is not defined");
}

// A name no scope binds, under exec()/eval() globals whose "__builtins__"
// is a dict: that dict stands for the builtins, except for the names the
// front end's rewritings call and the constants.
Result<Value> restrictedBuiltin(std::string_view name, const Value& dict) {
  if (IsLoweringBuiltinName(name) || name == "NotImplemented" || name == "Ellipsis" || name == "__debug__")
    return builtinByName(name);
  auto v = TRY(dict.as<Dict>()->Get(Value(NewStr(name))));
  if (v) return *v;
  return Err("NameError", "name '" + std::string(name) + "' is not defined");
}

}  // namespace

Result<Value> Interp::evalBinary(token::Type op, const Value& a, const Value& b) {
  if (op == token::Type::Is) return Value::Bool(Identity(a, b));
  if (op == token::Type::In) return Value::Bool(TRY(Contains(b, a)));
#ifdef KORVO_HAVE_BINARY
  return Binary(int64_t(op), a, b);
#else
  if (op == token::Type::Eq) return Value::Bool(TRY(EqualErr(a, b)));
  if (op == token::Type::NotEq) return Value::Bool(!TRY(EqualErr(a, b)));
  return Err("TypeError", "operator not available yet");
#endif
}

Result<Value> Interp::loadName(const Name* n, Frame& f) {
  if (n->Temp > 0) {
    size_t i = size_t(n->Temp);
    if (i >= f.temps.size()) return Err("RuntimeError", "internal interpreter error: unset temporary");
    if (n->Consume) return std::move(f.temps[i]);
    return f.temps[i];
  }
  if (n->Line > 0) curLine = n->Line;
  int32_t r = f.code ? f.code->scope.Resolve(n) : (f.dyn && f.dyn->count(n) ? scope::kCompVar : scope::kFree);
  if (r >= 0) {
    const Value& v = f.slots[r];
    if (v.IsUnbound())
      return Err("UnboundLocalError", "cannot access local variable '" + std::string(n->Id) + "' where it is not associated with a value");
    return v;
  }
  Env* start = nullptr;
  switch (r) {
    case scope::kCell: start = f.env; break;
    case scope::kCompVar: start = f.comp; break;
    case scope::kGlobal: start = globalsOf(f); break;
    default: start = f.code ? f.closure : f.env; break;
  }
  if (const Value* v = start ? start->Get(n->Id) : nullptr) {
    if (v->IsUnbound()) {
      if (r == scope::kCell)
        return Err("UnboundLocalError", "cannot access local variable '" + std::string(n->Id) + "' where it is not associated with a value");
      return Err("NameError", "cannot access free variable '" + std::string(n->Id) + "' where it is not associated with a value in enclosing scope");
    }
    return *v;
  }
  if (Env* g = globalsOf(f); !g->builtins.IsNone()) return restrictedBuiltin(n->Id, g->builtins);
  return builtinByName(n->Id);
}

Status Interp::storeName(const Expr* node, std::string_view id, Value v, Frame& f) {
  int32_t r = f.code ? f.code->scope.Resolve(node) : (f.dyn && f.dyn->count(node) ? scope::kCompVar : -100);
  if (r >= 0) {
    f.slots[r] = std::move(v);
    return Ok();
  }
  switch (r) {
    case scope::kCell: f.env->Set(id, std::move(v)); return Ok();
    case scope::kCompVar: f.comp->Set(id, std::move(v)); return Ok();
    case scope::kGlobal: globalsOf(f)->Set(id, std::move(v)); return Ok();
    case scope::kFree:
      for (Env* e = f.closure; e; e = e->parent.get()) {
        auto it = e->vars.find(id);
        if (it != e->vars.end()) {
          it->second = std::move(v);
          return Ok();
        }
      }
      return Err("SyntaxError", "no binding for nonlocal '" + std::string(id) + "' found");
    default:
      // Module and class bodies: a `global` declaration in a class body
      // is honoured by the Env itself.
      return f.env->AssignName(id, std::move(v));
  }
}

Result<Value> Interp::eval(const Expr* e, Frame& f) {
  switch (e->kind) {
    case ExprKind::Name: return loadName(static_cast<const Name*>(e), f);
    case ExprKind::IntLit: return Value::Int(static_cast<const IntLit*>(e)->Value);
    case ExprKind::FloatLit: return Value::Float(static_cast<const FloatLit*>(e)->Value);
    case ExprKind::StrLit: return Value(NewStr(static_cast<const StrLit*>(e)->Value));
    case ExprKind::BoolLit: return Value::Bool(static_cast<const BoolLit*>(e)->Value);
    case ExprKind::NoneLit: return Value();
    case ExprKind::EllipsisLit: return Value::Ellipsis();
    case ExprKind::BuiltinRef: return builtinByName(static_cast<const BuiltinRef*>(e)->Name);
    case ExprKind::BinOp: {
      auto* b = static_cast<const BinOp*>(e);
      Value l = TRY(eval(b->L, f));
      Value r = TRY(eval(b->R, f));
      return evalBinary(b->Op, l, r);
    }
    case ExprKind::BoolOp: {
      auto* b = static_cast<const BoolOp*>(e);
      Value l = TRY(eval(b->L, f));
      bool t = TRY(TruthyErr(l));
      if (b->Op == token::Type::And ? !t : t) return l;
      return eval(b->R, f);
    }
    case ExprKind::UnaryOp: {
      auto* u = static_cast<const UnaryOp*>(e);
      Value x = TRY(eval(u->X, f));
      if (u->Op == token::Type::Not) return Value::Bool(!TRY(TruthyErr(x)));
#ifdef KORVO_HAVE_BINARY
      return Unary(int64_t(u->Op), x);
#else
      if (u->Op == token::Type::Minus && x.IsSmallInt() && x.AsSmallInt() != INT64_MIN) return Value::Int(-x.AsSmallInt());
      return Err("TypeError", "operator not available yet");
#endif
    }
    case ExprKind::IfExp: {
      auto* i = static_cast<const IfExp*>(e);
      return TRY(TruthyErr(TRY(eval(i->Cond, f)))) ? eval(i->Then, f) : eval(i->Else, f);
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
    case ExprKind::ListLit:
    case ExprKind::TupleLit:
    case ExprKind::SetLit: {
      const Exprs& elts = e->kind == ExprKind::ListLit ? static_cast<const ListLit*>(e)->Elts
                          : e->kind == ExprKind::TupleLit ? static_cast<const TupleLit*>(e)->Elts
                                                          : static_cast<const SetLit*>(e)->Elts;
      std::vector<Value> items;
      items.reserve(elts.size);
      for (const Expr* x : elts) {
        if (auto* st = Dyn<const Starred>(x)) {
          for (auto& v : TRY(builtins::Collect(TRY(eval(st->Value, f))))) items.push_back(v);
        } else {
          items.push_back(TRY(eval(x, f)));
        }
      }
      if (e->kind == ExprKind::ListLit) return Value(NewList(std::move(items)));
      if (e->kind == ExprKind::TupleLit) return Value(NewTuple(std::move(items)));
      Ref<Set> s = New<Set>();
      for (auto& v : items) TRY(s->Add(v));
      return Value(s);
    }
    case ExprKind::DictLit: {
      auto* d = static_cast<const DictLit*>(e);
      Ref<Dict> out = NewDict();
      for (uint32_t i = 0; i < d->Vals.size; i++) {
        if (d->Keys[i] == nullptr) {
          Value m = TRY(eval(d->Vals[i], f));
          auto* src = m.dyn<Dict>();
          if (src == nullptr) return Err("TypeError", "'" + std::string(TypeName(m)) + "' object is not a mapping");
          for (int64_t j = 0; j < src->size(); j++) TRY(out->Set(src->KeyAt(j), src->ValueAt(j)));
          continue;
        }
        Value k = TRY(eval(d->Keys[i], f));
        Value v = TRY(eval(d->Vals[i], f));
        TRY(out->Set(k, v));
      }
      return Value(out);
    }
    case ExprKind::Lambda: {
      auto* l = static_cast<const Lambda*>(e);
      auto& code = codes[l];
      if (!code) {
        code = std::make_shared<Code>();
        code->program = program;
        code->lambda = l;
        std::vector<std::string_view> ps(l->Params.begin(), l->Params.end());
        if (!l->VarArg.empty()) ps.push_back(l->VarArg);
        if (!l->KwArg.empty()) ps.push_back(l->KwArg);
        code->scope = scope::AnalyzeFunction(ps, nullptr, l->Body);
      }
      return makeFunction(code, f);
    }
    case ExprKind::Call: {
      auto* c = static_cast<const ast::Call*>(e);
      Value fn = TRY(eval(c->Func, f));
      std::vector<Value> args;
      args.reserve(c->Args.size);
      for (const Expr* a : c->Args) {
        if (auto* st = Dyn<const Starred>(a)) {
          Value it = TRY(eval(st->Value, f));
          auto items = builtins::Collect(it);
          if (items.is_error())
            return Err("TypeError", "Value after * must be an iterable, not " + std::string(TypeName(it)));
          for (auto& v : items.value()) args.push_back(v);
        } else {
          args.push_back(TRY(eval(a, f)));
        }
      }
      std::vector<Kwarg> kwargs;
      for (const Keyword& k : c->Keywords) {
        Value v = TRY(eval(k.Value, f));
        if (k.Name.empty()) {
          auto* d = v.dyn<Dict>();
          if (d == nullptr) return Err("TypeError", "argument after ** must be a mapping, not " + std::string(TypeName(v)));
          for (int64_t j = 0; j < d->size(); j++) {
            auto* ks = d->KeyAt(j).dyn<Str>();
            if (ks == nullptr) return Err("TypeError", "keywords must be strings");
            kwargs.push_back(Kwarg{Intern(ks), d->ValueAt(j)});
          }
        } else {
          kwargs.push_back(Kwarg{Intern(k.Name), std::move(v)});
        }
      }
      return Call(fn, args, kwargs);
    }
    case ExprKind::Index:
    case ExprKind::Slice: return evalSubscript(e, f);
    case ExprKind::Yield:
    case ExprKind::YieldFrom: return Err("NotImplementedError", "generators are not supported yet");
    default: return Err("NotImplementedError", std::string(KindName(e->kind)) + " expressions are not supported yet");
  }
}

}  // namespace eval
