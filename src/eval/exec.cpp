// Statement execution, assignment targets and deletion.
//
// Every statement first runs the prologue (step limit, line and position
// records), which only compares, counts and copies integers. Loops take
// one value at a time from the iterator, with inline paths for lists and
// ranges that allocate nothing per iteration.
#include "eval/generator.h"
#include "eval/interp.h"
#include "object/class.h"
#include "object/dictview.h"
#include "object/exc.h"
#include "object/generator.h"
#include "object/instance.h"
#include "object/iter.h"
#include "object/iterator.h"
#include "object/list.h"
#include "object/module.h"
#include "object/range.h"
#include "object/raise.h"
#include "object/str.h"
#include "object/truth.h"
#include "object/tuple.h"

namespace eval {

using namespace object;
using namespace ast;

namespace {

// The statement's source span for the frame record: ExprStmt and Assign
// keep columns, every other statement only its line.
void statementPosition(const Stmt* s, int& col, int& endCol) {
  if (s->kind == StmtKind::ExprStmt) {
    col = static_cast<const ExprStmt*>(s)->Col;
    endCol = static_cast<const ExprStmt*>(s)->EndCol;
  } else if (s->kind == StmtKind::Assign) {
    col = static_cast<const Assign*>(s)->Col;
    endCol = static_cast<const Assign*>(s)->EndCol;
  } else {
    col = endCol = 0;
  }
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
      if (f.code != nullptr && n->Res >= 0) {
        f.slots[n->Res] = std::move(v);
        return Ok();
      }
      return storeName(t, n->Id, std::move(v), f);
    }
    case ExprKind::Index:
    case ExprKind::Slice: return assignSubscript(t, std::move(v), f);
    case ExprKind::Attribute: return assignAttribute(static_cast<const Attribute*>(t), std::move(v), f);
    case ExprKind::Starred: return assign(static_cast<const Starred*>(t)->Value, std::move(v), f);
    case ExprKind::TupleLit:
    case ExprKind::ListLit: {
      const Exprs& elts = t->kind == ExprKind::TupleLit ? static_cast<const TupleLit*>(t)->Elts : static_cast<const ListLit*>(t)->Elts;
      size_t n = elts.size;
      size_t star = n;
      for (size_t i = 0; i < n; i++)
        if (Is<Starred>(elts[i])) {
          star = i;
          break;
        }
      if (star == n) {
        // A tuple of the right length unpacks without a copy (it cannot
        // change while its items are assigned).
        if (auto* tu = v.dyn<Tuple>(); tu != nullptr && tu->items().size() == n) {
          for (size_t i = 0; i < n; i++) TRY(assign(elts[i], tu->items()[i], f));
          return Ok();
        }
        std::vector<Value> vals = TRY(Unpack(v, int64_t(n)));
        for (size_t i = 0; i < n; i++) TRY(assign(elts[i], std::move(vals[i]), f));
        return Ok();
      }
      std::vector<Value> vals;
      if (auto* tu = v.dyn<Tuple>()) {
        vals = tu->items();
      } else {
        auto next = Stepper::Open(v);
        if (next.is_error()) {
          if (isTypeErr(next.error()))
            return Err("TypeError", "cannot unpack non-iterable " + std::string(TypeName(v)) + " object");
          return next.take_error();
        }
        for (;;) {
          IterStep s = TRY(next.value().Next());
          if (!s.more) break;
          vals.push_back(std::move(s.value));
        }
      }
      size_t m = vals.size();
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

Status Interp::execDel(const Expr* t, Frame& f) {
  auto* n = Dyn<const Name>(t);
  if (n == nullptr) {
    switch (t->kind) {
      case ExprKind::Attribute: return deleteAttribute(static_cast<const Attribute*>(t), f);
      case ExprKind::Index:
      case ExprKind::Slice: return delSubscript(t, f);
      default: return Error::Text(std::string("SyntaxError: cannot delete *ast.") + KindName(t->kind));
    }
  }
  if (n->Temp > 0) {
    if (size_t(n->Temp) < f.temps.size()) f.temps[n->Temp] = Value();
    return Ok();
  }
  int32_t r = f.code ? scope::FuncScope::Resolve(n) : scope::kFree;
  if (f.code && r >= 0) {
    if (f.slots[r].IsUnbound()) return unboundLocal(n->Id);
    f.slots[r] = Value::Unbound();
    return Ok();
  }
  return deleteName(r, n->Id, f);
}

Result<Ctl> Interp::execBlock(const Stmts& body, Frame& f) {
  for (const Stmt* s : body) {
    Ctl c = TRY(exec(s, f));
    if (c != Ctl::Normal) return c;
  }
  return Ctl::Normal;
}

// A loop body's report: whether the loop goes on, and what it reports when
// it does not.
#define KORVO_LOOP_BODY(body)                  \
  {                                            \
    Ctl c_ = TRY(execBlock(body, f));          \
    if (c_ == Ctl::Return) return c_;          \
    if (c_ == Ctl::Break) return Ctl::Normal;  \
  }

Result<Ctl> Interp::exec(const Stmt* s, Frame& f) {
  if (MaxSteps > 0 && ++steps > MaxSteps) [[unlikely]]
    return Err("RuntimeError", "execution step limit (" + std::to_string(MaxSteps) + ") exceeded");
  if (s->Line > 0) {
    stmtLine = curLine = frameLine = s->Line;
    statementPosition(s, frameCol, frameEndCol);
  }
  switch (s->kind) {
    case StmtKind::ExprStmt: f.value = TRY(eval(static_cast<const ExprStmt*>(s)->X, f)); return Ctl::Normal;
    case StmtKind::Assign: {
      auto* a = static_cast<const Assign*>(s);
      Value v = TRY(eval(a->Value, f));
      TRY(assign(a->Target, std::move(v), f));
      return Ctl::Normal;
    }
    case StmtKind::AugAssign: return execAugAssign(static_cast<const AugAssign*>(s), f);
    case StmtKind::AnnAssign: {
      auto* a = static_cast<const AnnAssign*>(s);
      TRY(recordAnnotation(a, f));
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
      Value c = TRY(eval(i->Cond, f));
      bool t = c.IsBool() ? c.AsBool() : TRY(TruthyErr(c));
      return execBlock(t ? i->Body : i->Else, f);
    }
    case StmtKind::While: {
      auto* w = static_cast<const While*>(s);
      for (;;) {
        Value c = TRY(eval(w->Cond, f));
        bool t = c.IsBool() ? c.AsBool() : TRY(TruthyErr(c));
        if (!t) break;
        KORVO_LOOP_BODY(w->Body);
      }
      return execBlock(w->Else, f);
    }
    case StmtKind::For: {
      auto* fo = static_cast<const For*>(s);
      Value it = TRY(eval(fo->Iter, f));
      FiberGenerator::StackRoot keepIt(f.gen, &it);
      if (auto* r = it.dyn<Range>()) {
        // A range counts its remaining elements; nothing is allocated.
        uint64_t count = r->Count();
        int64_t start = r->start, step = r->step;
        for (uint64_t i = 0; i < count; i++) {
          TRY(assign(fo->Target, Value::Int(start + int64_t(i) * step), f));
          KORVO_LOOP_BODY(fo->Body);
        }
      } else if (auto* l = it.dyn<object::List>()) {
        // Index each time: the body may grow or shrink the list.
        for (size_t i = 0; i < l->items.size(); i++) {
          TRY(assign(fo->Target, l->items[i], f));
          KORVO_LOOP_BODY(fo->Body);
        }
      } else if (auto* dv = it.dyn<DictView>()) {
        // Over the entries as they were at the start (a value rebound in
        // the body is not seen), failing once the dict's size changed. The
        // snapshot is flat, so an items entry unpacked into two targets
        // builds no tuple.
        const Dict& d = dv->dict();
        const int64_t size = d.size();
        const bool items = dv->view_kind() == ViewKind::Items;
        std::vector<Value> snap = dv->FlatSnapshot();
        const auto* pair = items ? Dyn<const TupleLit>(fo->Target) : nullptr;
        if (pair != nullptr && (pair->Elts.size != 2 || Is<Starred>(pair->Elts[0]) || Is<Starred>(pair->Elts[1])))
          pair = nullptr;
        for (size_t i = 0;; i += items ? 2 : 1) {
          if (d.size() != size) return Err("RuntimeError", "dictionary changed size during iteration");
          if (i >= snap.size()) break;
          if (pair != nullptr) {
            TRY(assign(pair->Elts[0], std::move(snap[i]), f));
            TRY(assign(pair->Elts[1], std::move(snap[i + 1]), f));
          } else if (items) {
            TRY(assign(fo->Target, Value(NewTuple({std::move(snap[i]), std::move(snap[i + 1])})), f));
          } else {
            TRY(assign(fo->Target, std::move(snap[i]), f));
          }
          KORVO_LOOP_BODY(fo->Body);
        }
      } else if (auto* g = it.dyn<object::Generator>()) {
        // Resumed directly, as Iter's step would (no function wrapper).
        const Value none;
        for (;;) {
          Resumed step = TRY(g->Resume(none, none));
          if (!step.more) break;
          TRY(assign(fo->Target, std::move(step.value), f));
          KORVO_LOOP_BODY(fo->Body);
        }
      } else if (auto* itr = it.dyn<object::Iterator>()) {
        // enumerate, zip, map, ...: stepped through the record itself.
        for (;;) {
          IterStep step = TRY(itr->Next());
          if (!step.more) break;
          TRY(assign(fo->Target, std::move(step.value), f));
          KORVO_LOOP_BODY(fo->Body);
        }
      } else {
        Stepper next = TRY(Stepper::Open(it));
        FiberGenerator::StackRoot keepNext(f.gen, nullptr, &next);
        for (;;) {
          IterStep step = TRY(next.Next());
          if (!step.more) break;
          TRY(assign(fo->Target, std::move(step.value), f));
          KORVO_LOOP_BODY(fo->Body);
        }
      }
      return execBlock(fo->Else, f);
    }
    case StmtKind::Break: return Ctl::Break;
    case StmtKind::Continue: return Ctl::Continue;
    case StmtKind::Pass: return Ctl::Normal;
    case StmtKind::Global:
      if (f.code == nullptr)
        for (auto n : static_cast<const ast::Global*>(s)->Names) f.env->Declare(n, Env::kGlobal);
      return Ctl::Normal;
    case StmtKind::Nonlocal:
      if (f.code == nullptr)
        for (auto n : static_cast<const Nonlocal*>(s)->Names) f.env->Declare(n, Env::kNonlocal);
      return Ctl::Normal;
    case StmtKind::Block: {
      auto* b = static_cast<const Block*>(s);
      auto r = execBlock(b->Body, f);
      for (int32_t t : b->Temps)
        if (size_t(t) < f.temps.size()) f.temps[t] = Value();
      return r;
    }
    case StmtKind::FuncDef: {
      auto* d = static_cast<const FuncDef*>(s);
      Value fn = TRY(makeFunction(codeFor(d), f));
      bindLocal(d->BindName(), std::move(fn), f);
      return Ctl::Normal;
    }
    case StmtKind::Raise: return execRaise(static_cast<const ast::Raise*>(s), f);
    case StmtKind::Try: return execTry(static_cast<const Try*>(s), f);
    case StmtKind::ClassDef: return execClassDef(static_cast<const ClassDef*>(s), f);
    case StmtKind::Del:
      for (const Expr* t : static_cast<const Del*>(s)->Targets) TRY(execDel(t, f));
      return Ctl::Normal;
    case StmtKind::Match: return execMatch(static_cast<const ast::Match*>(s), f);
    case StmtKind::ImportStar: {
      Value m = TRY(eval(static_cast<const ImportStar*>(s)->Module, f));
      auto* mod = m.dyn<Module>();
      if (mod == nullptr) return Err("TypeError", "import * requires a module");
      for (const std::string& name : StarNames(*mod)) {
        // A listed name the module lacks binds nothing.
        auto it = mod->Ns().find(name);
        if (it != mod->Ns().end() && !it->second.IsUnbound()) bindLocal(name, it->second, f);
      }
      return Ctl::Normal;
    }
    default: return Err("NotImplementedError", std::string(KindName(s->kind)) + " statements are not supported yet");
  }
}

#undef KORVO_LOOP_BODY

Result<Ctl> Interp::execTry(const Try* t, Frame& f) {
  Result<Ctl> pending = execBlock(t->Body, f);
  if (pending.is_error() && IsBreakpoint(pending.error())) return pending;
  if (pending.is_error() && IsAbandoned(pending.error())) return pending;  // no handler, no finally
  // What the handlers and the finally clause run with stays visible to the
  // collector while a yield in them pauses the body.
  FiberGenerator* held = t->pauses ? f.gen : nullptr;
  FiberGenerator::StackRoot keepPending(held, &pending);
  if (pending.is_error()) {
    pending = recordFrame(pending.take_error());
    Value exc = AsException(pending.error());
    FiberGenerator::StackRoot keepExc(held, &exc);
    for (const ExceptHandler& h : t->Handlers) {
      bool match = true;
      if (h.Type) {
        auto ty = eval(h.Type, f);
        if (ty.is_error()) {
          pending = ty.take_error();
          break;
        }
        auto m = ExcMatches(exc, ty.value());
        if (m.is_error()) {
          pending = m.take_error();
          break;
        }
        match = m.value();
      }
      if (!match) continue;
      if (!h.Name.empty()) bindLocal(h.Name, exc, f);
      Value saved = curExc;
      FiberGenerator::StackRoot keepSaved(held, &saved);
      curExc = exc;
      pending = execBlock(h.Body, f);
      if (pending.is_error() && !IsBreakpoint(pending.error())) pending = chainTo(pending.take_error(), exc);
      curExc = saved;
      break;
    }
  } else if (pending.value() == Ctl::Normal && !t->Orelse.empty()) {
    pending = execBlock(t->Orelse, f);
  }
  if (pending.is_error() && IsAbandoned(pending.error())) return pending;
  if (!t->Final.empty()) {
    Value saved = curExc;
    FiberGenerator::StackRoot keepSaved(held, &saved);
    if (pending.is_error() && !IsBreakpoint(pending.error())) curExc = AsException(pending.error());
    auto fin = execBlock(t->Final, f);
    if (fin.is_error() && !IsBreakpoint(fin.error()) && !curExc.IsNone()) fin = chainTo(fin.take_error(), curExc);
    curExc = saved;
    if (fin.is_error() || fin.value() != Ctl::Normal) return fin;
  }
  return pending;
}

}  // namespace eval
