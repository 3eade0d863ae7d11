// See engine.h.
#include "script/engine.h"

#include <cassert>
#include <cmath>
#include <mutex>

#include "eval/interp.h"
#include "eval/lexcontext.h"
#include "lexer/lexer.h"
#include "object/namespaces/env.h"
#include "object/core/fault.h"
#include "object/core/hooks.h"
#include "object/containers/list.h"
#include "object/operators/truth.h"
#include "parser/parser.h"
#include "script/host_function.h"
#include "script/json_values.h"
#include "script/script_thread.h"

namespace script {

using object::Args;
using object::Result;
using object::Value;

namespace {

// Shared by every engine of the process; not re-entrant.
std::mutex& EngineLock() {
  // A function-local static is built on first use, under the language's own guard, so no engine
  // can meet the mutex before it exists. Host bodies that call back into script go through
  // CallNested, which doesn't take it.
  static std::mutex mu;
  return mu;
}

class DiscardSink final : public object::OutputSink {
 public:
  void Write(std::string_view) override {}
};

// The sink has no state, so engines can share one instance, and being static it stays valid as a
// fallback target for as long as engines need it.
DiscardSink& Discard() {
  static DiscardSink d;
  return d;
}

struct MathFn1 {
  const char* name;
  double (*f)(double);
};

// std::sqrt and its kin are overloaded, so each wrapper fixes the double version and gives it one
// plain address that fits MathFn1::f.
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Log2(double x) { return std::log2(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Atan(double x) { return std::atan(x); }
double Sinh(double x) { return std::sinh(x); }
double Cosh(double x) { return std::cosh(x); }
double Tanh(double x) { return std::tanh(x); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Fabs(double x) { return std::fabs(x); }
double Pow(double x, double y) { return std::pow(x, y); }
double Atan2(double y, double x) { return std::atan2(y, x); }
double Hypot(double x, double y) { return std::hypot(x, y); }

// "log" and "ln" are both the natural logarithm. Results pass through SetFunc, which makes floats,
// so floor(2.5) gives 2.0 and not an int.
constexpr MathFn1 kMath1[] = {
    {"sqrt", Sqrt}, {"exp", Exp},   {"log", Log},     {"ln", Log},     {"log10", Log10}, {"log2", Log2},
    {"sin", Sin},   {"cos", Cos},   {"tan", Tan},     {"asin", Asin},  {"acos", Acos},   {"atan", Atan},
    {"sinh", Sinh}, {"cosh", Cosh}, {"tanh", Tanh},   {"floor", Floor}, {"ceil", Ceil},  {"fabs", Fabs},
};

}  // namespace

struct Engine::Impl {
  // The interpreter keeps a reference to its sink; this one forwards to
  // whatever the host sets.
  class ForwardSink final : public object::OutputSink {
   public:
    void Write(std::string_view text) override { target->Write(text); }
    // Borrowed, and not null once Impl is built: the constructor and SetOutput both put the
    // discarding sink in place of a missing one, so Write needs no check.
    object::OutputSink* target = nullptr;
  };

  // Members are built in declaration order, so sink must stay declared before interp: interp takes
  // a reference to it here, and is destroyed before it.
  Impl() : interp(sink) { sink.target = &Discard(); }

  // Runs fn with the fault conversion: a C++ exception becomes the internal
  // error. After a fault at the outermost level the interpreter's call
  // bookkeeping is reset, so the next run starts clean.
  template <class F>
  auto Guarded(F&& fn, bool outermost) -> decltype(fn()) {
    // Cleared only after fn has returned, so it stays true exactly when an exception left fn. A
    // script error comes back as an ordinary error result and doesn't count as a fault.
    bool faulted = true;
    auto r = object::GuardInternalFaults([&]() -> decltype(fn()) {
      auto v = fn();
      faulted = false;
      return v;
    });
    // The exception unwound past the interpreter's own bookkeeping, which may still describe
    // frames that are gone. A nested call must leave these fields alone, because the frames of the
    // outer run are still active and go on using them.
    if (faulted && outermost) {
      interp.callDepth = 0;
      interp.curFrame = nullptr;
      interp.methods = nullptr;
      interp.curExc = Value();
    }
    return r;
  }

  ForwardSink sink;
  eval::Interp interp;
};

Engine::Engine() : impl_(std::make_unique<Impl>()) {
  // The name is given twice: once as the global to bind, once for the argument count error that
  // OneArg's closure builds.
  for (const MathFn1& m : kMath1) SetFunc(m.name, OneArg(m.name, m.f));
  SetFunc("pow", TwoArgs("pow", Pow));
  SetFunc("atan2", TwoArgs("atan2", Atan2));
  SetFunc("hypot", TwoArgs("hypot", Hypot));
  Globals().Set("pi", Value::Float(M_PI));
  Globals().Set("e", Value::Float(M_E));
}

Engine::~Engine() = default;

// Only the pointer is kept, so the host must keep its sink alive until it sets another or the
// engine is gone. The interpreter's own reference stays on the forwarding sink, so nothing in it
// has to change.
void Engine::SetOutput(object::OutputSink* sink) { impl_->sink.target = sink ? sink : &Discard(); }

void Engine::SetMaxSteps(int64_t n) { impl_->interp.MaxSteps = n; }

object::Env& Engine::Globals() { return *impl_->interp.global; }

void Engine::SetFunc(std::string_view name, FloatBody body) {
  std::string fname(name);
  // Wraps the float body in a raw one. The name is copied into the closure because the view may
  // end with this call. All arguments are converted before the body runs, so pow("a") reports the
  // type of "a" and not the missing second argument.
  SetFuncRaw(name, [fname, body = std::move(body)](Args args) -> Result<Value> {
    std::vector<double> xs;
    xs.reserve(args.size());
    for (const Value& a : args) {
      double d;
      if (!object::AsFloat(a, d))
        return object::Err("TypeError", fname + "() expects numbers, got " + std::string(object::TypeName(a)));
      xs.push_back(d);
    }
    // TRY leaves the lambda with the body's error, if there is one; otherwise the double becomes a
    // script float.
    return Value::Float(TRY(body(xs)));
  });
}

void Engine::SetFuncRaw(std::string_view name, RawBody body) {
  Globals().Set(name, MakeHostFunction(name, std::move(body)));
}

void Engine::SetFuncHolding(std::string_view name, std::vector<Value> held, HoldingBody body) {
  Globals().Set(name, MakeHostFunction(name, std::move(held), std::move(body)));
}

object::Status Engine::Run(std::string_view source) {
  object::Status result = object::Ok();
  // Capturing locals by reference is sound because RunOnScriptThread returns only after the task
  // has finished.
  RunOnScriptThread([&] {
    Impl& im = *impl_;
    // Compiling happens before the lock; the syntax warnings of the text
    // need the interpreter's hooks bound.
    auto prog = im.Guarded(
        [&]() -> Result<ast::ProgramRef> {
          im.interp.BindRuntime();
          // TRY returns from this inner lambda, not from Run, so a tokenizer error arrives in prog
          // just as a parser error does and is handled once below.
          auto toks = TRY(lexer::Tokenize(source, eval::WarningLexContext()));
          return parser::Parse(toks);
        },
        true);
    if (prog.is_error()) {
      result = prog.take_error();
      return;
    }
    // Tasks already run one at a time on the script thread. If that thread could not be made, they
    // run on their callers' threads, and this lock is what keeps them apart.
    std::lock_guard<std::mutex> lock(EngineLock());
    result = im.Guarded([&] { return im.interp.Run(prog.value(), "<main>", false); }, true);
  });
  return result;
}

Result<Value> Engine::Call(std::string_view name, Args args) {
  Result<Value> result = Value();
  RunOnScriptThread([&] {
    // Taken inside the task, so it is the executing thread that owns it. A host body already
    // running under a Run or Call would lock it a second time here, hence CallNested.
    std::lock_guard<std::mutex> lock(EngineLock());
    result = impl_->Guarded([&] { return impl_->interp.CallGlobal(name, args); }, true);
  });
  return result;
}

// Neither posts a task nor locks, so it relies on the caller being inside a run already. A fault
// becomes an error result for the host body, and the outer run's bookkeeping is left as it is.
Result<Value> Engine::CallNested(std::string_view name, Args args) {
  return impl_->Guarded([&] { return impl_->interp.CallGlobal(name, args); }, false);
}

object::Error ArgErr(std::string_view name, int expected, size_t given) {
  return object::Err("TypeError", std::string(name) + "() takes " + std::to_string(expected) +
                                      " argument(s), got " + std::to_string(given));
}

FloatBody OneArg(std::string name, double (*f)(double)) {
  return [name = std::move(name), f](std::span<const double> xs) -> Result<double> {
    // Must come before xs[0] is read. The result of f is passed on unchecked, so sqrt(-1) yields
    // NaN and not an error.
    if (xs.size() != 1) return ArgErr(name, 1, xs.size());
    return f(xs[0]);
  };
}

FloatBody TwoArgs(std::string name, double (*f)(double, double)) {
  return [name = std::move(name), f](std::span<const double> xs) -> Result<double> {
    if (xs.size() != 2) return ArgErr(name, 2, xs.size());
    return f(xs[0], xs[1]);
  };
}

std::vector<Value> DecodeJSONArgs(std::string_view text) {
  assert(OnScriptThread());
  if (text.empty()) return {};
  auto v = JsonToValue(text);
  if (v.is_error()) return {};
  auto* l = v.value().dyn<object::List>();
  if (l == nullptr) return {};
  // Copies the elements out, since v and its hold on the list end with this function.
  return l->items;
}

}  // namespace script
