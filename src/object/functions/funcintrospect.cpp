/*
 * Answers a function's introspection attributes from a FuncInfo snapshot and applies newly
 * assigned defaults back to the function. funcIntrospectAttr filters the name, refuses functions
 * that DefinedInSealed reports, then builds the snapshot with FuncInfoOf and derives the answer
 * from it. A CodeObject keeps such a snapshot, which getCodeAttr reads without going back to the
 * function. Both setters work on the function's single defaults list, aligned with its parameters:
 * positional ones first, then the last kwOnly entries for the keyword-only ones.
 */
#include "object/functions/funcintrospect.h"

#include "confine/policy.h"

#include <algorithm>
#include <span>

#include "object/containers/dict.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// The namespace functions are defined against: the first module root on the
// chain, else the outermost namespace.
Env* moduleEnvOf(const Function& fn) {
  Env* e = fn.env.get();
  if (e == nullptr) return nullptr;
  for (Env* k = e; k; k = k->parent.get())
    if (k->isModuleRoot) return k;
  while (e->parent) e = e->parent.get();
  return e;
}

Value strTuple(const std::vector<std::string>& names) {
  std::vector<Value> items;
  items.reserve(names.size());
  for (auto& n : names) items.push_back(Value(NewStr(n)));
  return Value(NewTuple(std::move(items)));
}

}  // namespace

// The snapshot holds its own references to the default values and the globals, so the heap objects
// among them are reported here.
void CodeObject::Traverse(Visitor& v) {
  for (auto& d : info.posDefaults)
    if (d.IsHeap()) v.Visit(d.obj());
  for (auto& [_, d] : info.kwDefaults)
    if (d.IsHeap()) v.Visit(d.obj());
  if (info.globals) v.Visit(info.globals.get());
}

// A sealed namespace anywhere on the chain answers true, whoever is running. Otherwise the
// function counts as sealed only during a user run, and only when its module root is not for user
// code.
bool DefinedInSealed(const Function& fn) {
  for (Env* e = fn.env.get(); e; e = e->parent.get())
    if (e->sealed) return true;
  if (!confine::InUserRun()) return false;
  Env* m = moduleEnvOf(fn);
  // moduleEnvOf can fall back to an outermost namespace that is no module root; the isModuleRoot
  // test keeps such a function from counting as sealed.
  return m != nullptr && m->isModuleRoot && !m->forUserCode;
}

std::string FuncModuleName(const Function& fn) {
  for (Env* e = moduleEnvOf(fn); e; e = e->parent.get()) {
    const Value* name = e->Find("__name__");
    if (name == nullptr) continue;
    // The nearest __name__ decides: a value that is not text ends the search with an empty name
    // instead of trying the parent.
    if (auto* s = name->dyn<Str>()) return std::string(s->view());
    return {};
  }
  return {};
}

FuncInfo FuncInfoOf(const Function& fn) {
  FuncInfo fi;
  fi.name = fn.name;
  fi.params.assign(fn.params.begin(), fn.params.end());
  fi.varArg = fn.varArg;
  fi.kwArg = fn.kwArg;
  fi.posOnly = fn.posOnly;
  fi.kwOnly = fn.kwOnly;
  size_t n = fn.params.size() - size_t(fn.kwOnly);
  for (size_t i = 0; i < fn.params.size(); ++i) {
    if (!fn.HasDefault(i)) continue;
    // For f(a, b=1, *, c=2), n is 2, so b's default goes to posDefaults without a name and c's
    // goes to kwDefaults paired with its name.
    if (i < n) fi.posDefaults.push_back(fn.defaults[i]);
    else fi.kwDefaults.emplace_back(fn.params[i], fn.defaults[i]);
  }
  if (fn.annots) fi.annots = *fn.annots;
  fi.module = FuncModuleName(fn);
  fi.locals.assign(fn.params.begin(), fn.params.end());
  if (!fn.varArg.empty()) fi.locals.push_back(fn.varArg);
  if (!fn.kwArg.empty()) fi.locals.push_back(fn.kwArg);
  fi.globals = Ref<Env>(moduleEnvOf(fn));
  fi.isGen = fn.isGen;
  fi.isAsync = fn.isAsync;
  fi.firstLine = fn.firstLine;
  return fi;
}

// Rebuilds only the keyword-only tail and leaves positional defaults as they were. A name absent
// from the dict ends up Unbound, as does the whole tail when d is no dict, so old keyword defaults
// do not survive. With three parameters and kwOnly = 2 the loop covers indexes 1 and 2.
std::vector<Value> ApplyKwDefaults(std::span<const std::string> params, int64_t kwOnly,
                                   std::vector<Value> defaults, const Value& d) {
  if (defaults.size() < params.size()) defaults.resize(params.size(), Value::Unbound());
  auto* dict = d.dyn<Dict>();
  for (int64_t i = int64_t(params.size()) - kwOnly; i < int64_t(params.size()); ++i) {
    if (i < 0) continue;
    defaults[i] = Value::Unbound();
    if (dict == nullptr) continue;
    // A text key always hashes: the lookup cannot fail.
    if (auto v = MUST(dict->Get(Value(NewStr(params[i]))))) defaults[i] = *v;
  }
  return defaults;
}

Status SetKwDefaults(Function& fn, const Value& d) {
  if (!d.IsNone() && !d.Is(Kind::Dict)) return Err("TypeError", "__kwdefaults__ must be set to a dict object");
  // The type check comes before this move, so a rejected value leaves the function's defaults
  // unchanged.
  fn.defaults = ApplyKwDefaults(fn.params, fn.kwOnly, std::move(fn.defaults), d);
  fn.NoteDefaults();
  return Ok();
}

Status SetPosDefaults(Function& fn, const Value& d) {
  auto* t = d.dyn<Tuple>();
  if (t == nullptr && !d.IsNone()) return Err("TypeError", "__defaults__ must be set to a tuple object");
  const size_t nPos = fn.params.size() - size_t(fn.kwOnly);
  if (fn.defaults.size() < fn.params.size()) fn.defaults.resize(fn.params.size(), Value::Unbound());
  // The items fill the last positional parameters; a longer tuple gives
  // its last items, as the positions are counted from the end.
  std::span<const Value> items = t ? t->items() : std::span<const Value>();
  // With three positional parameters and the tuple (1, 2), k is 2: index 0 becomes Unbound, index
  // 1 takes items[0] and index 2 takes items[1]. With two parameters and three items, index 0
  // takes items[1].
  const size_t k = std::min(items.size(), nPos);
  for (size_t i = 0; i < nPos; i++)
    fn.defaults[i] = i + k >= nPos ? items[items.size() - (nPos - i)] : Value::Unbound();
  fn.NoteDefaults();
  return Ok();
}

// An empty optional means the name is not handled here, so the caller can look elsewhere. An
// optional holding a default Value means the attribute exists but has nothing to show, such as
// __defaults__ without any defaults.
Result<std::optional<Value>> funcIntrospectAttr(const Function& fn, std::string_view name) {
  if (name != "__code__" && name != "__globals__" && name != "__module__" && name != "__defaults__" &&
      name != "__kwdefaults__" && name != "__annotations__")
    return std::optional<Value>();
  // Each of these but __module__ hands out what the function holds of its
  // namespace (the namespace itself, its code, values bound at definition).
  if (name != "__module__" && DefinedInSealed(fn))
    return Err("AttributeError", std::string(name) + " of the application's functions is not available to user code");
  FuncInfo fi = FuncInfoOf(fn);
  if (name == "__code__") return std::optional<Value>(Value(New<CodeObject>(std::move(fi))));
  if (name == "__globals__") {
    // The dict is built afresh on each read, so setting a key in it does not change the namespace.
    // Names still Unbound are left out.
    Ref<Dict> d = NewDict();
    if (fi.globals)
      for (const auto& [k, v] : fi.globals->Vars())
        if (!v.IsUnbound()) TRY(d->Set(Value(NewStr(k)), v));
    return std::optional<Value>(Value(d));
  }
  if (name == "__module__") return std::optional<Value>(fi.module.empty() ? Value() : Value(NewStr(fi.module)));
  if (name == "__defaults__") {
    if (fi.posDefaults.empty()) return std::optional<Value>(Value());
    return std::optional<Value>(Value(NewTuple(std::move(fi.posDefaults))));
  }
  if (name == "__kwdefaults__") {
    if (fi.kwDefaults.empty()) return std::optional<Value>(Value());
    Ref<Dict> d = NewDict();
    for (auto& [k, v] : fi.kwDefaults) TRY(d->Set(Value(NewStr(k)), v));
    return std::optional<Value>(Value(d));
  }
  // __annotations__: parameters, *args, keyword-only, **kwargs, return.
  std::vector<std::string> order;
  size_t n = fi.params.size() - size_t(fi.kwOnly);
  for (size_t i = 0; i < n; ++i) order.push_back(fi.params[i]);
  if (!fi.varArg.empty()) order.push_back(fi.varArg);
  for (size_t i = n; i < fi.params.size(); ++i) order.push_back(fi.params[i]);
  if (!fi.kwArg.empty()) order.push_back(fi.kwArg);
  order.push_back("return");
  Ref<Dict> d = NewDict();
  for (auto& key : order) {
    auto it = fi.annots.find(key);
    if (it == fi.annots.end() || it->second.empty()) continue;
    // Evaluation happens at this read, against the module namespace rather than the function's own
    // enclosing one. The first annotation that fails ends the whole read with its error.
    Value v = TRY(EvalAnnotation(it->second, fi.globals.get()));
    TRY(d->Set(Value(NewStr(key)), std::move(v)));
  }
  return std::optional<Value>(Value(d));
}

std::optional<Value> getCodeAttr(const CodeObject& c, std::string_view name) {
  const FuncInfo& fi = c.info;
  if (name == "co_name" || name == "co_qualname") return Value(NewStr(fi.name));
  if (name == "co_argcount") return Value::Int(int64_t(fi.params.size()) - fi.kwOnly);
  if (name == "co_posonlyargcount") return Value::Int(fi.posOnly);
  if (name == "co_kwonlyargcount") return Value::Int(fi.kwOnly);
  if (name == "co_nlocals") return Value::Int(int64_t(fi.locals.size()));
  if (name == "co_varnames") return strTuple(fi.locals);
  if (name == "co_flags") {
    // A generator with *args gives 0x3 | 0x4 | 0x20 = 0x27.
    int64_t flags = 0x1 | 0x2;
    if (!fi.varArg.empty()) flags |= 0x4;
    if (!fi.kwArg.empty()) flags |= 0x8;
    if (fi.isGen) flags |= 0x20;
    if (fi.isAsync) flags |= 0x80;
    return Value::Int(flags);
  }
  if (name == "co_filename") return Value(NewStr("<korvo>"));
  if (name == "co_stacksize") return Value::Int(0);
  if (name == "co_firstlineno") return Value::Int(fi.firstLine > 0 ? fi.firstLine : 1);
  return std::nullopt;
}

}  // namespace object
