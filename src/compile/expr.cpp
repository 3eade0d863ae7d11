// Expressions: literals, names, operators, calls, attribute reads,
// subscripts, displays, and the expressions that make functions.
#include "compile/compiler.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/numbers/int.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace compile {

using code::Op;
using object::Error;
using object::Ok;
using object::Value;

// Uses one fused instruction when the left operand is a plain local and the right is a literal
// that literalConst accepts or another plain local; otherwise both operands go on the stack, left
// first. The fused argument packs the operator in bits 0 to 7, the left slot in bits 8 to 19 and
// the right index above. Slot 3 with constant 5 gives (5 << 20) | (3 << 8) = 5243648, plus the
// operator, which must stay below 256.
Status Compiler::compileBinOp(const ast::BinOp* b) {
  const int64_t op = static_cast<int64_t>(b->Op);
  int64_t left, right;
  // Slots of 4096 and up do not fit the packed field: the general form.
  if (auto* l = ast::Dyn<const ast::Name>(b->L); l && localOf(std::string(l->Id), left) && left < 4096) {
    int64_t k;
    if (literalConst(b->R, k)) {
      emit(Op::BINARY_FC, (k << 20) | (left << 8) | op);
      return Ok();
    }
    if (auto* r = ast::Dyn<const ast::Name>(b->R); r && localOf(std::string(r->Id), right)) {
      emit(Op::BINARY_FF, (right << 20) | (left << 8) | op);
      return Ok();
    }
  }
  TRY(expr(b->L));
  TRY(expr(b->R));
  emit(Op::BINARY, op);
  return Ok();
}

// Chooses among a bare `super()`, a call with plain positional arguments and the general form. A
// single keyword or starred argument sends the whole call to the general form, which passes one
// list and one mapping to CALL_EX.
Status Compiler::compileCall(const ast::Call* call) {
  if (auto* n = ast::Dyn<const ast::Name>(call->Func); n && n->Id == "super" && call->Args.empty() &&
                                                        call->Keywords.empty()) {
    emit(Op::LOAD_SUPER, 0);
    return Ok();
  }
  bool unpacking = !call->Keywords.empty();
  for (const ast::Expr* a : call->Args) unpacking = unpacking || ast::Is<ast::Starred>(a);
  if (!unpacking) {
    if (auto* attr = ast::Dyn<const ast::Attribute>(call->Func)) {
      TRY(expr(attr->Value));
      emit(Op::LOAD_METHOD, strIdx(attr->Name));
      for (const ast::Expr* a : call->Args) TRY(expr(a));
      // The count leaves out the receiver: `a.f(x, y)` emits 2.
      emit(Op::CALL_METHOD, call->Args.size);
      return Ok();
    }
    TRY(expr(call->Func));
    for (const ast::Expr* a : call->Args) TRY(expr(a));
    emit(Op::CALL, call->Args.size);
    return Ok();
  }
  TRY(expr(call->Func));
  TRY(buildUnpackedSeq(call->Args, ""));
  // Each keyword adds one mapping to the stack: `f(a=1, **m)` pushes {'a': 1} and m, then merges
  // 2. With starred arguments and no keywords, the merge of 0 still supplies the mapping for
  // CALL_EX.
  for (const ast::Keyword& k : call->Keywords) {
    if (k.Name.empty()) {
      TRY(expr(k.Value));
    } else {
      emit(Op::LOAD_CONST, strIdx(k.Name));
      TRY(expr(k.Value));
      emit(Op::BUILD_MAP, 1);
    }
  }
  emit(Op::BUILD_MAP_UNPACK, call->Keywords.size);
  emit(Op::CALL_EX, 0);
  return Ok();
}

// Compiles the body, then emits what MAKE_FUNCTION needs on the stack: the default values first
// and the closures above them. Defaults are compiled by this compiler, so they are evaluated in
// the enclosing scope when the definition runs, not at each call.
Status Compiler::emitMakeFunction(std::string_view name, const ast::Strings& params, const ast::Exprs& defaults,
                                  std::string_view varArg, std::string_view kwArg, int64_t posOnly, int64_t kwOnly,
                                  const ast::Stmts& body, const void* node, const ast::FuncDef* def) {
  FunctionSpec spec;
  spec.name = std::string(name);
  for (auto p : params) spec.params.emplace_back(p);
  // defaults is indexed by parameter, with null where there is no default: `def f(a, b=1)` gives
  // defaultIdx [1]. The values are pushed below in the same order.
  for (size_t i = 0; i < defaults.size; i++)
    if (defaults[i] != nullptr) spec.defaultIdx.push_back(int64_t(i));
  spec.varArg = std::string(varArg);
  spec.kwArg = std::string(kwArg);
  spec.posOnly = posOnly;
  spec.kwOnly = kwOnly;
  spec.body = &body;
  spec.node = node;
  spec.def = def;
  auto code = TRY(CompileFunction(spec, this));
  std::vector<std::string> frees = code->freeNames;
  int64_t k = constCode(std::move(code));
  for (const ast::Expr* d : defaults)
    if (d != nullptr) TRY(expr(d));
  for (const auto& f : frees) emit(Op::LOAD_CLOSURE, derefIndex(f));
  emit(Op::MAKE_FUNCTION, k);
  return Ok();
}

// A display with a starred item: one iterable per item, joined into a new
// list, then passed to the converting callable when there is one.
Status Compiler::buildUnpackedSeq(const ast::Exprs& elts, std::string_view convert) {
  // The callable must lie under the list on the stack, so it is loaded before the items.
  if (!convert.empty()) loadName(std::string(convert));
  for (const ast::Expr* e : elts) {
    if (auto* st = ast::Dyn<const ast::Starred>(e)) {
      TRY(expr(st->Value));
    } else {
      // A plain item is wrapped in a 1-tuple so that each item is an iterable: `[1, *a, 2]` joins
      // (1,), a and (2,).
      TRY(expr(e));
      emit(Op::BUILD_TUPLE, 1);
    }
  }
  emit(Op::BUILD_LIST_UNPACK, elts.size);
  if (!convert.empty()) emit(Op::CALL, 1);
  return Ok();
}

// A dict display with a `**` item: one mapping per item, merged.
Status Compiler::buildUnpackedMap(const ast::Exprs& keys, const ast::Exprs& vals) {
  // A null key marks `**`, whose value is a mapping already; a normal pair is built into a
  // one-entry map. `{'a': 1, **m}` thus merges 2 mappings in source order.
  for (size_t i = 0; i < keys.size; i++) {
    if (keys[i] != nullptr) TRY(expr(keys[i]));
    TRY(expr(vals[i]));
    if (keys[i] != nullptr) emit(Op::BUILD_MAP, 1);
  }
  emit(Op::BUILD_MAP_UNPACK, keys.size);
  return Ok();
}

namespace {
// One starred item sends the whole display through buildUnpackedSeq, which joins the items into a
// list; convert names the callable that turns it into a tuple or set and is empty for a list.
Status display(Compiler& cc, const ast::Exprs& elts, Op build, std::string_view convert) {
  for (const ast::Expr* e : elts)
    if (ast::Is<ast::Starred>(e)) return cc.buildUnpackedSeq(elts, convert);
  for (const ast::Expr* e : elts) TRY(cc.expr(e));
  cc.emit(build, elts.size);
  return Ok();
}
}  // namespace

// Compiles one expression so that, on success, its value is left on top of the stack; the
// instructions emitted after it rely on that. A failure returns at once, with the instructions
// emitted so far still in place.
Status Compiler::expr(const ast::Expr* e) {
  if (e == nullptr) return Error::Text("compile: unhandled expression <nil>");
  switch (e->kind) {
    case ast::ExprKind::NoneLit: emit(Op::LOAD_CONST, noneIdx()); return Ok();
    case ast::ExprKind::BoolLit:
      emit(Op::LOAD_CONST, constIdx(Value::Bool(ast::As<const ast::BoolLit>(e)->Value)));
      return Ok();
    case ast::ExprKind::EllipsisLit: emit(Op::LOAD_CONST, constIdx(Value::Ellipsis())); return Ok();
    case ast::ExprKind::IntLit:
    case ast::ExprKind::BigLit:
    case ast::ExprKind::FloatLit:
    case ast::ExprKind::StrLit: {
      int64_t k = 0;
      // The result can be ignored, as literalConst accepts each of these four kinds.
      literalConst(e, k);
      emit(Op::LOAD_CONST, k);
      return Ok();
    }
    case ast::ExprKind::ComplexLit:
      emit(Op::LOAD_CONST, constIdx(object::MakeComplex(0, ast::As<const ast::ComplexLit>(e)->Imag)));
      return Ok();
    case ast::ExprKind::BytesLit:
      emit(Op::LOAD_CONST, constIdx(Value(object::NewBytes(std::string(ast::As<const ast::BytesLit>(e)->Value)))));
      return Ok();
    case ast::ExprKind::Name: loadName(std::string(ast::As<const ast::Name>(e)->Id)); return Ok();
    // Lowered code's builtins are looked up by name like any global.
    case ast::ExprKind::BuiltinRef:
      emit(Op::LOAD_GLOBAL, globalName(std::string(ast::As<const ast::BuiltinRef>(e)->Name)));
      return Ok();
    case ast::ExprKind::NamedExpr: {
      auto* n = ast::As<const ast::NamedExpr>(e);
      TRY(expr(n->Value));
      // The store consumes one copy, and the other remains as the value of the expression.
      emit(Op::DUP_TOP, 0);
      storeName(std::string(n->Name));
      return Ok();
    }
    case ast::ExprKind::BinOp: return compileBinOp(ast::As<const ast::BinOp>(e));
    case ast::ExprKind::UnaryOp: {
      auto* u = ast::As<const ast::UnaryOp>(e);
      TRY(expr(u->X));
      emit(Op::UNARY, static_cast<int64_t>(u->Op));
      return Ok();
    }
    case ast::ExprKind::IfExp: {
      auto* i = ast::As<const ast::IfExp>(e);
      TRY(expr(i->Cond));
      int64_t j1 = here();
      // -1 holds the place until the target is known. For `a if c else b`, with one load each from
      // index 0, the jump at 1 is patched to 4, where b is loaded, and the one at 3 to 5, the end.
      emit(Op::POP_JUMP_IF_FALSE, -1);
      TRY(expr(i->Then));
      int64_t j2 = here();
      emit(Op::JUMP, -1);
      patch(j1, here());
      TRY(expr(i->Else));
      patch(j2, here());
      return Ok();
    }
    case ast::ExprKind::BoolOp: {
      auto* b = ast::As<const ast::BoolOp>(e);
      TRY(expr(b->L));
      int64_t j = here();
      // The left value stays on the stack when it decides the result, so `a or b` gives an operand
      // rather than a bool; otherwise the jump pops it and the right side takes its place.
      emit(b->Op == token::Type::And ? Op::JUMP_IF_FALSE_OR_POP : Op::JUMP_IF_TRUE_OR_POP, -1);
      TRY(expr(b->R));
      patch(j, here());
      return Ok();
    }
    case ast::ExprKind::Call: return compileCall(ast::As<const ast::Call>(e));
    case ast::ExprKind::Attribute: {
      auto* a = ast::As<const ast::Attribute>(e);
      TRY(expr(a->Value));
      emit(Op::LOAD_ATTR, strIdx(a->Name));
      return Ok();
    }
    case ast::ExprKind::Index: {
      auto* i = ast::As<const ast::Index>(e);
      TRY(expr(i->Value));
      TRY(expr(i->Index));
      emit(Op::SUBSCR, 0);
      return Ok();
    }
    case ast::ExprKind::Slice: {
      auto* s = ast::As<const ast::Slice>(e);
      TRY(expr(s->Value));
      // Absent bounds still push a value, so SLICE finds four operands whatever was written.
      TRY(exprOrNone(s->Lo));
      TRY(exprOrNone(s->Hi));
      TRY(exprOrNone(s->Step));
      emit(Op::SLICE, 0);
      return Ok();
    }
    case ast::ExprKind::ListLit: return display(*this, ast::As<const ast::ListLit>(e)->Elts, Op::BUILD_LIST, "");
    case ast::ExprKind::TupleLit:
      return display(*this, ast::As<const ast::TupleLit>(e)->Elts, Op::BUILD_TUPLE, "tuple");
    case ast::ExprKind::SetLit: return display(*this, ast::As<const ast::SetLit>(e)->Elts, Op::BUILD_SET, "set");
    case ast::ExprKind::DictLit: {
      auto* d = ast::As<const ast::DictLit>(e);
      for (const ast::Expr* k : d->Keys)
        if (k == nullptr) return buildUnpackedMap(d->Keys, d->Vals);
      for (size_t i = 0; i < d->Keys.size; i++) {
        TRY(expr(d->Keys[i]));
        TRY(expr(d->Vals[i]));
      }
      // The count is in pairs: two entries push four values and emit 2.
      emit(Op::BUILD_MAP, d->Keys.size);
      return Ok();
    }
    // Calls and displays unwrap their starred items themselves, so one that arrives here stands
    // somewhere else.
    case ast::ExprKind::Starred: return Error::Text("SyntaxError: can't use starred expression here");
    case ast::ExprKind::Lambda: {
      auto* l = ast::As<const ast::Lambda>(e);
      // The body becomes a Return made anew on each pass, so the lambda node itself is passed as
      // the key for captured variables.
      auto* ret = cells->arena.New<ast::Return>();
      ret->Value = l->Body;
      ast::Stmt* only = ret;
      ast::Stmts body = ast::Stmts::Of(cells->arena, {only});
      // The list must outlive this call only as long as the compilation.
      return emitMakeFunction("<lambda>", l->Params, l->Defaults, l->VarArg, l->KwArg, l->PosOnly, l->KwOnly, body, l,
                              nullptr);
    }
    case ast::ExprKind::ListComp: {
      auto* c = ast::As<const ast::ListComp>(e);
      // The kind must agree with compBody: 0 for a list, 1 for a dict, 2 for a set.
      return comprehension(c->Elt, nullptr, c->Clauses, 0, e);
    }
    case ast::ExprKind::SetComp: {
      auto* c = ast::As<const ast::SetComp>(e);
      return comprehension(c->Elt, nullptr, c->Clauses, 2, e);
    }
    case ast::ExprKind::DictComp: {
      auto* c = ast::As<const ast::DictComp>(e);
      return comprehension(c->Key, c->Val, c->Clauses, 1, e);
    }
    case ast::ExprKind::GenExp: return genExp(ast::As<const ast::GenExp>(e));
    case ast::ExprKind::Yield:
      TRY(exprOrNone(ast::As<const ast::Yield>(e)->Value));
      emit(Op::YIELD, 0);
      return Ok();
    case ast::ExprKind::YieldFrom:
      TRY(expr(ast::As<const ast::YieldFrom>(e)->Value));
      emit(Op::YIELD_FROM, 0);
      return Ok();
    case ast::ExprKind::Await:
      TRY(expr(ast::As<const ast::Await>(e)->Value));
      emit(Op::AWAIT, 0);
      return Ok();
    case ast::ExprKind::ClassNS: {
      std::vector<Value> names;
      for (auto n : ast::As<const ast::ClassNS>(e)->Names) names.push_back(Value(object::NewStr(n)));
      emit(Op::MAKE_CLASS_NS, constIdx(Value(object::NewTuple(std::move(names)))));
      return Ok();
    }
    default: return Error::Text("compile: unhandled expression " + KindText(e));
  }
}

}  // namespace compile
