// Calls: the dispatch on the callee's kind (shared by call expressions and
// the call hooks), script-function calls with their limits and frames, and
// function creation.
//
// A script call allocates nothing it can avoid: arguments of a call
// expression without * or ** are evaluated into a stack buffer, locals live
// in a slot array on the C++ stack (compiled call sites and the method caches
// evaluate plain positionals straight into it and call RunFunction), a
// call whose positionals match the parameters copies them into the slots,
// and the frame is a group of fields saved on the C++ stack. Only captured locals (a cell Env) and
// *args/**kwargs allocate.
#include <alloca.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "builtins/builtins.h"
#include "eval/compiled.h"
#include "eval/fiber.h"
#include "eval/generator.h"
#include "eval/interp.h"
#include "eval/run_function.h"
#include "eval/stepgen.h"
#include "object/functions/args.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/classes/create.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/text/format.h"
#include "object/classes/genericalias.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "object/functions/methodobj.h"
#include "object/functions/withfirst.h"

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

// The builtin table's function for a Builtin record (records and the
// table live for the process).
// A small direct-mapped table answers the usual few builtins of a hot
// loop without hashing; the map holds every one seen.
builtins::KwFn builtinFn(const Builtin* b) {
  struct Entry {
    const Builtin* b = nullptr;
    builtins::KwFn fn = nullptr;
  };
  static Entry recent[64];
  Entry& r = recent[(reinterpret_cast<uintptr_t>(b) >> 4) & 63];
  if (r.b == b) return r.fn;
  static std::unordered_map<const Builtin*, builtins::KwFn> cache;
  auto it = cache.find(b);
  builtins::KwFn fn = it != cache.end() ? it->second : cache.emplace(b, builtins::Find(b->name)).first->second;
  r = Entry{b, fn};
  return fn;
}

Error notCallable(const Value& v) {
  return Err("TypeError", "'" + std::string(TypeName(v)) + "' object is not callable");
}

// Binds the named arguments of a call of a function with no *args,
// **kwargs or keyword-only parameters into its slots (the positionals in
// the first na, the rest Unbound): each name a parameter past the
// positionals and the positional-only ones, not named twice, then the
// defaults of the parameters left. False when any of that fails; the
// caller then hands the whole call to the binder, which reports it.
bool bindNamed(const Function& fn, size_t na, Kwargs kwargs, Value* slots) {
  const size_t np = fn.params.size();
  const size_t from = std::max(na, size_t(std::max<int64_t>(fn.posOnly, 0)));
  for (const Kwarg& k : kwargs) {
    const std::string_view name = k.name->view();
    size_t j = from;
    while (j < np && fn.params[j] != name) j++;
    if (j == np || !slots[j].IsUnbound()) return false;
    slots[j] = k.value;
  }
  for (size_t j = na; j < np; j++) {
    if (!slots[j].IsUnbound()) continue;
    if (!fn.HasDefault(j)) return false;
    slots[j] = fn.defaults[j];
  }
  return true;
}

}  // namespace

Result<Value> Interp::Call(const Value& fn, Args args, Kwargs kwargs) {
  if (!fn.IsHeap()) return notCallable(fn);
  switch (fn.obj()->kind()) {
    case Kind::Function: return callFunction(fn.as<Function>(), args, kwargs);
    case Kind::Builtin: {
      auto* b = fn.as<Builtin>();
      if (auto k = builtinFn(b)) return k(out, args, kwargs);
      return Err("TypeError", "cannot create '" + b->name + "' instances");
    }
    case Kind::BuiltinMethod: return fn.as<BuiltinMethod>()->Call(args, kwargs);
    case Kind::Class: return instantiate(fn.as<Class>(), args, kwargs);
    case Kind::GenericAlias: return Call(fn.as<GenericAlias>()->origin, args, kwargs);
    case Kind::BoundMethod: {
      auto* m = fn.as<BoundMethod>();
      return withFirst(m->self, args, [&](Args full) -> Result<Value> {
        if (auto* f = m->fn.dyn<Function>()) return callFunction(f, full, kwargs);
        // A native method read off an instance (`g = self.getrandbits`).
        if (auto* bm = m->fn.dyn<BuiltinMethod>(); bm && kwargs.empty() && bm->Plain()) return bm->CallPlain(full);
        return Call(m->fn, full, kwargs);
      });
    }
    case Kind::StaticMethod: return Call(fn.as<StaticMethod>()->fn, args, kwargs);
    case Kind::Instance: {
      auto* inst = fn.as<Instance>();
      const Value* call = ClassLookup(inst->cls(), "__call__");
      if (call == nullptr) return notCallable(fn);
      Value target = *call;
      if (auto* f = target.dyn<Function>())
        return withFirst(fn, args, [&](Args full) { return callFunction(f, full, kwargs); });
      if (auto* s = target.dyn<StaticMethod>()) return Call(s->fn, args, kwargs);
      if (auto* c = target.dyn<ClassMethod>())
        return withFirst(Value(inst->cls()), args, [&](Args full) { return Call(c->fn, full, kwargs); });
      return withFirst(fn, args, [&](Args full) { return Call(target, full, kwargs); });
    }
    default: return notCallable(fn);
  }
}

Result<Value> Interp::CallPositional(const Value& fn, Args args) { return Call(fn, args, {}); }

// Calling a class: metaclass __call__, __new__ and __init__ by the core's
// protocol, which calls back through the hooks. The usual class, whose
// creation is a bare instance and its script __init__, skips the hooks.
Result<Value> Interp::instantiate(Class* c, Args args, Kwargs kwargs) {
  Function* init = PlainInit(c);
  if (init == nullptr) return object::NewInstance(c, args, kwargs);
  const Value keep(static_cast<Obj*>(init));  // making the instance may run a finalizer
  Value obj(NewInstance(c));
  TRY(withFirst(obj, args, [&](Args full) { return callFunction(init, full, kwargs); }));
  return obj;
}

Result<Value> Interp::RunInit(Class* c, Function* init, Value* slots, size_t na) {
  const Value keep(static_cast<Obj*>(init));
  new (&slots[0]) Value(NewInstance(c));
  FillSlots(*init, slots, na, SlotCount(*init));
  const Value obj = slots[0];  // the body may rebind its first parameter
  TRY(RunFunction(init, slots, na));
  return obj;
}

Result<Value> Interp::callFunction(Function* fn, Args args, Kwargs kwargs) {
  auto* code = static_cast<const Code*>(fn->body.get());
  if (code->isGen || fn->isAsync) {
    if (callDepth >= kMaxCallDepth || tNativeDepth >= kMaxNativeDepth || StackExhausted()) [[unlikely]]
      return RecursionLimit();
    return makeSuspendedCall(fn, args, kwargs);
  }
  const scope::FuncScope& sc = code->Scope();
  size_t n = sc.locals.size();
  // Large frames go to the heap: generator bodies run on smaller stacks.
  std::unique_ptr<unsigned char[]> big;
  Value* slots = n <= kStackValues ? static_cast<Value*>(alloca(sizeof(Value) * (n ? n : 1)))
                                   : reinterpret_cast<Value*>((big = std::make_unique<unsigned char[]>(sizeof(Value) * n)).get());
  // Binding: the parameters, then *args, then **kwargs are the first locals.
  // Positionals that fill the parameters in order, the rest named or from
  // their defaults, go straight in; every other shape (and every error) is
  // the binder's, from fresh slots.
  const size_t na = args.size();
  if (kwargs.empty() && code->restCall && na >= fn->params.size()) {
    // f(a, b, c) of `def f(x, *rest)`: no binder, whose checks cannot fail.
    const size_t np = fn->params.size();
    for (size_t i = 0; i < np; i++) new (&slots[i]) Value(args[i]);
    new (&slots[np]) Value(Tuple::CreateCopied(args.subspan(np)));
    for (size_t i = np + 1; i < n; i++) new (&slots[i]) Value(Value::Unbound());
    SlotGuard guard{slots, n};
    return RunFunction(fn, slots, na);
  }
  bool direct = na <= fn->params.size() && (kwargs.empty() ? TakesSlots(*fn, na) : code->simpleParams);
  if (direct && kwargs.empty()) {
    for (size_t i = 0; i < na; i++) new (&slots[i]) Value(args[i]);
    FillSlots(*fn, slots, na, n);
  } else if (direct) {
    for (size_t i = 0; i < na; i++) new (&slots[i]) Value(args[i]);
    for (size_t i = na; i < n; i++) new (&slots[i]) Value(Value::Unbound());
  } else {
    for (size_t i = 0; i < n; i++) new (&slots[i]) Value(Value::Unbound());
  }
  SlotGuard guard{slots, n};
  if (direct && !kwargs.empty() && !bindNamed(*fn, na, kwargs, slots)) {
    for (size_t i = 0; i < n; i++) slots[i] = Value::Unbound();
    direct = false;
  }
  if (!direct) TRY(BindArgsToSlots(SignatureOf(*fn), args, kwargs, slots));
  return RunFunction(fn, slots, na);
}

Result<Value> Interp::RunFunction(Function* fn, Value* slots, size_t na) { return runFunctionBody(fn, slots, na); }

Result<Value> Interp::runKeepingParked(const CompiledBody& body, Frame& f) {
  Error outer = std::move(*parked);
  parked.reset();
  Flow r = RunBlock(body.body, *this, f);
  Result<Value> result = Value();
  if (r == Flow::Error) result = recordFrame(TakeParked(*this));
  else if (r == Flow::Return) result = std::move(f.ret);
  parked = std::move(outer);
  return result;
}

namespace {

// Every parameter name, star names included, in one list kept from one
// analysis to the next (the analysis never runs inside another).
const std::vector<std::string_view>& paramNames(const ast::Strings& params, std::string_view var, std::string_view kw) {
  static thread_local std::vector<std::string_view> ps;
  ps.assign(params.begin(), params.end());
  if (!var.empty()) ps.push_back(var);
  if (!kw.empty()) ps.push_back(kw);
  return ps;
}

}  // namespace

Ref<Env> NewCellEnv(const Code& code, const Function& fn, const Value* slots) {
  Ref<Env> cells = NewEnv(fn.env);
  cells->hasLocals = true;
  cells->compHost = fn.walrusEnv;
  // The names point into the function's tree, which its body handle owns.
  cells->BindCells(code.cellNames.data(), code.cellSlots.data(), code.cellSlots.size(), slots, fn.body);
  // The definition node names the layout: every code record made for it
  // has the same captured names in the same order.
  cells->shape = code.def ? static_cast<const void*>(code.def) : static_cast<const void*>(code.lambda);
  cells->shapeStamp = cells->KeyStamp();
  return cells;
}

void Code::Analyse() const {
  if (def != nullptr)
    scope = scope::AnalyzeFunction(paramNames(def->Params, def->VarArg, def->KwArg), &def->Body, nullptr,
                                   def->Name == "<genexpr>", def);
  else
    scope = scope::AnalyzeFunction(paramNames(lambda->Params, lambda->VarArg, lambda->KwArg), nullptr, lambda->Body);
  for (size_t i = 0; scope.hasCells && i < scope.locals.size(); i++)
    if (scope.cells.count(scope.locals[i])) {
      cellSlots.push_back(uint32_t(i));
      cellNames.push_back(scope.locals[i]);
    }
  nslots = uint32_t(scope.locals.size());
  analysed = true;
  if (isGen && def != nullptr && !def->IsAsync && def->Name != "<genexpr>") walk = PlanWalk(*def);
}

namespace {

// A handle on the record that holds the node's whole program: a function
// made from it keeps its tree (and so the record) alive.
std::shared_ptr<Code> handleOn(const ast::Arena* arena, const void* record) {
  return std::shared_ptr<Code>(arena->Owner(), const_cast<Code*>(static_cast<const Code*>(record)));
}

template <class Node>
std::shared_ptr<Code> recordOf(const Node* node, void (*fill)(Code&, const Node*)) {
  if (node->Record == nullptr) {
    auto code = std::make_shared<Code>();
    fill(*code, node);
    node->arena->Keep(code);
    node->Record = code.get();
  }
  return handleOn(node->arena, node->Record);
}

}  // namespace

std::shared_ptr<Code> Interp::codeFor(const ast::FuncDef* d) {
  return recordOf<ast::FuncDef>(d, [](Code& code, const ast::FuncDef* d) {
    code.def = d;
    code.params.assign(d->Params.begin(), d->Params.end());
    code.isGen = !d->YieldFree && ast::IsGenerator(d->Body);
    code.simpleParams = d->VarArg.empty() && d->KwArg.empty() && d->KwOnly == 0;
    code.slotCall = code.simpleParams && !code.isGen && !d->IsAsync;
    code.restCall = !d->VarArg.empty() && d->KwArg.empty() && d->KwOnly == 0 && !code.isGen && !d->IsAsync;
  });
}

std::shared_ptr<Code> Interp::codeFor(const ast::Lambda* l) {
  return recordOf<ast::Lambda>(l, [](Code& code, const ast::Lambda* l) {
    code.lambda = l;
    code.params.assign(l->Params.begin(), l->Params.end());
    code.isGen = ast::IsGenerator(l->Body);
    code.simpleParams = l->VarArg.empty() && l->KwArg.empty() && l->KwOnly == 0;
    code.slotCall = code.simpleParams && !code.isGen;
    code.restCall = !l->VarArg.empty() && l->KwArg.empty() && l->KwOnly == 0 && !code.isGen;
  });
}

Result<Value> Interp::makeFunction(std::shared_ptr<Code> code, Frame& f) {
  Ref<Function> fn;
  const ast::Exprs& defaults = code->def ? code->def->Defaults : code->lambda->Defaults;
  // The function and its defaults so far, while a yield in a later default
  // pauses the body.
  const bool pauses = code->def ? code->def->pauses : code->lambda->pauses;
  FiberGenerator::StackRoot keepFn(pauses ? f.gen : nullptr, &fn);
  if (code->def) {
    auto* d = code->def;
    fn = NewFunction(std::string(d->Name));
    // Assigning an empty text still costs a string replace: most are empty.
    if (!d->VarArg.empty()) fn->varArg = d->VarArg;
    if (!d->KwArg.empty()) fn->kwArg = d->KwArg;
    fn->posOnly = d->PosOnly;
    fn->kwOnly = d->KwOnly;
    fn->firstLine = d->Line;
    if (std::string_view doc = ast::DocOf(d->Body); !doc.empty()) fn->doc = doc;
    fn->isAsync = d->IsAsync;
    setFunctionAnnotations(*fn, *d);
  } else {
    auto* l = code->lambda;
    fn = NewFunction("<lambda>");
    if (!l->VarArg.empty()) fn->varArg = l->VarArg;
    if (!l->KwArg.empty()) fn->kwArg = l->KwArg;
    fn->posOnly = l->PosOnly;
    fn->kwOnly = l->KwOnly;
    fn->firstLine = l->Line;
  }
  fn->params = code->params;
  // No defaults, no array (HasDefault reads a short one as none).
  bool anyDefault = false;
  for (size_t i = 0; i < defaults.size; i++) anyDefault = anyDefault || defaults[i] != nullptr;
  if (anyDefault) fn->defaults.assign(fn->params.size(), Value::Unbound());
  for (size_t i = 0; i < defaults.size && i < fn->params.size(); i++)
    if (defaults[i] != nullptr) fn->defaults[i] = TRY(eval(defaults[i], f));
  fn->NoteDefaults();
  fn->isGen = code->isGen;
  // Methods do not see the class body's names: skip a class namespace.
  Env* env = f.Scope();
  if (env->isClassBody && env->parent) env = env->parent.get();
  fn->env = Ref<Env>(env);
  fn->body = std::move(code);
  return Value(fn);
}

std::optional<Result<Value>> FormatFieldDirect(Args args) {
  // A field goes straight to the format engine, as the builtin would send
  // it; without a spec a str formats as itself and an int as its decimal
  // digits.
  const Str* spec = args.size() == 2 ? args[1].dyn<Str>() : nullptr;
  if (spec == nullptr) return std::nullopt;
  if (spec->ByteLen() == 0) {
    if (args[0].Is(Kind::Str)) return Result<Value>(args[0]);
    if (args[0].IsSmallInt()) return Result<Value>(Value(NewStr(std::to_string(args[0].AsSmallInt()))));
  }
  auto text = FormatValue(args[0], spec->view());
  if (text.is_error()) return Result<Value>(text.take_error());
  return Result<Value>(Value(NewStr(text.take_value())));
}

Result<Value> Interp::evalCall(const ast::Call* c, Frame& f) {
  if (auto* n = ast::Dyn<const ast::Name>(c->Func); n && n->Id == "breakpoint") return BreakpointError();
  if (auto* n = ast::Dyn<const ast::Name>(c->Func); n && n->Temp == 0 && n->Id == "super" && c->Args.size == 0)
    return zeroArgSuper();
  if (auto* a = ast::Dyn<const ast::Attribute>(c->Func)) return evalMethodCall(c, a, f);
  // f-string fields call the format builtin, which cannot be rebound; it
  // is resolved after its arguments so that plain fields skip it.
  bool format = ast::Is<ast::BuiltinRef>(c->Func) && static_cast<const ast::BuiltinRef*>(c->Func)->Name == "format";
  Value fn;
  if (!format) fn = TRY(eval(c->Func, f));

  // The common shape: plain positionals only, evaluated onto the stack.
  bool plain = c->Keywords.size == 0;
  for (const ast::Expr* a : c->Args) plain = plain && !ast::Is<ast::Starred>(a);
  if (plain) {
    size_t n = c->Args.size;
    std::unique_ptr<unsigned char[]> big;
    Value* args = n <= kStackValues ? static_cast<Value*>(alloca(sizeof(Value) * (n ? n : 1)))
                                    : reinterpret_cast<Value*>((big = std::make_unique<unsigned char[]>(sizeof(Value) * n)).get());
    size_t made = 0;
    SlotGuard guard{args, 0};
    for (const ast::Expr* a : c->Args) {
      auto v = eval(a, f);
      if (v.is_error()) {
        guard.n = made;
        return v.take_error();
      }
      new (&args[made++]) Value(v.take_value());
    }
    guard.n = made;
    if (auto* fun = fn.dyn<Function>()) return callFunction(fun, Args(args, n), {});
    if (format) {
      if (auto direct = FormatFieldDirect(Args(args, n))) return std::move(*direct);
      fn = TRY(eval(c->Func, f));
    }
    return Call(fn, Args(args, n), {});
  }

  if (format) fn = TRY(eval(c->Func, f));
  std::vector<Value> args;
  args.reserve(c->Args.size);
  std::vector<Kwarg> kwargs;
  TRY(collectCallArgs(*this, c, f, args, kwargs));
  return Call(fn, args, kwargs);
}

}  // namespace eval
