// Name lookup and binding.
//
// A function's names are resolved once by the scope analysis (the code is
// stored on each Name node): a slot, a captured local in the call's Env, a
// global, a comprehension variable, or free (the defining Env chain, then
// the builtins). Module and class code look names up along their Env chain.
//
// A name found nowhere raises NameError with a "Did you mean" suggestion
// drawn from the visible names and the builtins. Building the candidate
// list is the slow path and runs only when the error is raised.
#include <array>

#include "builtins/builtins.h"
#include "eval/interp.h"
#include "eval/namesite.h"
#include "object/functions/builtin.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/text/str.h"
#include "object/exceptions/suggest.h"

namespace eval {

using namespace object;

namespace {

// The builtin function and type names a misspelt name is compared with.
// The builtins' own table may hold fewer of them while it grows; a name
// suggested from here that the table lacks still fails to resolve.
constexpr std::array kSuggestBuiltins = {
    "abs", "aiter", "all", "anext", "any", "ascii", "bin", "bool", "breakpoint", "bytearray",
    "bytes", "callable", "chr", "classmethod", "compile", "complex", "delattr", "dict", "dir",
    "divmod", "enumerate", "eval", "exec", "filter", "float", "format", "frozenset", "getattr",
    "globals", "hasattr", "hash", "help", "hex", "id", "input", "int", "isinstance",
    "issubclass", "iter", "len", "list", "locals", "map", "max", "memoryview", "min", "next",
    "object", "oct", "open", "ord", "pow", "print", "property", "range", "repr", "reversed",
    "round", "set", "setattr", "slice", "sorted", "staticmethod", "str", "sum", "super",
    "tuple", "type", "vars", "zip", "__import__", "__build_class__",
};

// Builtin constants, functions, exception classes and names scripts added
// to the builtins module, by name; nullopt when the name is none of them.
// canonical tells whether the value is a process-wide record a name's
// cache may keep (a builtin function or type, an exception class): what a
// script put in the builtins module can be rebound there at any time.
std::optional<Value> builtinValue(std::string_view name, bool* canonical = nullptr) {
  if (canonical != nullptr) *canonical = true;
  if (builtins::Find(name) != nullptr) return BuiltinValue(name);
  if (canonical != nullptr) *canonical = false;
  if (auto c = BuiltinConstant(name)) return *c;
  if (Class* c = FindExceptionClass(name)) {
    if (canonical != nullptr) *canonical = true;
    return Value(Ref<Class>(c));
  }
  return builtins::ScriptBuiltin(name);
}

}  // namespace

Error Interp::unboundLocal(std::string_view name) {
  return Err("UnboundLocalError",
             "cannot access local variable '" + std::string(name) + "' where it is not associated with a value");
}

Error Interp::nameError(std::string_view name, Frame& f) {
  std::string text = "name '" + std::string(name) + "' is not defined";
  std::vector<std::string> candidates;
  if (f.code != nullptr) {
    const scope::FuncScope& sc = f.code->Scope();
    for (size_t i = 0; i < sc.locals.size(); i++)
      if (!f.slots[i].IsUnbound() || sc.cells.count(sc.locals[i])) candidates.emplace_back(sc.locals[i]);
  }
  if (Env* e = f.Scope()) {
    for (auto& n : e->Names())
      if (!n.starts_with('<')) candidates.push_back(std::move(n));
  }
  for (const char* b : kSuggestBuiltins) candidates.emplace_back(b);
  std::string best = DidYouMean(name, candidates);
  if (!best.empty()) text += ". Did you mean: '" + best + "'?";
  return Err("NameError", text);
}

namespace {

// Records where a walk from start found the name (place, bound in found),
// when every namespace up to found is a shaped cell namespace.
void fillCellCache(const ast::Name* n, Env* start, Env* found, const Value* place) {
  ast::CellCache& c = n->Cells;
  c.depth = 0;
  int depth = 0;
  for (Env* e = start; e != nullptr; e = e->parent.get()) {
    if (depth == ast::CellCache::kMaxDepth || !e->Shaped()) return;
    c.shapes[depth++] = e->shape;
    if (e != found) continue;
    for (size_t k = 0; k < e->cells.size(); k++) {
      if (e->cells[k] == place) {
        c.index = int32_t(k);
        c.depth = depth;
      }
    }
    return;
  }
}

}  // namespace

// Free names: the Env chain from start, then the builtins the chain's root
// allows. The name's cache remembers where the last look-up from the same
// start Env ended and the key stamps of every Env it walked: while no Env
// of the walk has gained or lost a key, the answer is the same place (a
// rebinding changes the value in that place, not the place).
Result<Value> Interp::lookupFree(const ast::Name* n, Env* start, Frame& f) {
  if (const Value* p = CachedCell(n, start)) {
    if (p->IsUnbound()) [[unlikely]]
      return unboundLocal(n->Id);
    return *p;
  }
  ast::NameCache& c = n->Cache;
  if (start != nullptr && c.start == start) {
    const Env* e = start;
    int i = 0;
    for (; i < c.depth; i++, e = e->parent.get())
      if (e->KeyStamp() != c.stamps[i]) break;
    if (i == c.depth) [[likely]] {
      if (c.slot != nullptr) {
        const Value& v = *static_cast<const Value*>(c.slot);
        if (v.IsUnbound()) [[unlikely]]
          return unboundLocal(n->Id);
        return v;
      }
      // e is null: the whole chain was walked, and its root had no
      // restricted builtins when the entry was made (they are set before
      // any code runs in it).
      return Value(static_cast<Obj*>(const_cast<void*>(c.builtin)));
    }
  }
  c.start = nullptr;
  if (start != nullptr) {
    int depth = 0;
    for (Env* e = start; e; e = e->parent.get(), depth++) {
      if (depth < ast::NameCache::kMaxDepth) c.stamps[depth] = e->KeyStamp();
      Value* place = e->Find(n->Id);
      if (place == nullptr) continue;
      if (e->Shaped()) fillCellCache(n, start, e, place);
      if (depth < ast::NameCache::kMaxDepth) {
        c.start = start;
        c.depth = depth + 1;
        c.slot = place;
        c.builtin = nullptr;
      }
      if (place->IsUnbound()) return unboundLocal(n->Id);
      return *place;
    }
    Value limited = start->LimitedBuiltins();
    if (auto* d = limited.dyn<Dict>()) {
      if (!IsLoweringBuiltinName(n->Id)) {
        auto hit = d->Get(Value(NewStr(n->Id)));
        if (hit.is_error()) return hit.take_error();
        if (hit.value()) return *hit.value();
        if (auto k = BuiltinConstant(n->Id)) return *k;
        return nameError(n->Id, f);
      }
    } else if (depth <= ast::NameCache::kMaxDepth) {
      // Builtin records and the exception classes are canonical and live
      // for the process; constants and script-added names are not cached.
      bool canonical = false;
      if (auto v = builtinValue(n->Id, &canonical)) {
        if (canonical) {
          c.start = start;
          c.depth = depth;
          c.slot = nullptr;
          c.builtin = v->obj();
        }
        return *v;
      }
      return nameError(n->Id, f);
    }
  }
  if (auto v = builtinValue(n->Id)) return *v;
  return nameError(n->Id, f);
}

Result<Value> Interp::loadName(const ast::Name* n, Frame& f) {
  if (n->Temp > 0) {
    size_t i = size_t(n->Temp);
    if (i >= f.temps.size()) return Err("RuntimeError", "internal interpreter error: unset temporary");
    if (n->Consume) return std::move(f.temps[i]);
    return f.temps[i];
  }
  if (n->Line > 0) curLine = n->Line;
  int32_t r = n->Res;
  if (f.code != nullptr) {
    if (r >= 0) {
      const Value& v = f.slots[r];
      if (v.IsUnbound()) [[unlikely]]
        return unboundLocal(n->Id);
      return v;
    }
    switch (r) {
      case scope::kCell: return lookupFree(n, f.env, f);
      case scope::kCompVar: return lookupFree(n, f.comp, f);
      case scope::kGlobal: return lookupFree(n, globalsOf(f), f);
      default: return lookupFree(n, f.closure, f);
    }
  }
  // Module and class code: along the running Env's chain, from the
  // comprehension scope when one runs (which skips a class body).
  return lookupFree(n, f.comp ? f.comp : f.env, f);
}

namespace {

// Stores into a namespace that binds the name itself (module and class
// bodies, a function's `global` names) share the name's load cache: an
// entry that found the name in that very namespace (depth 1) names the
// value's place, which a rebinding writes in place. A namespace with
// declarations (`global`/`nonlocal` run in a class or module body) may
// send the store elsewhere, so it is never cached.
bool storeCached(const ast::Expr* node, Env* target, Value& v) {
  auto* n = ast::Dyn<const ast::Name>(node);
  if (n == nullptr) return false;
  const ast::NameCache& c = n->Cache;
  if (c.start != target || c.depth != 1 || c.slot == nullptr || target->decls ||
      target->KeyStamp() != c.stamps[0] || !target->linked.IsNone())
    return false;
  *static_cast<Value*>(const_cast<void*>(c.slot)) = std::move(v);
  return true;
}

void fillStoreCache(const ast::Expr* node, Env* target) {
  auto* n = ast::Dyn<const ast::Name>(node);
  if (n == nullptr || target->decls) return;
  Value* place = target->Find(n->Id);
  if (place == nullptr) return;
  ast::NameCache& c = n->Cache;
  c.start = target;
  c.depth = 1;
  c.stamps[0] = target->KeyStamp();
  c.slot = place;
  c.builtin = nullptr;
}

}  // namespace

// A captured local of the running call: in its cell namespace.
Status Interp::storeCell(const ast::Expr* node, std::string_view id, Env* cells, Value v) {
  auto* n = ast::Dyn<const ast::Name>(node);
  if (Value* p = n ? CachedCell(n, cells) : nullptr) {
    *p = std::move(v);
    return Ok();
  }
  cells->Set(id, std::move(v));
  if (n != nullptr && cells->Shaped()) {
    if (Value* place = cells->Find(id)) fillCellCache(n, cells, cells, place);
  }
  return Ok();
}

Status Interp::storeName(const ast::Expr* node, std::string_view id, Value v, Frame& f) {
  int32_t r = scope::FuncScope::Resolve(node);
  if (f.code == nullptr) {
    if (r == scope::kCompVar) {
      f.comp->Set(id, std::move(v));
      return Ok();
    }
    if (storeCached(node, f.env, v)) return Ok();
    // Module and class bodies: a `global` declaration in a class body is
    // honoured by the Env itself.
    TRY(f.env->AssignName(id, std::move(v)));
    fillStoreCache(node, f.env);
    return Ok();
  }
  if (r >= 0) {
    f.slots[r] = std::move(v);
    return Ok();
  }
  switch (r) {
    case scope::kCell: return storeCell(node, id, f.env, std::move(v));
    case scope::kCompVar: f.comp->Set(id, std::move(v)); return Ok();
    case scope::kGlobal: {
      Env* g = globalsOf(f);
      if (storeCached(node, g, v)) return Ok();
      g->Set(id, std::move(v));
      fillStoreCache(node, g);
      return Ok();
    }
    case scope::kWalrus:
      if (f.walrus != nullptr) return f.walrus->AssignName(id, std::move(v));
      [[fallthrough]];
    default: {
      auto* n = ast::Dyn<const ast::Name>(node);
      if (Value* p = n ? CachedCell(n, f.closure) : nullptr) {
        *p = std::move(v);
        return Ok();
      }
      for (Env* e = f.closure; e; e = e->parent.get()) {
        if (Value* place = e->Find(id)) {
          if (n != nullptr && e->Shaped()) fillCellCache(n, f.closure, e, place);
          *place = std::move(v);
          return Ok();
        }
      }
      return Err("SyntaxError", "no binding for nonlocal '" + std::string(id) + "' found");
    }
  }
}

void Interp::bindLocal(std::string_view name, Value v, Frame& f) {
  if (int32_t t = ast::TempNumber(name); t > 0) {
    if (f.temps.size() <= size_t(t)) f.temps.resize(t + 1);
    f.temps[t] = std::move(v);
    return;
  }
  if (f.code == nullptr) {
    f.env->Set(name, std::move(v));
    return;
  }
  const scope::FuncScope& sc = f.code->Scope();
  if (sc.hasCells && sc.cells.count(name)) {
    f.env->Set(name, std::move(v));
    return;
  }
  int32_t slot = sc.SlotOf(name);
  if (slot >= 0) f.slots[slot] = std::move(v);
  else globalsOf(f)->Set(name, std::move(v));  // declared global in the function
}

}  // namespace eval
