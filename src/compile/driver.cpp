// The compiler's frame: the entry, module and function compilation, the
// emission helpers, the constant pool and name resolution.
#include <algorithm>

#include "compile/compile.h"
#include "compile/compiler.h"
#include "lexer/literal_value.h"
#include "object/text/bytes.h"
#include "object/numbers/int.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "scope/scope.h"

namespace compile {

using code::Op;
using object::Value;

std::string KindText(const ast::Expr* e) { return e ? std::string("*ast.") + ast::KindName(e->kind) : "<nil>"; }
std::string KindText(const ast::Stmt* s) { return s ? std::string("*ast.") + ast::KindName(s->kind) : "<nil>"; }

// Appends one instruction with its source position. The four arrays run in parallel, entry i of
// each describing instruction i, so they must grow together.
void Compiler::emit(Op op, int64_t arg) {
  c->instrs.push_back({op, arg});
  c->lines.push_back(curLine);
  c->cols.push_back(curCol);
  c->endCols.push_back(curEndCol);
}

Status Compiler::block(const ast::Stmts& body) {
  for (const ast::Stmt* s : body) TRY(stmt(s));
  return object::Ok();
}

// None, ints, bools, floats and strings share a slot when type and repr
// are equal; every other constant takes a slot of its own.
int64_t Compiler::constIdx(Value v) {
  std::string_view type = object::TypeName(v);
  bool cached = v.IsNone() || type == "int" || type == "bool" || type == "float" || type == "str";
  if (!cached) {
    c->consts.push_back({std::move(v), nullptr, nullptr});
    return int64_t(c->consts.size()) - 1;
  }
  // Type and repr form the key because comparing by value would merge 1, 1.0 and True. The NUL
  // marks where the type ends.
  std::string key(type);
  key.push_back('\0');
  key += object::Repr(v);
  auto it = constCache.find(key);
  if (it != constCache.end()) return it->second;
  c->consts.push_back({std::move(v), nullptr, nullptr});
  int64_t idx = int64_t(c->consts.size()) - 1;
  constCache.emplace(std::move(key), idx);
  return idx;
}

// A code object shares the list with plain constants: its entry has an empty Value and owns the
// code. Callers that still need something from the code, such as freeNames, copy it before this
// move.
int64_t Compiler::constCode(std::unique_ptr<code::Code> code) {
  c->consts.push_back({Value(), std::move(code), nullptr});
  return int64_t(c->consts.size()) - 1;
}

int64_t Compiler::strIdx(std::string_view s) { return constIdx(Value(object::NewStr(s))); }

namespace {
Value bigValue(std::string_view text) {
  mpz_t z;
  mpz_init(z);
  lexer::IntLiteralToMpz(text, z);
  Value v = object::MakeBig(z);
  mpz_clear(z);
  return v;
}
}  // namespace

// Puts a string, int or float literal in the constant pool and sets idx; for anything else it
// returns false, with idx and the pool untouched.
bool Compiler::literalConst(const ast::Expr* e, int64_t& idx) {
  if (auto* s = ast::Dyn<const ast::StrLit>(e)) idx = strIdx(s->Value);
  else if (auto* i = ast::Dyn<const ast::IntLit>(e)) idx = constIdx(object::MakeInt(i->Value));
  else if (auto* b = ast::Dyn<const ast::BigLit>(e)) idx = constIdx(bigValue(b->Value));
  else if (auto* f = ast::Dyn<const ast::FloatLit>(e)) idx = constIdx(Value::Float(f->Value));
  else return false;
  return true;
}

// ---- Names ----

int64_t Compiler::globalName(const std::string& name) {
  auto it = nameIdx.find(name);
  if (it != nameIdx.end()) return it->second;
  int64_t i = int64_t(c->names.size());
  c->names.push_back(name);
  nameIdx.emplace(name, i);
  return i;
}

// Returns the position of name among the free variables, adding it on first use. Instructions
// number the cells first, so callers add cellVars.size() to it.
int64_t Compiler::addFree(const std::string& name) {
  auto it = freeIdx.find(name);
  if (it != freeIdx.end()) return it->second;
  int64_t i = int64_t(c->freeNames.size());
  c->freeNames.push_back(name);
  freeIdx.emplace(name, i);
  return i;
}

namespace {
// The free-variable search: outward through the enclosing functions (class
// bodies are transparent), recording the owner's capture and making the
// name free in every compiler on the way. Bounded by the nesting of
// definitions, which the tree's height limits.
bool resolveFree(Compiler* c, const std::string& name, int64_t& idx) {
  Compiler* p = c->parent;
  // Module variables are globals, not cells, so the search fails here and loadName and storeName
  // fall back to a global access.
  if (p == nullptr || p->isModule) return false;
  if (p->isClassBody) {
    int64_t ignored;
    if (!resolveFree(p, name, ignored)) return false;
    idx = c->addFree(name);
    return true;
  }
  if (p->localIdx.count(name) && !p->globals.count(name) && !p->nonlocals.count(name)) {
    // p owns the variable. The capture is recorded under p's node for the second pass, since code
    // already emitted for p may use the plain slot.
    if (p->node != nullptr) p->cells->byNode[p->node].insert(name);
    idx = c->addFree(name);
    return true;
  }
  if (p->freeIdx.count(name)) {
    idx = c->addFree(name);
    return true;
  }
  int64_t ignored;
  // p lies between the owner and the user: the recursion makes the name free in p first, so that p
  // can hand the closure on when it creates the inner function.
  if (!resolveFree(p, name, ignored)) return false;
  idx = c->addFree(name);
  return true;
}
}  // namespace

// The order of the tests matters. Cells come before locals because a captured name is in both
// tables, and its plain slot would miss writes made by inner functions. Cells and free variables
// share one numbering, cells first: with 2 cell variables, free variable 1 is index 3. A name
// found nowhere becomes a global lookup.
void Compiler::loadName(const std::string& name) {
  if (isModule || globals.count(name)) return emit(Op::LOAD_GLOBAL, globalName(name));
  if (cellvars.count(name)) return emit(Op::LOAD_DEREF, cellIdx[name]);
  if (auto it = localIdx.find(name); it != localIdx.end()) return emit(Op::LOAD_FAST, it->second);
  int64_t i;
  if (resolveFree(this, name, i)) return emit(Op::LOAD_DEREF, int64_t(c->cellVars.size()) + i);
  emit(Op::LOAD_GLOBAL, globalName(name));
}

void Compiler::storeName(const std::string& name) {
  if (isModule || globals.count(name)) return emit(Op::STORE_GLOBAL, globalName(name));
  if (cellvars.count(name)) return emit(Op::STORE_DEREF, cellIdx[name]);
  if (auto it = localIdx.find(name); it != localIdx.end()) return emit(Op::STORE_FAST, it->second);
  int64_t i;
  // Unlike a read, a write reaches an outer function's variable just where the name is nonlocal.
  if (nonlocals.count(name) && resolveFree(this, name, i))
    return emit(Op::STORE_DEREF, int64_t(c->cellVars.size()) + i);
  emit(Op::STORE_GLOBAL, globalName(name));
}

// Gives the index for LOAD_CLOSURE, or -1 when the name is neither a cell here nor found further
// out. On the first pass an owner has no cells yet: for a module-level `def f(x): return lambda:
// x`, f gets -1. The second pass has x registered as cell 0 and gets 0.
int64_t Compiler::derefIndex(const std::string& name) {
  if (auto it = cellIdx.find(name); it != cellIdx.end()) return it->second;
  int64_t i;
  if (resolveFree(this, name, i)) return int64_t(c->cellVars.size()) + i;
  return -1;
}

// True for a name held in a plain slot, which is what the fused operators of compileBinOp need;
// slot is set on success alone.
bool Compiler::localOf(const std::string& name, int64_t& slot) const {
  if (isModule || cellvars.count(name) || nonlocals.count(name)) return false;
  auto it = localIdx.find(name);
  if (it == localIdx.end()) return false;
  slot = it->second;
  return true;
}

// ---- Declarations ----

namespace {
// The global (or nonlocal) declarations of a body, not entering nested
// definitions. Bounded by the tree's height.
void collectDecls(const ast::Stmts& body, bool global, std::unordered_set<std::string>& out) {
  for (const ast::Stmt* s : body) {
    if (s == nullptr) continue;
    switch (s->kind) {
      case ast::StmtKind::Global:
        if (global)
          for (auto n : ast::As<const ast::Global>(s)->Names) out.emplace(n);
        break;
      case ast::StmtKind::Nonlocal:
        if (!global)
          for (auto n : ast::As<const ast::Nonlocal>(s)->Names) out.emplace(n);
        break;
      case ast::StmtKind::While: {
        auto* w = ast::As<const ast::While>(s);
        collectDecls(w->Body, global, out);
        collectDecls(w->Else, global, out);
        break;
      }
      case ast::StmtKind::For: {
        auto* f = ast::As<const ast::For>(s);
        collectDecls(f->Body, global, out);
        collectDecls(f->Else, global, out);
        break;
      }
      case ast::StmtKind::Block: collectDecls(ast::As<const ast::Block>(s)->Body, global, out); break;
      case ast::StmtKind::If: {
        auto* i = ast::As<const ast::If>(s);
        collectDecls(i->Body, global, out);
        collectDecls(i->Else, global, out);
        break;
      }
      case ast::StmtKind::Try: {
        auto* t = ast::As<const ast::Try>(s);
        collectDecls(t->Body, global, out);
        for (const auto& h : t->Handlers) collectDecls(h.Body, global, out);
        collectDecls(t->Orelse, global, out);
        collectDecls(t->Final, global, out);
        break;
      }
      case ast::StmtKind::Match:
        for (const auto& k : ast::As<const ast::Match>(s)->Cases) collectDecls(k.Body, global, out);
        break;
      default: break;
    }
  }
}

// Closes a code object, so it must run after the last statement. The None return is added even
// behind an explicit one, for paths that fall off the end. The stack depth needs the complete
// instructions, and gcache needs one entry per global name.
void finish(Compiler& cc) {
  cc.emit(Op::LOAD_CONST, cc.noneIdx());
  cc.emit(Op::RETURN, 0);
  cc.c->maxStack = code::MaxStackDepth(*cc.c);
  cc.c->gcache.assign(cc.c->names.size(), code::GCacheEntry{});
}

// The line a body's first statement gives a definition without one of its
// own: none for the kinds whose line only the statement itself knows.
int64_t definitionLine(const ast::Stmt* s) {
  switch (s ? s->kind : ast::StmtKind::Return) {
    case ast::StmtKind::Return:
    case ast::StmtKind::AugAssign:
    case ast::StmtKind::AnnAssign:
    case ast::StmtKind::ImportStar: return 0;
    default: return ast::StmtLine(s);
  }
}

object::Result<std::unique_ptr<code::Code>> compileModule(const ast::Program& program, CellInfo& cells) {
  Compiler cc;
  cc.isModule = true;
  cc.cells = &cells;
  cc.c->name = "<module>";
  cc.c->isModule = true;
  TRY(cc.block(program.Body));
  finish(cc);
  return std::move(cc.c);
}
}  // namespace

// Compiles a function, class body, lambda or comprehension with a Compiler of its own and hands
// over the finished code. The order is fixed: declarations, local slots, cells, then the body,
// because name resolution reads those tables while code is emitted.
object::Result<std::unique_ptr<code::Code>> CompileFunction(const FunctionSpec& spec, Compiler* parent) {
  Compiler cc;
  cc.parent = parent;
  cc.cells = parent->cells;
  cc.node = spec.node;
  code::Code& k = *cc.c;
  const ast::Stmts& body = *spec.body;
  cc.isClassBody = k.isClassBody = spec.cls != nullptr;
  k.name = spec.name;
  k.params = spec.params;
  k.varArg = spec.varArg;
  k.kwArg = spec.kwArg;
  k.posOnly = spec.posOnly;
  k.kwOnly = spec.kwOnly;
  k.defaultIdx = spec.defaultIdx;
  k.ndefaults = int64_t(spec.defaultIdx.size());
  k.isGen = ast::IsGenerator(body);
  k.doc = std::string(ast::DocOf(body));
  if (const ast::FuncDef* d = spec.def) {
    k.isAsync = d->IsAsync;
    std::map<std::string, std::string> annots;
    for (size_t i = 0; i < d->Params.size && i < d->ParamTypes.size; i++)
      if (!d->ParamTypes[i].empty()) annots[std::string(d->Params[i])] = std::string(d->ParamTypes[i]);
    if (!d->VarArg.empty() && !d->VarArgType.empty()) annots[std::string(d->VarArg)] = std::string(d->VarArgType);
    if (!d->KwArg.empty() && !d->KwArgType.empty()) annots[std::string(d->KwArg)] = std::string(d->KwArgType);
    if (!d->RetType.empty()) annots["return"] = std::string(d->RetType);
    if (!annots.empty()) k.annots = std::move(annots);
    k.firstLine = d->Line;
  } else if (spec.cls != nullptr) {
    k.firstLine = spec.cls->Line;
  }
  if (k.firstLine == 0 && !body.empty()) k.firstLine = definitionLine(body[0]);
  cc.curLine = k.firstLine;
  collectDecls(body, true, cc.globals);
  collectDecls(body, false, cc.nonlocals);
  // Names that `:=` binds in a comprehension belong to an outer scope and must not get a slot
  // below. One that is also declared global still goes to the module, as loadName and storeName
  // test globals first.
  if (spec.compExpr != nullptr) {
    std::vector<std::string> walrus;
    CollectExprWalrus(spec.compExpr, true, walrus);
    cc.nonlocals.insert(walrus.begin(), walrus.end());
  }

  auto addLocal = [&](const std::string& n) {
    if (cc.localIdx.count(n)) return;
    cc.localIdx.emplace(n, int64_t(k.localNames.size()));
    k.localNames.push_back(n);
  };
  // Parameters come first so that they take the lowest slots in order, then the `*` and `**`
  // parameters, then assigned names: `def f(a, *r): b = a` gives a 0, r 1, b 2.
  for (const auto& p : spec.params) addLocal(p);
  if (!spec.varArg.empty()) addLocal(spec.varArg);
  if (!spec.kwArg.empty()) addLocal(spec.kwArg);
  for (auto n : scope::AssignedNames(body)) {
    std::string s(n);
    if (!cc.globals.count(s) && !cc.nonlocals.count(s)) addLocal(s);
  }
  // Gives the nonlocal names of inner comprehensions an owner: in `def f(r): [y := x for x in r]`,
  // y becomes a local of f.
  if (spec.compExpr == nullptr) {
    std::vector<std::string> walrus;
    ScopeCompWalrus(body, walrus);
    for (const auto& s : walrus)
      if (!cc.globals.count(s) && !cc.nonlocals.count(s)) addLocal(s);
  }
  k.nlocals = int64_t(k.localNames.size());

  // Filled on the second pass alone, and before the body, because cell accesses and the offsets of
  // free variables depend on the final cellVars.
  if (cc.cells->known) {
    auto it = cc.cells->byNode.find(spec.node);
    if (it != cc.cells->byNode.end())
      for (const auto& n : it->second) {  // std::set: ascending byte order
        cc.cellIdx.emplace(n, int64_t(k.cellVars.size()));
        cc.cellvars.insert(n);
        k.cellVars.push_back(n);
      }
  }
  TRY(cc.block(body));
  finish(cc);
  return std::move(cc.c);
}

// Compiles the program twice. A capture comes to light when the inner function is compiled, by
// which time the owner may have emitted plain accesses. The first pass collects the captures in
// cells and its code is dropped; the second uses them from the start. Warnings are attached to the
// second result, so they appear once.
object::Result<std::unique_ptr<code::Code>> Compile(const ast::Program& program) {
  if (auto err = scope::CheckPlacement(program.Body)) return object::Error::Text(*err);
  CellInfo cells;
  TRY(compileModule(program, cells));
  cells.known = true;
  auto result = TRY(compileModule(program, cells));
  for (const auto& w : program.Warnings) result->warnings.push_back({w.Msg, w.Line});
  for (const auto& e : scope::FinallyExits(program.Body))
    result->warnings.push_back({"'" + std::string(e.Kind) + "' in a 'finally' block", e.Line});
  return result;
}

// Searches depth first, so a g nested in an earlier f is found before a later g on the outer
// level. c itself is not tested. The pointer is borrowed from c, and null means no match.
const code::Code* FindCode(const code::Code& c, std::string_view name) {
  for (const auto& k : c.consts) {
    if (!k.code) continue;
    if (k.code->name == name) return k.code.get();
    if (const code::Code* inner = FindCode(*k.code, name)) return inner;
  }
  return nullptr;
}

}  // namespace compile
