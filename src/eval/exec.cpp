// Statement execution, assignment targets and deletion.
//
// Every statement first runs the prologue (step limit, line records and
// the frame's current statement, from which a traceback reads the
// position), which only compares, counts and stores. For loops go through
// ForEach (forloop.h), shared with compiled bodies. Function bodies run
// compiled (compiled.h); this walker runs module and class bodies and
// every node the compiler hands back to it.
#include "eval/forloop.h"
#include "eval/generator.h"
#include "eval/interp.h"
#include "eval/trystmt.h"
#include "object/classes/class.h"
#include "object/containers/dictview.h"
#include "object/exceptions/exc.h"
#include "object/iteration/generator.h"
#include "object/classes/instance.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/namespaces/module.h"
#include "object/containers/range.h"
#include "object/exceptions/raise.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace eval {

using namespace object;
using namespace ast;

// The statement's source span for the frame record: ExprStmt and Assign
// keep columns, every other statement only its line.
void Interp::framePosition(int& line, int& col, int& endCol) const {
  // With no statement recorded, only the position record's own line is known, and both columns are
  // reported as 0.
  const Stmt* s = pos->stmt;
  if (s == nullptr) {
    line = pos->line;
    col = endCol = 0;
    return;
  }
  line = s->Line;
  // The kind is tested before each cast because the column fields are read from the concrete node
  // type. Any other kind reports 0 for both columns.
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

// Stores v into target t, calling itself for starred, tuple and list targets. Nested stores run
// left to right and are not rolled back: if the second target of a pair fails, the first stays
// bound.
Status Interp::assign(const Expr* t, Value v, Frame& f) {
  switch (t->kind) {
    case ExprKind::Name: {
      auto* n = static_cast<const Name*>(t);
      // Temporaries are numbered from 1, and 0 means an ordinary name. The vector grows on the
      // first store, so Temp 3 on an empty vector resizes it to 4 entries and fills index 3.
      if (n->Temp > 0) {
        if (f.temps.size() <= size_t(n->Temp)) f.temps.resize(n->Temp + 1);
        f.temps[n->Temp] = std::move(v);
        return Ok();
      }
      // A slot store needs both a frame with code and a resolved index. A negative Res, or a frame
      // without code, goes to storeName and is stored by name.
      if (f.code != nullptr && n->Res >= 0) {
        f.slots[n->Res] = std::move(v);
        return Ok();
      }
      return storeName(t, n->Id, std::move(v), f);
    }
    case ExprKind::Index:
    case ExprKind::Slice:
      if (t->pauses) [[unlikely]]
        return assignPausing(t, std::move(v), f);
      return assignSubscript(t, std::move(v), f);
    case ExprKind::Attribute:
      if (t->pauses) [[unlikely]]
        return assignPausing(t, std::move(v), f);
      return assignAttribute(static_cast<const Attribute*>(t), std::move(v), f);
    // The star is simply dropped here. Gathering the surplus values into a list happens in the
    // tuple and list case below, which then passes that list in as v.
    case ExprKind::Starred: return assign(static_cast<const Starred*>(t)->Value, std::move(v), f);
    case ExprKind::TupleLit:
    case ExprKind::ListLit: {
      // The value and the values unpacked from it stay visible to the
      // collector while a yield in a later element target pauses the body.
      FiberGenerator* held = t->pauses ? f.gen : nullptr;
      FiberGenerator::StackRoot keepValue(held, &v);
      const Exprs& elts = t->kind == ExprKind::TupleLit ? static_cast<const TupleLit*>(t)->Elts : static_cast<const ListLit*>(t)->Elts;
      size_t n = elts.size;
      // star holds the index of the first starred element, and n means there is none. For `a, *b,
      // c`, n is 3 and star is 1.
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
        // Everything that is not a tuple of exactly n items comes here, including a tuple of the
        // wrong length. All values are unpacked before the first target is stored, so a failed
        // unpack binds nothing.
        std::vector<Value> vals = TRY(Unpack(v, int64_t(n)));
        FiberGenerator::StackRoot keepVals(held, &vals);
        for (size_t i = 0; i < n; i++) TRY(assign(elts[i], std::move(vals[i]), f));
        return Ok();
      }
      std::vector<Value> vals;
      FiberGenerator::StackRoot keepVals(held, &vals);
      if (auto* tu = v.dyn<Tuple>()) {
        vals = tu->CopyItems();
      } else {
        auto next = Stepper::Open(v);
        if (next.is_error()) {
          // Only a TypeError from opening the iteration is reworded. Other errors from opening it,
          // and errors from a later Next, reach the script unchanged.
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
      // The star may take no values, so only the n - 1 other targets need one. n is at least 1
      // here, since a starred element was found, and the subtraction cannot wrap. `a, *b, c` with
      // one value fails with "expected at least 2, got 1".
      if (m < n - 1)
        return Err("ValueError", "not enough values to unpack (expected at least " + std::to_string(n - 1) + ", got " + std::to_string(m) + ")");
      for (size_t i = 0; i < star; i++) TRY(assign(elts[i], vals[i], f));
      size_t after = n - star - 1;
      // The starred target gets what lies between the fixed ones. For `a, *b, c` with values 1 to
      // 5, star is 1, after is 1 and m is 5, so mid is 2, 3, 4 and c takes vals[4]. With two
      // values mid is empty. The length check above keeps the range from running backwards.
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
      case ExprKind::Slice:
        if (t->pauses) [[unlikely]]
          return delPausing(t, f);
        return delSubscript(t, f);
      default: return Error::Text(std::string("SyntaxError: cannot delete *ast.") + KindName(t->kind));
    }
  }
  if (n->Temp > 0) {
    // An index past the end was never stored, so there is nothing to clear. A stored temporary is
    // reset to None and its entry stays in place.
    if (size_t(n->Temp) < f.temps.size()) f.temps[n->Temp] = Value();
    return Ok();
  }
  // Without code there are no slots, so the name counts as free and deleteName handles it. Any
  // negative result takes that same path, with r passed along.
  int32_t r = f.code ? scope::FuncScope::Resolve(n) : scope::kFree;
  if (f.code && r >= 0) {
    // A slot is marked Unbound, not None, so a deleted local differs from one holding None. A
    // second `del x` in a row therefore ends in unboundLocal.
    if (f.slots[r].IsUnbound()) return unboundLocal(n->Id);
    f.slots[r] = Value::Unbound();
    return Ok();
  }
  return deleteName(r, n->Id, f);
}

// Stops at the first statement that reports anything but Normal and hands that report to the
// caller, which is how Break, Continue and Return climb out of nested blocks. An empty body gives
// Normal, so callers can run an absent else without a test.
Result<Ctl> Interp::execBlock(const Stmts& body, Frame& f) {
  for (const Stmt* s : body) {
    Ctl c = TRY(exec(s, f));
    if (c != Ctl::Normal) return c;
  }
  return Ctl::Normal;
}

namespace {

// The tree walker's for statement body, for ForEach.
struct WalkedFor {
  Interp& in;
  Frame& f;
  const For* fo;

  Flow run(Status bound) {
    // A failed target store skips the body. Flow has no room for an error, so the error is parked
    // in the interpreter and exec fetches it with TakeParked once ForEach returns Flow::Error.
    if (bound.is_error()) return Park(in, bound.take_error());
    auto r = in.execBlock(fo->Body, f);
    if (r.is_error()) return Park(in, r.take_error());
    switch (r.value()) {
      case Ctl::Return: return Flow::Return;
      case Ctl::Break: return Flow::Break;
      // Normal and Continue both land here. The body's statements have moved the current statement
      // on, so the loop is marked again before the next item.
      default: in.markStatement(fo); return Flow::Normal;
    }
  }
  Flow Item(Value v) { return run(in.assign(fo->Target, std::move(v), f)); }
  const TupleLit* pair() const {
    const auto* p = Dyn<const TupleLit>(fo->Target);
    // Only a tuple target of exactly two unstarred elements counts as a pair. Either element may
    // itself be a nested target, since Items stores each through assign.
    if (p == nullptr || p->Elts.size != 2 || Is<Starred>(p->Elts[0]) || Is<Starred>(p->Elts[1])) return nullptr;
    return p;
  }
  bool Pair() const { return pair() != nullptr; }
  Flow Items(Value k, Value v) {
    // pair() is used without a null check, so Items may be called only when Pair() is true.
    const TupleLit* p = pair();
    Status first;
    {
      // The value waits, visible to the collector, while a yield in the
      // key's target pauses the body.
      FiberGenerator::StackRoot keepValue(p->Elts[0]->pauses ? f.gen : nullptr, &v);
      first = in.assign(p->Elts[0], std::move(k), f);
    }
    // The key is stored before the value, as assign would do it. If that fails, neither the
    // value's target nor the body runs.
    if (first.is_error()) return Park(in, first.take_error());
    return run(in.assign(p->Elts[1], std::move(v), f));
  }
};

}  // namespace

// A loop body's report: whether the loop goes on, and what it reports when
// it does not.
#define KORVO_LOOP_BODY(body)                  \
  {                                            \
    Ctl c_ = TRY(execBlock(body, f));          \
    if (c_ == Ctl::Return) return c_;          \
    if (c_ == Ctl::Break) return Ctl::Normal;  \
  }

Error RecursionLimit() {
  // An error from the poll takes precedence and is returned in place of the RecursionError.
  if (auto st = object::BoundPoll(object::kBoundEvery); st.is_error()) return st.take_error();
  return Err("RecursionError", "maximum recursion depth exceeded");
}

Result<Ctl> Interp::exec(const Stmt* s, Frame& f) {
  TRY(beginStatement(s));
  switch (s->kind) {
    case StmtKind::ExprStmt: {
      // Only a top-level statement's value is kept (LastValue); any other
      // is dropped at once, so nothing outlives its last use.
      Value v = TRY(eval(static_cast<const ExprStmt*>(s)->X, f));
      if (s == topStatement_) f.value = std::move(v);
      return Ctl::Normal;
    }
    case StmtKind::Assign: {
      auto* a = static_cast<const Assign*>(s);
      // The right side is evaluated before any part of the target: in `d[k()] = v()`, v runs
      // first.
      Value v = TRY(eval(a->Value, f));
      TRY(assign(a->Target, std::move(v), f));
      return Ctl::Normal;
    }
    case StmtKind::AugAssign: return execAugAssign(static_cast<const AugAssign*>(s), f);
    case StmtKind::AnnAssign: {
      auto* a = static_cast<const AnnAssign*>(s);
      // The annotation is recorded even when there is no value. `x: int` stops there and leaves x
      // unassigned.
      TRY(recordAnnotation(a, f));
      if (a->Value) TRY(assign(a->Target, TRY(eval(a->Value, f)), f));
      return Ctl::Normal;
    }
    case StmtKind::Return: {
      auto* r = static_cast<const Return*>(s);
      // The value travels in f.ret while Ctl::Return only signals the exit. A bare return stores
      // None.
      f.ret = r->Value ? TRY(eval(r->Value, f)) : Value();
      return Ctl::Return;
    }
    case StmtKind::If: {
      auto* i = static_cast<const If*>(s);
      return execBlock(TRY(evalTruth(i->Cond, f)) ? i->Body : i->Else, f);
    }
    case StmtKind::While: {
      auto* w = static_cast<const While*>(s);
      for (;;) {
        // This break means the condition was false and leads to the else block. A break in the
        // loop body returns Normal from inside the macro and so skips the else; Continue falls
        // through to the next test.
        if (!TRY(evalTruth(w->Cond, f))) break;
        KORVO_LOOP_BODY(w->Body);
        markStatement(w);
      }
      return execBlock(w->Else, f);
    }
    case StmtKind::For: {
      auto* fo = static_cast<const For*>(s);
      Value it = TRY(eval(fo->Iter, f));
      // The iterable is evaluated once and stays rooted for the whole loop, because a yield in the
      // body can pause while this C++ local is the one holding it.
      FiberGenerator::StackRoot keepIt(f.gen, &it);
      WalkedFor body{*this, f, fo};
      Flow r = ForEach(*this, f, it, body);
      if (r == Flow::Error) return TakeParked(*this);
      if (r == Flow::Return) return Ctl::Return;
      if (r == Flow::Break) return Ctl::Normal;
      return execBlock(fo->Else, f);
    }
    case StmtKind::Break: return Ctl::Break;
    case StmtKind::Continue: return Ctl::Continue;
    case StmtKind::Pass: return Ctl::Normal;
    case StmtKind::Global:
      // The declaration takes effect only in a frame without code, where names are looked up
      // through f.env. With code the statement does nothing.
      if (f.code == nullptr)
        for (auto n : static_cast<const ast::Global*>(s)->Names) f.env->Declare(n, Env::kGlobal);
      return Ctl::Normal;
    case StmtKind::Nonlocal:
      if (f.code == nullptr)
        for (auto n : static_cast<const Nonlocal*>(s)->Names) f.env->Declare(n, Env::kNonlocal);
      return Ctl::Normal;
    case StmtKind::Block: {
      auto* b = static_cast<const Block*>(s);
      // The result is kept without TRY so that the block's temporaries are cleared on errors and
      // early exits too.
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
      // Targets are deleted left to right, and a failure leaves the earlier ones deleted.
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

namespace {

// The tree walker's blocks of a try statement, for RunTry.
struct WalkedTry {
  Interp& in;
  Frame& f;
  const Try* t;

  Result<Ctl> Body() {
    // Only the try body runs inside CatchingAllocFailure. The handlers, else and finally blocks
    // run directly.
    return CatchingAllocFailure(in, [&] { return in.execBlock(t->Body, f); });
  }
  Result<Ctl> Orelse() { return in.execBlock(t->Orelse, f); }
  Result<Ctl> Final() { return in.execBlock(t->Final, f); }
  Result<Ctl> Handler(size_t i) { return in.execBlock(t->Handlers[i].Body, f); }
  Result<Value> HandlerType(size_t i) { return in.eval(t->Handlers[i].Type, f); }
  void Bind(size_t i, const Value& exc) { in.bindLocal(t->Handlers[i].Name, exc, f); }
};

}  // namespace

Result<Ctl> Interp::execTry(const Try* t, Frame& f) {
  // blocks refers to this frame and interpreter and lives on the C++ stack, so it is valid only
  // until RunTry returns.
  WalkedTry blocks{*this, f, t};
  return RunTry(*this, f, t, blocks);
}

}  // namespace eval
