// The class statement.
//
// Bases (a value that is no class is dropped silently), then the metaclass,
// then the body in a class namespace whose parent is the defining scope, then
// the keywords (after the body); the namespace becomes a dict whose first
// entries are the names the body binds at its top level, in statement order,
// so that __set_name__ and a metaclass see the body's order. The object core
// builds the class from there.
#include "ast/ast.h"
#include "eval/generator.h"
#include "eval/interp.h"
#include "object/classes/classbuild.h"
#include "object/containers/dict.h"
#include "object/classes/attr.h"
#include "object/namespaces/intern.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace eval {

using namespace object;
using namespace ast;

namespace {

// Names bound at the top level of a class body, in statement order; a name
// bound twice is listed twice.
std::vector<std::string_view> classBodyNames(const Stmts& body) {
  std::vector<std::string_view> out;
  for (const Stmt* s : body) {
    switch (s->kind) {
      case StmtKind::Assign:
        if (auto* n = Dyn<const Name>(static_cast<const Assign*>(s)->Target); n && n->Temp == 0) out.push_back(n->Id);
        break;
      case StmtKind::AnnAssign: {
        auto* a = static_cast<const AnnAssign*>(s);
        if (a->Value != nullptr)
          if (auto* n = Dyn<const Name>(a->Target); n && n->Temp == 0) out.push_back(n->Id);
        break;
      }
      case StmtKind::FuncDef: out.push_back(static_cast<const FuncDef*>(s)->BindName()); break;
      case StmtKind::ClassDef: out.push_back(static_cast<const ClassDef*>(s)->BindName()); break;
      default: break;
    }
  }
  return out;
}

}  // namespace

Result<Ctl> Interp::execClassDef(const ClassDef* c, Frame& f) {
  std::vector<Ref<Class>> bases;
  std::vector<Value> given;
  // What the statement has evaluated stays visible to the collector while
  // a yield in a later base, the metaclass or a keyword pauses the body.
  // The body itself cannot pause it: a yield in a class body is rejected.
  FiberGenerator* held = c->pauses ? f.gen : nullptr;
  FiberGenerator::StackRoot keepGiven(held, &given), keepBases(held, &bases);
  for (const Expr* b : c->Bases) given.push_back(TRY(eval(b, f)));
  // A base that is not a class may name its classes with __mro_entries__
  // (typing's Generic[T], NamedTuple); the bases as written are then kept
  // as __orig_bases__.
  bool substituted = false;
  for (const Value& v : given) {
    if (Class* k = ClassBase(v)) {
      bases.emplace_back(k);
      continue;
    }
    if (!v.Is(Kind::Instance) && !v.Is(Kind::Function)) continue;
    auto entries = GetAttr(v, Intern("__mro_entries__").get());
    if (entries.is_error()) continue;
    Value original(NewTuple(given));
    Value got = TRY(Call(entries.value(), std::vector<Value>{original}, {}));
    auto* t = got.dyn<Tuple>();
    if (t == nullptr) return Err("TypeError", "__mro_entries__ must return a tuple");
    for (const Value& item : t->items())
      if (Class* k = ClassBase(item)) bases.emplace_back(k);
    substituted = true;
  }
  Value meta = c->Metaclass ? TRY(eval(c->Metaclass, f)) : Value();
  FiberGenerator::StackRoot keepMeta(held, &meta);

  // A class inside a function sees the call's captured locals (the scope
  // analysis captures every name a nested class body uses).
  Env* outer = f.code ? (f.env ? f.env : f.closure) : f.env;
  Ref<Env> ns = NewEnv(Ref<Env>(outer));
  FiberGenerator::StackRoot keepNs(held, &ns);
  ns->isClassBody = true;
  std::string_view doc = ast::DocOf(c->Body);
  if (!doc.empty()) ns->Set("__doc__", Value(NewStr(doc)));

  // The body's comprehension variables are marked once per definition.
  if (!c->DynScanned) {
    scope::AnalyzeDynamic(c->Body);
    c->DynScanned = true;
  }
  Frame body;
  body.env = ns.get();
  int savedLine = curLine;
  auto r = execBlock(c->Body, body);
  if (r.is_error()) return r.take_error();
  curLine = savedLine;

  Ref<Dict> attrs = NewDict();
  FiberGenerator::StackRoot keepAttrs(held, &attrs);
  auto add = [&](std::string_view name) -> Status {
    const Value* place = ns->Find(name);
    if (place == nullptr || place->IsUnbound()) return Ok();
    Value key(NewStr(name));
    if (TRY(attrs->Contains(key))) return Ok();
    return attrs->Set(std::move(key), *place);
  };
  if (!doc.empty()) TRY(add("__doc__"));
  for (std::string_view n : classBodyNames(c->Body)) TRY(add(n));
  for (const auto& [name, _] : ns->Vars()) TRY(add(name));
  if (substituted) TRY(attrs->Set(Value(NewStr("__orig_bases__")), Value(NewTuple(given))));

  std::vector<Kwarg> kw;
  FiberGenerator::StackRoot keepKw(held, &kw);
  for (uint32_t i = 0; i < c->KwVals.size; i++) kw.push_back(Kwarg{Intern(c->KwNames[i]), TRY(eval(c->KwVals[i], f))});

  Value cls = TRY(BuildClassKw(c->Name, std::move(bases), *attrs, meta, kw));
  bindLocal(c->BindName(), std::move(cls), f);
  return Ctl::Normal;
}

}  // namespace eval
