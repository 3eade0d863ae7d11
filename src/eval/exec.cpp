// Statement execution.
#include "builtins/iterate.h"
#include "eval/interp.h"
#include "object/class.h"
#include "object/exc.h"
#include "object/instance.h"
#include "object/list.h"
#include "object/truth.h"
#include "object/tuple.h"

namespace eval {

using namespace object;
using namespace ast;

namespace {

// Whether exc is an instance of the handler's class or one of a tuple's.
Result<bool> excMatches(const Value& exc, const Value& type) {
  if (auto* t = type.dyn<Tuple>()) {
    for (const Value& x : t->items())
      if (TRY(excMatches(exc, x))) return true;
    return false;
  }
  auto* c = type.dyn<Class>();
  if (c == nullptr || !IsExceptionClass(c))
    return Err("TypeError", "catching classes that do not inherit from BaseException is not allowed");
  auto* i = exc.dyn<Instance>();
  return i != nullptr && IsSubclass(i->cls(), c);
}


}  // namespace

Status Interp::assign(const Expr* t, Value v, Frame& f) {
  switch (t->kind) {
    case ExprKind::Name: {
      auto* n = static_cast<const Name*>(t);
      if (n->Temp > 0) {
        if (f.temps.size() <= size_t(n->Temp)) f.temps.resize(n->Temp + 1);
        f.temps[n->Temp] = std::move(v);
        return Ok();
      }
      return storeName(t, n->Id, std::move(v), f);
    }
    case ExprKind::Index:
    case ExprKind::Slice: return assignSubscript(t, std::move(v), f);
    case ExprKind::Starred: return assign(static_cast<const Starred*>(t)->Value, std::move(v), f);
    case ExprKind::TupleLit:
    case ExprKind::ListLit: {
      const Exprs& elts = t->kind == ExprKind::TupleLit ? static_cast<const TupleLit*>(t)->Elts : static_cast<const ListLit*>(t)->Elts;
      auto got = builtins::Collect(v);
      if (got.is_error()) return Err("TypeError", "cannot unpack non-iterable " + std::string(TypeName(v)) + " object");
      std::vector<Value>& vals = got.value();
      size_t n = elts.size, m = vals.size();
      size_t star = n;
      for (size_t i = 0; i < n; i++)
        if (Is<Starred>(elts[i])) {
          star = i;
          break;
        }
      if (star == n) {
        if (m < n) return Err("ValueError", "not enough values to unpack (expected " + std::to_string(n) + ", got " + std::to_string(m) + ")");
        if (m > n) return Err("ValueError", "too many values to unpack (expected " + std::to_string(n) + ")");
        for (size_t i = 0; i < n; i++) TRY(assign(elts[i], vals[i], f));
        return Ok();
      }
      if (m < n - 1)
        return Err("ValueError", "not enough values to unpack (expected at least " + std::to_string(n - 1) + ", got " + std::to_string(m) + ")");
      for (size_t i = 0; i < star; i++) TRY(assign(elts[i], vals[i], f));
      size_t after = n - star - 1;
      std::vector<Value> mid(vals.begin() + star, vals.begin() + (m - after));
      TRY(assign(elts[star], Value(NewList(std::move(mid))), f));
      for (size_t i = 0; i < after; i++) TRY(assign(elts[star + 1 + i], vals[m - after + i], f));
      return Ok();
    }
    default: return Err("NotImplementedError", std::string(KindName(t->kind)) + " targets are not supported yet");
  }
}

Result<Ctl> Interp::execBlock(const Stmts& body, Frame& f) {
  for (const Stmt* s : body) {
    Ctl c = TRY(exec(s, f));
    if (c != Ctl::Normal) return c;
  }
  return Ctl::Normal;
}

Result<Ctl> Interp::exec(const Stmt* s, Frame& f) {
  if (s->Line > 0) curLine = frameLine = s->Line;
  switch (s->kind) {
    case StmtKind::ExprStmt: TRY(eval(static_cast<const ExprStmt*>(s)->X, f)); return Ctl::Normal;
    case StmtKind::Assign: {
      auto* a = static_cast<const Assign*>(s);
      Value v = TRY(eval(a->Value, f));
      TRY(assign(a->Target, std::move(v), f));
      return Ctl::Normal;
    }
    case StmtKind::AugAssign: return execAugAssign(static_cast<const AugAssign*>(s), f);
    case StmtKind::AnnAssign: {
      auto* a = static_cast<const AnnAssign*>(s);
      if (a->Value) TRY(assign(a->Target, TRY(eval(a->Value, f)), f));
      return Ctl::Normal;
    }
    case StmtKind::Return: {
      auto* r = static_cast<const Return*>(s);
      f.ret = r->Value ? TRY(eval(r->Value, f)) : Value();
      return Ctl::Return;
    }
    case StmtKind::If: {
      auto* i = static_cast<const If*>(s);
      if (TRY(TruthyErr(TRY(eval(i->Cond, f))))) return execBlock(i->Body, f);
      return execBlock(i->Else, f);
    }
    case StmtKind::While: {
      auto* w = static_cast<const While*>(s);
      while (TRY(TruthyErr(TRY(eval(w->Cond, f))))) {
        Ctl c = TRY(execBlock(w->Body, f));
        if (c == Ctl::Return) return c;
        if (c == Ctl::Break) return Ctl::Normal;
      }
      return execBlock(w->Else, f);
    }
    case StmtKind::For: {
      auto* fo = static_cast<const For*>(s);
      Value it = TRY(eval(fo->Iter, f));
      Ctl out = Ctl::Normal;
      bool broke = false;
      TRY(builtins::ForEach(it, [&](const Value& v) -> Result<bool> {
        TRY(assign(fo->Target, v, f));
        Ctl c = TRY(execBlock(fo->Body, f));
        if (c == Ctl::Return) {
          out = c;
          return false;
        }
        if (c == Ctl::Break) {
          broke = true;
          return false;
        }
        return true;
      }));
      if (out == Ctl::Return) return out;
      if (broke) return Ctl::Normal;
      return execBlock(fo->Else, f);
    }
    case StmtKind::Break: return Ctl::Break;
    case StmtKind::Continue: return Ctl::Continue;
    case StmtKind::Global:
      // Function scopes resolve declarations statically; module and class
      // bodies (and exec() text) record them on their Env.
      if (!f.code && f.env)
        for (const auto& name : static_cast<const ast::Global*>(s)->Names) f.env->Declare(name, Env::kGlobal);
      return Ctl::Normal;
    case StmtKind::Pass:
    case StmtKind::Nonlocal: return Ctl::Normal;
    case StmtKind::Block: {
      auto* b = static_cast<const Block*>(s);
      auto r = execBlock(b->Body, f);
      for (int32_t t : b->Temps)
        if (size_t(t) < f.temps.size()) f.temps[t] = Value();
      return r;
    }
    case StmtKind::FuncDef: {
      auto* d = static_cast<const FuncDef*>(s);
      auto& code = codes[d];
      if (!code) {
        code = std::make_shared<Code>();
        code->program = program;
        code->def = d;
        std::vector<std::string_view> ps(d->Params.begin(), d->Params.end());
        if (!d->VarArg.empty()) ps.push_back(d->VarArg);
        if (!d->KwArg.empty()) ps.push_back(d->KwArg);
        code->scope = scope::AnalyzeFunction(ps, &d->Body, nullptr);
        code->isGen = ast::IsGenerator(d->Body);
      }
      Value fn = TRY(makeFunction(code, f));
      std::string_view name = d->BindName();
      if (int32_t t = ast::TempNumber(name); t > 0) {
        if (f.temps.size() <= size_t(t)) f.temps.resize(t + 1);
        f.temps[t] = fn;
      } else if (f.code) {
        int32_t slot = f.code->scope.SlotOf(name);
        if (f.code->scope.cells.count(name)) f.env->Set(name, fn);
        else if (slot >= 0) f.slots[slot] = fn;
        else global->Set(name, fn);
      } else {
        f.env->Set(name, fn);
      }
      return Ctl::Normal;
    }
    case StmtKind::Raise: {
      auto* r = static_cast<const Raise*>(s);
      Value cause;
      bool hasCause = r->Cause != nullptr;
      if (hasCause) cause = EnsureExcInstance(TRY(eval(r->Cause, f)));
      if (r->Exc == nullptr) {
        if (curExc.IsNone()) return Err("RuntimeError", "No active exception to re-raise");
        return Error::Raised(curExc);
      }
      Value exc = EnsureExcInstance(TRY(eval(r->Exc, f)));
      if (!IsExceptionInstance(exc)) return Err("TypeError", "exceptions must derive from Exception");
      auto* inst = exc.as<Instance>();
      if (!curExc.IsNone() && curExc.obj() != exc.obj()) {
        bool cycle = false;
        for (Value c = curExc; c.Is(Kind::Instance);) {
          if (c.obj() == exc.obj()) cycle = true;
          const Value* next = c.as<Instance>()->FindField("__context__");
          if (next == nullptr || cycle) break;
          c = *next;
        }
        if (!cycle) inst->SetField("__context__", curExc);
      }
      if (hasCause) {
        inst->SetField("__cause__", cause);
        inst->SetField("__suppress_context__", Value::Bool(true));
      }
      return Error::Raised(exc);
    }
    case StmtKind::Try: return execTry(static_cast<const Try*>(s), f);
    case StmtKind::Del: {
      for (const Expr* t : static_cast<const Del*>(s)->Targets) {
        if (Is<ast::Index>(t) || Is<ast::Slice>(t)) {
          TRY(delSubscript(t, f));
          continue;
        }
        auto* n = Dyn<const Name>(t);
        if (n == nullptr) return Err("NotImplementedError", "del of this target is not supported yet");
        int32_t r = f.code ? f.code->scope.Resolve(n) : -100;
        if (r >= 0) {
          if (f.slots[r].IsUnbound())
            return Err("UnboundLocalError", "cannot access local variable '" + std::string(n->Id) + "' where it is not associated with a value");
          f.slots[r] = Value::Unbound();
          continue;
        }
        TRY(deleteName(r, n->Id, f));
      }
      return Ctl::Normal;
    }
    default: return Err("NotImplementedError", std::string(KindName(s->kind)) + " statements are not supported yet");
  }
}

Result<Ctl> Interp::execTry(const Try* t, Frame& f) {
  Result<Ctl> pending = execBlock(t->Body, f);
  if (pending.is_error()) {
    Error err = recordFrame(pending.take_error());
    pending = err;
    Value exc = AsException(err);
    for (const ExceptHandler& h : t->Handlers) {
      bool match = true;
      if (h.Type) {
        auto ty = eval(h.Type, f);
        if (ty.is_error()) {
          pending = ty.take_error();
          break;
        }
        auto m = excMatches(exc, ty.value());
        if (m.is_error()) {
          pending = m.take_error();
          break;
        }
        match = m.value();
      }
      if (!match) continue;
      if (!h.Name.empty()) {
        if (int32_t n = ast::TempNumber(h.Name); n > 0) {
          if (f.temps.size() <= size_t(n)) f.temps.resize(n + 1);
          f.temps[n] = exc;
        } else if (f.code) {
          int32_t slot = f.code->scope.SlotOf(h.Name);
          if (f.code->scope.cells.count(h.Name)) f.env->Set(h.Name, exc);
          else if (slot >= 0) f.slots[slot] = exc;
          else global->Set(h.Name, exc);
        } else {
          f.env->Set(h.Name, exc);
        }
      }
      Value saved = curExc;
      curExc = exc;
      pending = execBlock(h.Body, f);
      if (pending.is_error()) {
        Value inner = AsException(pending.error());
        if (auto* ii = inner.dyn<Instance>(); ii && inner.obj() != exc.obj() && ii->FindField("__context__") == nullptr)
          ii->SetField("__context__", exc);
        if (!pending.error().is_raised()) pending = Error::Raised(inner, pending.error().text());
      }
      curExc = saved;
      break;
    }
  } else if (pending.value() == Ctl::Normal && !t->Orelse.empty()) {
    pending = execBlock(t->Orelse, f);
  }
  if (!t->Final.empty()) {
    Value saved = curExc;
    if (pending.is_error()) curExc = AsException(pending.error());
    auto fin = execBlock(t->Final, f);
    curExc = saved;
    if (fin.is_error() || fin.value() != Ctl::Normal) return fin;
  }
  return pending;
}

}  // namespace eval
