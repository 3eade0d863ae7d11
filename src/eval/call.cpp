// Calls: script functions (argument binding into slots), builtins by name,
// and the runtime hooks through which the core calls back.
#include <alloca.h>

#include "builtins/builtins.h"
#include "eval/interp.h"
#include "object/args.h"
#include "object/builtin.h"
#include "object/builtinmethod.h"
#include "object/class.h"
#include "object/create.h"
#include "object/dict.h"
#include "object/exc.h"
#include "object/instance.h"
#include "object/intern.h"
#include "object/str.h"
#include "object/tuple.h"

namespace eval {

using namespace object;

namespace {

// Calls a destructor over the slot array however the call ends.
struct SlotGuard {
  Value* slots;
  size_t n;
  ~SlotGuard() {
    for (size_t i = 0; i < n; i++) slots[i].~Value();
  }
};

std::string plural(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

Result<Value> Interp::Call(const Value& fn, Args args, Kwargs kwargs) {
  if (auto* f = fn.dyn<Function>()) return callFunction(f, args, kwargs);
  if (auto* b = fn.dyn<Builtin>()) {
    if (auto k = builtins::Find(b->name)) return k(out, args, kwargs);
    return Err("TypeError", "'" + b->name + "' is not callable yet");
  }
  if (auto* c = fn.dyn<Class>()) return instantiate(c, args, kwargs);
  if (auto* m = fn.dyn<BuiltinMethod>()) return m->Call(args, kwargs);
  if (fn.Is(Kind::BoundMethod) || fn.Is(Kind::StaticMethod) || fn.Is(Kind::Instance))
    return callMethodValue(fn, args, kwargs);
  return Err("TypeError", "'" + std::string(TypeName(fn)) + "' object is not callable");
}

// Calling a class: metaclass __call__, __new__ and __init__ by the core's
// protocol, which calls back through the hooks.
Result<Value> Interp::instantiate(Class* c, Args args, Kwargs kwargs) { return object::NewInstance(c, args, kwargs); }

Result<Value> Interp::callFunction(Function* fn, Args args, Kwargs kwargs) {
  auto* code = static_cast<const Code*>(fn->body.get());
  if (code->isGen) return Err("NotImplementedError", "generators are not supported yet");
  if (callDepth >= kMaxCallDepth) return Err("RecursionError", "maximum recursion depth exceeded");
  const scope::FuncScope& sc = code->scope;
  size_t n = sc.locals.size();
  Value* slots = static_cast<Value*>(alloca(sizeof(Value) * (n ? n : 1)));
  for (size_t i = 0; i < n; i++) new (&slots[i]) Value(Value::Unbound());
  SlotGuard guard{slots, n};

  // Binding: the parameters, then *args, then **kwargs are the first locals.
  TRY(BindArgsToSlots(SignatureOf(*fn), args, kwargs, slots));

  Frame f;
  f.slots = slots;
  f.code = code;
  f.closure = fn->env.get();
  Ref<Env> cells;
  if (sc.hasCells) {
    cells = NewEnv(fn->env);
    cells->hasLocals = true;
    for (size_t i = 0; i < n; i++)
      if (sc.cells.count(sc.locals[i])) cells->Set(sc.locals[i], slots[i]);
    f.env = cells.get();
  }

  int savedLine = curLine, savedFrameLine = frameLine;
  int64_t savedID = frameID;
  std::string savedName = std::move(frameName);
  callDepth++;
  frameSeq++;
  frameID = frameSeq;
  frameName = fn->name;
  frameLine = int(fn->firstLine);
  auto r = execBlock(code->def ? code->def->Body : ast::Stmts{}, f);
  Result<Value> result = Value();
  if (code->lambda) {
    auto v = eval(code->lambda->Body, f);
    if (v.is_error()) result = recordFrame(v.take_error());
    else result = v.take_value();
  } else if (r.is_error()) {
    result = recordFrame(r.take_error());
  } else if (r.value() == Ctl::Return) {
    result = std::move(f.ret);
  }
  callDepth--;
  curLine = savedLine;
  frameLine = savedFrameLine;
  frameID = savedID;
  frameName = std::move(savedName);
  return result;
}

Result<Value> Interp::makeFunction(std::shared_ptr<Code> code, Frame& f) {
  Ref<Function> fn;
  const ast::Exprs& defaults = code->def ? code->def->Defaults : code->lambda->Defaults;
  if (code->def) {
    auto* d = code->def;
    fn = NewFunction(std::string(d->Name));
    for (auto p : d->Params) fn->params.emplace_back(p);
    fn->varArg = d->VarArg;
    fn->kwArg = d->KwArg;
    fn->posOnly = d->PosOnly;
    fn->kwOnly = d->KwOnly;
    fn->firstLine = d->Line;
    fn->doc = ast::DocOf(d->Body);
    fn->isAsync = d->IsAsync;
  } else {
    auto* l = code->lambda;
    fn = NewFunction("<lambda>");
    for (auto p : l->Params) fn->params.emplace_back(p);
    fn->varArg = l->VarArg;
    fn->kwArg = l->KwArg;
    fn->posOnly = l->PosOnly;
    fn->kwOnly = l->KwOnly;
  }
  fn->defaults.assign(fn->params.size(), Value::Unbound());
  for (size_t i = 0; i < defaults.size && i < fn->params.size(); i++)
    if (defaults[i] != nullptr) fn->defaults[i] = TRY(eval(defaults[i], f));
  fn->isGen = code->isGen;
  // Methods do not see the class body's names: skip a class namespace.
  Env* env = f.comp ? f.comp : f.env ? f.env : f.closure;
  if (env->isClassBody && env->parent) env = env->parent.get();
  fn->env = Ref<Env>(env);
  fn->body = code;
  return Value(fn);
}

}  // namespace eval
