// Class definitions: the body becomes a function without parameters that
// returns its namespace; the enclosing code builds the class from it.
#include <unordered_set>

#include "compile/compiler.h"
#include "scope/scope.h"

namespace compile {

using code::Op;
using object::Ok;

// The names `del` statements of a class body delete; such a name never
// enters the namespace, even when it is also assigned. Loop else clauses,
// with, match and nested definitions are not entered. Bounded by the
// tree's height.
void DeletedNames(const ast::Stmts& body, std::unordered_set<std::string_view>& out) {
  for (const ast::Stmt* s : body) {
    if (s == nullptr) continue;
    switch (s->kind) {
      case ast::StmtKind::Del:
        for (const ast::Expr* t : ast::As<const ast::Del>(s)->Targets)
          if (auto* n = ast::Dyn<const ast::Name>(t)) out.insert(n->Id);
        break;
      case ast::StmtKind::If: {
        auto* i = ast::As<const ast::If>(s);
        DeletedNames(i->Body, out);
        DeletedNames(i->Else, out);
        break;
      }
      case ast::StmtKind::While: DeletedNames(ast::As<const ast::While>(s)->Body, out); break;
      case ast::StmtKind::For: DeletedNames(ast::As<const ast::For>(s)->Body, out); break;
      case ast::StmtKind::Try: {
        auto* t = ast::As<const ast::Try>(s);
        DeletedNames(t->Body, out);
        for (const auto& h : t->Handlers) DeletedNames(h.Body, out);
        DeletedNames(t->Orelse, out);
        DeletedNames(t->Final, out);
        break;
      }
      case ast::StmtKind::Block: DeletedNames(ast::As<const ast::Block>(s)->Body, out); break;
      default: break;
    }
  }
}

namespace {

ast::StrLit* strLit(ast::Arena& a, std::string_view text) {
  auto* s = a.New<ast::StrLit>();
  s->Value = text;
  return s;
}

// The body that is compiled: `__annotations__ = {...}` when the body has
// simple annotated names at its top level, the statements themselves, and
// the return of the namespace.
ast::Stmts classBody(ast::Arena& a, const ast::ClassDef* d) {
  std::vector<std::string_view> names;
  {
    std::unordered_set<std::string_view> deleted, seen;
    DeletedNames(d->Body, deleted);
    for (std::string_view n : scope::AssignedNames(d->Body))
      if (!deleted.count(n) && seen.insert(n).second) names.push_back(n);
  }
  std::vector<ast::Expr*> keys, vals;
  for (const ast::Stmt* s : d->Body)
    if (auto* an = ast::Dyn<const ast::AnnAssign>(s); an && an->Simple) {
      keys.push_back(strLit(a, an->Name));
      vals.push_back(strLit(a, an->Annot));
    }
  std::vector<ast::Stmt*> out;
  if (!keys.empty()) {
    names.push_back("__annotations__");
    auto* target = a.New<ast::Name>();
    target->Id = "__annotations__";
    auto* dict = a.New<ast::DictLit>();
    dict->Keys = ast::Exprs::Of(a, keys);
    dict->Vals = ast::Exprs::Of(a, vals);
    auto* assign = a.New<ast::Assign>();
    assign->Target = target;
    assign->Value = dict;
    out.push_back(assign);
  }
  out.insert(out.end(), d->Body.begin(), d->Body.end());
  auto* ns = a.New<ast::ClassNS>();
  ns->Names = ast::Strings::Of(a, names);
  auto* ret = a.New<ast::Return>();
  ret->Value = ns;
  out.push_back(ret);
  return ast::Stmts::Of(a, out);
}

}  // namespace

Status Compiler::classDef(const ast::ClassDef* d) {
  ast::Stmts body = classBody(cells->arena, d);
  FunctionSpec spec;
  spec.name = "<class>";
  spec.body = &body;
  spec.node = d;
  spec.cls = d;
  auto code = TRY(CompileFunction(spec, this));
  if (!d->KwNames.empty()) {
    for (size_t i = 0; i < d->KwNames.size; i++) {
      emit(Op::LOAD_CONST, strIdx(d->KwNames[i]));
      TRY(expr(d->KwVals[i]));
    }
    emit(Op::BUILD_MAP, d->KwNames.size);
  }
  TRY(exprOrNone(d->Metaclass));
  emit(Op::LOAD_CONST, strIdx(d->Name));
  for (const ast::Expr* b : d->Bases) TRY(expr(b));
  emit(Op::BUILD_TUPLE, d->Bases.size);
  std::vector<std::string> frees = code->freeNames;
  int64_t k = constCode(std::move(code));
  for (const auto& f : frees) emit(Op::LOAD_CLOSURE, derefIndex(f));
  emit(Op::MAKE_FUNCTION, k);
  emit(Op::CALL, 0);
  emit(Op::BUILD_CLASS_NS, d->KwNames.empty() ? 0 : 1);
  storeName(std::string(d->BindName()));
  return Ok();
}

}  // namespace compile
