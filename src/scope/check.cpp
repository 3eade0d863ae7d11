// Placement checks run over a whole program before any of it executes:
// `break`/`continue` outside a loop, `return`, `yield` and `await` outside
// a function (or `await` outside an async one), and `nonlocal` declarations
// that no enclosing function can satisfy. Then the parser's warnings and
// the exits from finally blocks go to the hook table's finally_warn, which may turn one
// into the program's error.
#include <algorithm>
#include <functional>

#include "object/core/hooks.h"
#include "scope/scope.h"
#include "scope/walk.h"

namespace scope {

using namespace ast;

namespace {

// Walks the whole tree once for placement errors, then passes warnings to a hook that can turn one
// into the result. Checker carries the loop and function context for statements as parameters and
// the context for expressions as members, and keeps a stack of enclosing functions for resolving
// `nonlocal`. The first error is kept and stops further checking. On the way it stores each def's
// bound names and whether it has declarations on the FuncDef node, where AnalyzeFunction picks
// them up. An empty optional means that no error was found.
struct Checker {
  // One enclosing function (class bodies add no entry): what a nonlocal of
  // a function nested in it can bind to. Looked at only for a nonlocal, so
  // no set is built for every function.
  enum class Says { Nothing, Binds, Hides };
  // params points at a vector owned by the caller of enterFunction, and bound may view a vector
  // local to enterFunction, so an entry must be popped before that call returns.
  struct Enclosing {
    const std::vector<std::string_view>* params;
    Strings bound;
    const Stmts* body;  // null for a lambda
    // Whether this function binds n (a local of its own or a nonlocal of
    // its own), hides it from the functions around it (declares it
    // global), or neither, so the search goes on outwards.
    Says Of(std::string_view n) const {
      if (body != nullptr) {
        std::unordered_set<std::string_view> g, nl;
        collectDecls(*body, g, nl);
        // Declarations are consulted before the bound names, because a body with `global x` and `x
        // = 1` also lists x as bound; the other order would report a global as a local. A nonlocal
        // counts as binding, since its own lookup was made when that function was entered.
        if (nl.count(n)) return Says::Binds;
        if (g.count(n)) return Says::Hides;
      }
      bool local = std::find(params->begin(), params->end(), n) != params->end() ||
                   std::find(bound.begin(), bound.end(), n) != bound.end() || (body != nullptr && deletes(*body, n));
      return local ? Says::Binds : Says::Nothing;
    }
  };
  std::vector<Enclosing> funcs;  // innermost last
  std::optional<std::string> err;
  bool inFunc = false, isAsync = false;  // the code's own function context

  void fail(std::string msg) {
    // Later failures are dropped, so the message belongs to the first problem in walk order.
    if (!err) err = "SyntaxError: " + std::move(msg);
  }

  // The names a def's body binds, kept on the node for the analysis of its
  // first call.
  static Strings boundOf(const FuncDef* f, std::vector<std::string_view>& own) {
    // own is storage lent by the caller. Without an arena the result views own directly, so own
    // must outlive it, and nothing is recorded on the node. With an arena the list is recorded and
    // later calls return it at once.
    if (f->BoundKnown) return f->Bound;
    own = AssignedNames(f->Body);
    if (f->arena == nullptr) return Strings{own.data(), uint32_t(own.size())};
    f->Bound = Strings::Of(*f->arena, own);
    f->BoundKnown = true;
    return f->Bound;
  }

  // Exactly one of def and lam is used: a def brings statements, a lambda a single expression.
  // async defaults to false, so an `await` in a lambda is refused even when the lambda stands in
  // an async function.
  void enterFunction(const std::vector<std::string_view>& params, const FuncDef* def, const Expr* lam,
                     bool async = false) {
    bool savedFunc = inFunc, savedAsync = isAsync;
    inFunc = true;
    isAsync = async;
    std::vector<std::string_view> own;
    Enclosing here{&params, {}, def ? &def->Body : nullptr};
    if (def) {
      here.bound = boundOf(def, own);
      std::unordered_set<std::string_view> g, nl;
      DeclarationsApart(def->Body, g, nl);
      // Written only together with a known Bound, because AnalyzeFunction trusts the two as a
      // pair: when Declares is false it skips its own walk for declarations.
      if (def->BoundKnown) def->Declares = !g.empty() || !nl.empty();
      for (auto n : nl) {
        Says found = Says::Nothing;
        // Searches from the innermost function outwards and stops at the first that binds or hides
        // the name. If f binds x, g inside it declares `global x` and h inside g declares
        // `nonlocal x`, the search ends at g with Hides and fails, although f has an x.
        for (auto f = funcs.rbegin(); f != funcs.rend() && found == Says::Nothing; ++f) found = f->Of(n);
        if (found != Says::Binds) fail("no binding for nonlocal '" + std::string(n) + "' found");
      }
    }
    // Pushed only after the lookup, so a function cannot satisfy its own nonlocal declaration.
    funcs.push_back(here);
    // The loop flag starts again at false: a `break` in a def does not belong to a loop around the
    // def.
    if (def) stmts(def->Body, false, true);
    else expr(lam);
    funcs.pop_back();
    inFunc = savedFunc;
    isAsync = savedAsync;
  }

  // The global and the nonlocal declarations of a body's own scope.
  static void collectDecls(const Stmts& body, std::unordered_set<std::string_view>& g,
                           std::unordered_set<std::string_view>& nl) {
    DeclarationsApart(body, g, nl);
    // A name declared both ways is kept as nonlocal only, so the two sets are disjoint.
    for (auto n : nl) g.erase(n);
  }

  // Whether a `del` of the body's own scope names n (which makes n one of
  // its locals, though nothing assigns it).
  static bool deletes(const Stmts& body, std::string_view n) {
    // Takes itself as an argument so that it can recurse into nested tuples and lists. `del x.a`
    // and `del x[0]` match nothing, since they remove no name.
    auto target = [&](auto& self, const Expr* t) -> bool {
      if (auto* x = Dyn<const Name>(t)) return x->Id == n;
      const Exprs* elts = Is<TupleLit>(t)  ? &static_cast<const TupleLit*>(t)->Elts
                          : Is<ListLit>(t) ? &static_cast<const ListLit*>(t)->Elts
                                           : nullptr;
      if (elts != nullptr)
        for (const Expr* e : *elts)
          if (self(self, e)) return true;
      return false;
    };
    for (const Stmt* s : body) {
      bool hit = false;
      switch (s->kind) {
        case StmtKind::Del:
          for (const Expr* t : static_cast<const Del*>(s)->Targets) hit = hit || target(target, t);
          break;
        case StmtKind::If: hit = deletes(static_cast<const If*>(s)->Body, n) || deletes(static_cast<const If*>(s)->Else, n); break;
        case StmtKind::While: hit = deletes(static_cast<const While*>(s)->Body, n) || deletes(static_cast<const While*>(s)->Else, n); break;
        case StmtKind::For: hit = deletes(static_cast<const For*>(s)->Body, n) || deletes(static_cast<const For*>(s)->Else, n); break;
        case StmtKind::Block: hit = deletes(static_cast<const Block*>(s)->Body, n); break;
        case StmtKind::Try: {
          auto* t = static_cast<const Try*>(s);
          hit = deletes(t->Body, n) || deletes(t->Orelse, n) || deletes(t->Final, n);
          for (auto& h : t->Handlers) hit = hit || deletes(h.Body, n);
          break;
        }
        case StmtKind::Match:
          for (auto& c : static_cast<const Match*>(s)->Cases) hit = hit || deletes(c.Body, n);
          break;
        // Nested def and class bodies end up here and are not entered, as a `del` in them concerns
        // their own scope.
        default: break;
      }
      if (hit) return true;
    }
    return false;
  }

  void expr(const Expr* e) {
    if (e == nullptr || err) return;
    if (Is<Yield>(e) || Is<YieldFrom>(e)) {
      if (!inFunc) return fail("'yield' outside function");
    } else if (Is<Await>(e)) {
      if (!inFunc) return fail("'await' outside function");
      if (!isAsync) return fail("'await' outside async function");
    }
    if (auto* l = Dyn<const Lambda>(e)) {
      // Defaults are evaluated where the lambda is written, so they are checked in the surrounding
      // context, before enterFunction changes it.
      for (auto* d : l->Defaults) expr(d);
      std::vector<std::string_view> ps(l->Params.begin(), l->Params.end());
      if (!l->VarArg.empty()) ps.push_back(l->VarArg);
      if (!l->KwArg.empty()) ps.push_back(l->KwArg);
      enterFunction(ps, nullptr, l->Body);
      return;
    }
    ForEachChildExpr(e, [&](const Expr* x) { expr(x); });
  }

  // The inFunc parameter shadows the member of the same name: `return` is judged by the parameter,
  // `yield` and `await` by the members in expr.
  void stmts(const Stmts& b, bool inLoop, bool inFunc) {
    for (const Stmt* s : b) stmt(s, inLoop, inFunc);
  }

  void stmt(const Stmt* s, bool inLoop, bool inFunc) {
    if (err) return;
    switch (s->kind) {
      case StmtKind::Break: if (!inLoop) fail("'break' outside loop"); break;
      case StmtKind::Continue: if (!inLoop) fail("'continue' not properly in loop"); break;
      case StmtKind::Return:
        if (!inFunc) fail("'return' outside function");
        expr(static_cast<const Return*>(s)->Value);
        break;
      case StmtKind::Nonlocal:
        // Catches only the case of no enclosing function at all, which includes a class body at
        // module level because classes push no entry. The names a def declares are looked up in
        // enterFunction.
        if (funcs.empty()) fail("nonlocal declaration not allowed at module level");
        break;
      case StmtKind::ExprStmt: expr(static_cast<const ExprStmt*>(s)->X); break;
      case StmtKind::Assign: expr(static_cast<const Assign*>(s)->Value); expr(static_cast<const Assign*>(s)->Target); break;
      case StmtKind::AugAssign: expr(static_cast<const AugAssign*>(s)->Value); expr(static_cast<const AugAssign*>(s)->Target); break;
      case StmtKind::AnnAssign: expr(static_cast<const AnnAssign*>(s)->Value); break;
      case StmtKind::Raise: expr(static_cast<const Raise*>(s)->Exc); expr(static_cast<const Raise*>(s)->Cause); break;
      case StmtKind::Del: for (auto* t : static_cast<const Del*>(s)->Targets) expr(t); break;
      case StmtKind::If:
        expr(static_cast<const If*>(s)->Cond);
        stmts(static_cast<const If*>(s)->Body, inLoop, inFunc);
        stmts(static_cast<const If*>(s)->Else, inLoop, inFunc);
        break;
      case StmtKind::While:
        expr(static_cast<const While*>(s)->Cond);
        stmts(static_cast<const While*>(s)->Body, true, inFunc);
        // The else block runs after the loop has ended, so it gets the outer inLoop: a `break`
        // there is valid only if another loop surrounds this one. The `for` case below does the
        // same.
        stmts(static_cast<const While*>(s)->Else, inLoop, inFunc);
        break;
      case StmtKind::For:
        expr(static_cast<const For*>(s)->Iter);
        stmts(static_cast<const For*>(s)->Body, true, inFunc);
        stmts(static_cast<const For*>(s)->Else, inLoop, inFunc);
        break;
      case StmtKind::Block: stmts(static_cast<const Block*>(s)->Body, inLoop, inFunc); break;
      case StmtKind::Try: {
        auto* t = static_cast<const Try*>(s);
        stmts(t->Body, inLoop, inFunc);
        for (auto& h : t->Handlers) {
          expr(h.Type);
          stmts(h.Body, inLoop, inFunc);
        }
        stmts(t->Orelse, inLoop, inFunc);
        stmts(t->Final, inLoop, inFunc);
        break;
      }
      case StmtKind::Match:
        expr(static_cast<const Match*>(s)->Subject);
        for (auto& c : static_cast<const Match*>(s)->Cases) {
          expr(c.Guard);
          stmts(c.Body, inLoop, inFunc);
        }
        break;
      case StmtKind::FuncDef: {
        auto* f = static_cast<const FuncDef*>(s);
        // Like a lambda's, these defaults are checked in the context around the def. ps must stay
        // alive during enterFunction, which keeps its address on the stack.
        for (auto* d : f->Defaults) expr(d);
        std::vector<std::string_view> ps(f->Params.begin(), f->Params.end());
        if (!f->VarArg.empty()) ps.push_back(f->VarArg);
        if (!f->KwArg.empty()) ps.push_back(f->KwArg);
        enterFunction(ps, f, nullptr, f->IsAsync);
        break;
      }
      case StmtKind::ClassDef: {
        auto* c = static_cast<const ClassDef*>(s);
        for (auto* b : c->Bases) expr(b);
        // The members, not this function's inFunc parameter: a class body
        // inside a function is no function context for its expressions.
        bool savedFunc = this->inFunc, savedAsync = isAsync;
        this->inFunc = isAsync = false;
        // Neither an outer loop nor an outer function reaches into a class body, so `break` and
        // `return` fail there. funcs is left as it is, so a method's nonlocal can still bind to a
        // function around the class.
        stmts(c->Body, false, false);
        this->inFunc = savedFunc;
        isAsync = savedAsync;
        break;
      }
      default: break;
    }
  }
};

// The finally-exit walk: records exits met while inFinally holds.
void finallyExits(const Stmts& body, bool inFinally, std::vector<FinallyExit>& out) {
  for (const Stmt* s : body) {
    switch (s->kind) {
      case StmtKind::Return: if (inFinally) out.push_back({"return", s->Line}); break;
      case StmtKind::Break: if (inFinally) out.push_back({"break", s->Line}); break;
      case StmtKind::Continue: if (inFinally) out.push_back({"continue", s->Line}); break;
      case StmtKind::Try: {
        auto* t = static_cast<const Try*>(s);
        finallyExits(t->Body, inFinally, out);
        for (auto& h : t->Handlers) finallyExits(h.Body, inFinally, out);
        finallyExits(t->Orelse, inFinally, out);
        // Only the final block turns the flag on. The other parts of a try inherit it, so a
        // `return` in the body of a try nested in a finally block is still recorded.
        finallyExits(t->Final, true, out);
        break;
      }
      case StmtKind::For:
        finallyExits(static_cast<const For*>(s)->Body, false, out);
        finallyExits(static_cast<const For*>(s)->Else, inFinally, out);
        break;
      case StmtKind::While:
        finallyExits(static_cast<const While*>(s)->Body, false, out);
        finallyExits(static_cast<const While*>(s)->Else, inFinally, out);
        break;
      case StmtKind::If:
        finallyExits(static_cast<const If*>(s)->Body, inFinally, out);
        finallyExits(static_cast<const If*>(s)->Else, inFinally, out);
        break;
      case StmtKind::Block: finallyExits(static_cast<const Block*>(s)->Body, inFinally, out); break;
      case StmtKind::Match:
        for (auto& c : static_cast<const Match*>(s)->Cases) finallyExits(c.Body, inFinally, out);
        break;
      // A `return` in a nested def leaves only that def, not the finally block around it, so the
      // flag is cleared.
      case StmtKind::FuncDef: finallyExits(static_cast<const FuncDef*>(s)->Body, false, out); break;
      case StmtKind::ClassDef: finallyExits(static_cast<const ClassDef*>(s)->Body, false, out); break;
      default: break;
    }
  }
}

}  // namespace

std::optional<std::string> CheckPlacement(const Stmts& body) {
  Checker c;
  c.stmts(body, false, false);
  return c.err;
}

std::vector<FinallyExit> FinallyExits(const Stmts& body) {
  std::vector<FinallyExit> out;
  finallyExits(body, false, out);
  return out;
}

// Gives the hook one message per exit, such as `'return' in a 'finally' block`, with the line of
// the statement. The first error the hook returns ends the loop and becomes the result. With no
// hook installed the tree is not walked at all.
std::optional<std::string> CheckFinallyExits(const Stmts& body) {
  const auto& hook = object::hooks().finally_warn;
  if (!hook) return std::nullopt;
  for (const FinallyExit& x : FinallyExits(body)) {
    std::string msg = "'" + std::string(x.Kind) + "' in a 'finally' block";
    if (auto err = hook(msg, x.Line)) return err;
  }
  return std::nullopt;
}

// For a bare statement list, which carries no parser warnings; the overload below reports those
// too.
std::optional<std::string> CheckProgram(const Stmts& body) {
  if (auto err = CheckPlacement(body)) return err;
  return CheckFinallyExits(body);
}

// Placement errors come first, so a program that fails them reports no warning. The parser's
// warnings follow, ahead of the finally exits, and an error from the hook on one of them skips
// everything after it. Without a hook the warnings are dropped.
std::optional<std::string> CheckProgram(const Program& program) {
  if (auto err = CheckPlacement(program.Body)) return err;
  const auto& hook = object::hooks().finally_warn;
  if (!hook) return std::nullopt;
  for (const Diagnostic& w : program.Warnings)
    if (auto err = hook(w.Msg, w.Line)) return err;
  return CheckFinallyExits(program.Body);
}

}  // namespace scope
