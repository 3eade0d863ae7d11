// Generator expressions, run without a fiber.
//
// A generator expression's body is its clauses' loops around one yield of
// its element, and nothing else in it can pause (yield and await are not
// allowed inside), so a resumption runs the loops forward from where the
// last one stopped to the next element on the resumer's own stack. The
// loops' positions live in the record, one Stepper per clause; the frame is
// set up afresh over the record's slots at each resumption. What a script
// sees is what the fiber-run body of the desugared function gives: the
// same body interpreter (its frame name and line in tracebacks, its call
// depth), the outermost iterable's iterator taken at the first step, a
// StopIteration escaping the element turned into RuntimeError, an error
// end reported again by later steps, and throw()/close() ending it at its
// paused yield, where no handler can catch.
#include "eval/generator.h"

#include "object/exc.h"
#include "object/iter.h"
#include "object/raise.h"
#include "object/truth.h"

namespace eval {

using namespace object;

namespace {

class LoopGenerator final : public Generator {
 public:
  LoopGenerator(Interp& creator, SuspendedCall call, const ast::GenExp* g)
      : Generator(call.fn->name), origin_(creator), call_(std::move(call)), g_(g) {}

  void Traverse(Visitor& v) override {
    call_.traverse(v);
    if (origin_.global) v.Visit(origin_.global.get());
    for (const Stepper& c : cursors_) c.Traverse(v);
    if (err_) err_->Traverse(v);
  }

  void Clear() override {
    if (running_) return;  // never garbage: Resume holds it
    done_ = true;
    release();
    call_.fn = nullptr;
    origin_.global = nullptr;
    std::optional<Error> e = std::move(err_);
    err_.reset();
  }

  Value StopValue() const override { return Value(); }

  Status Close() override {
    if (!done_) {
      // GeneratorExit at the paused yield leaves the body as it is: a clean end.
      done_ = true;
      release();
    }
    return Ok();
  }

  Result<Resumed> Resume(const Value&, const Value& exc) override {
    if (running_) return RaiseNew("ValueError", "generator already executing");
    if (done_) {
      if (!exc.IsNone()) return Error::Raised(exc);
      if (err_) return *err_;
      return Resumed{};
    }
    if (!exc.IsNone()) {
      // Thrown in at the paused yield (or before the start): nothing in the
      // body can catch it.
      Error err = Error::Raised(exc);
      if (interp_) err = BodyError(*interp_, std::move(err));
      return end(std::move(err));
    }
    if (BodyEntry::TooDeep() || StackExhausted()) return Err("RecursionError", "maximum recursion depth exceeded");
    if (!interp_) {
      interp_ = origin_.makeInterp(*call_.fn);
      locals_ = interp_->localsHook();
    }
    Ref<LoopGenerator> keep(this);
    running_ = true;
    Result<Resumed> r = Resumed{};
    {
      BodyEntry entry(*interp_, locals_);
      Frame f;
      call_.enter(f);
      Frame* outer = std::exchange(interp_->curFrame, &f);
      r = step(f);
      interp_->curFrame = outer;
    }
    running_ = false;
    if (r.is_error()) return end(BodyError(*interp_, r.take_error()));
    if (!r.value().more) {
      done_ = true;
      release();
    }
    return r;
  }

 private:
  // Runs the loops on to the next element, or to their end.
  Result<Resumed> step(Frame& f) {
    Interp& in = *interp_;
    const auto& clauses = g_->Clauses;
    if (!started_) {
      started_ = true;
      cursors_.reserve(clauses.size);
      cursors_.push_back(TRY(Stepper::Open(f.slots[0])));  // the parameter ".0"
    }
    while (!cursors_.empty()) {
      size_t i = cursors_.size() - 1;
      IterStep s = TRY(cursors_[i].Next());
      if (!s.more) {
        cursors_.pop_back();
        continue;
      }
      const ast::CompClause& c = clauses[i];
      TRY(in.assign(c.Target, std::move(s.value), f));
      bool pass = true;
      for (const ast::Expr* cond : c.Conds) {
        Value t = TRY(in.eval(cond, f));
        if (!(t.IsBool() ? t.AsBool() : TRY(TruthyErr(t)))) {
          pass = false;
          break;
        }
      }
      if (!pass) continue;
      if (i + 1 < clauses.size) {
        Value it = TRY(in.eval(clauses[i + 1].Iter, f));
        cursors_.push_back(TRY(Stepper::Open(std::move(it))));
        continue;
      }
      return Resumed{TRY(in.eval(g_->Elt, f)), true};
    }
    return Resumed{};
  }

  Error end(Error err) {
    done_ = true;
    release();
    err_ = err;
    return err;
  }

  void release() {
    std::vector<Stepper> gone = std::move(cursors_);
    cursors_.clear();
    call_.clear();
    locals_ = nullptr;
    interp_.reset();
  }

  BodyOrigin origin_;
  std::unique_ptr<Interp> interp_;
  std::function<Value()> locals_;  // its locals() hook
  SuspendedCall call_;
  const ast::GenExp* g_;  // kept alive by the function's code record
  std::vector<Stepper> cursors_;  // one per clause entered
  bool started_ = false, running_ = false, done_ = false;
  std::optional<Error> err_;  // how the body ended, reported again by later steps
};

}  // namespace

Result<Value> Interp::evalGenExp(const ast::GenExp* g, Frame& f) {
  RegisterGeneratorMethods();
  auto [def, outer] = const_cast<ast::GenExp*>(g)->Desugar();
  Value fn = TRY(makeFunction(codeFor(def), f));
  auto* func = fn.as<Function>();
  // Assignment expressions inside bind where the expression stands.
  func->walrusEnv = Ref<Env>(f.Scope()->WalrusHost());
  Value args[1] = {TRY(eval(outer, f))};
  SuspendedCall call = TRY(BindSuspendedCall(func, args, {}));
  return Value(New<LoopGenerator>(*this, std::move(call), g));
}

}  // namespace eval
