// Generator expressions, run without a fiber (stepgen.h).
//
// A generator expression's body is its clauses' loops around one yield of
// its element, and nothing else in it can pause (yield and await are not
// allowed inside), so a resumption runs the loops forward from where the
// last one stopped to the next element. The loops' positions live in the
// record, one Stepper per clause; the outermost iterable's iterator is
// taken at the first step, as the desugared function's body would.
#include "eval/stepgen.h"

#include "eval/compile_cond.h"
#include "eval/compiled.h"

#include "object/exceptions/exc.h"
#include "object/iteration/iter.h"
#include "object/exceptions/raise.h"

namespace eval {

using namespace object;

namespace {

class LoopGenerator final : public StepGenerator {
 public:
  LoopGenerator(Interp& creator, SuspendedCall call, const ast::GenExp* g)
      : StepGenerator(creator, std::move(call)), g_(g) {}

 private:
  // Runs the loops on to the next element, or to their end.
  Result<Resumed> step(Interp& in, Frame& f, const Value&, const Value& exc) override {
    // Thrown in at the paused yield: nothing in the body can catch it.
    if (!exc.IsNone()) return Error::Raised(exc);
    const auto& clauses = g_->Clauses;
    // The parts run compiled over the body's frame, made at the first
    // step of any generator of this expression.
    if (f.code->compiled == nullptr) f.code->compiled = CompileGenExp(g_);
    const CompiledBody& parts = *f.code->compiled;
    if (!opened_) {
      opened_ = true;
      cursors_.reserve(clauses.size);
      cursors_.push_back(TRY(Stepper::Open(f.slots[0])));  // the parameter ".0"
    }
    while (!cursors_.empty()) {
      TRY(BoundTick());  // a round that yields nothing runs no statement
      size_t i = cursors_.size() - 1;
      IterStep s = TRY(cursors_[i].Next());
      if (!s.more) {
        cursors_.pop_back();
        continue;
      }
      const ast::CompClause& c = clauses[i];
      TRY(in.assign(c.Target, std::move(s.value), f));
      bool pass = true;
      for (uint32_t j = 0; j < c.Conds.size; j++) {
        Truth t = RunCond(parts.genConds[i][j], in, f);
        if (t == Truth::Error) [[unlikely]]
          return TakeParked(in);
        if (t == Truth::False) {
          pass = false;
          break;
        }
      }
      if (!pass) continue;
      if (i + 1 < clauses.size) {
        Value it = TRY(RunExpr(parts.genIters[i + 1], in, f));
        cursors_.push_back(TRY(Stepper::Open(std::move(it))));
        continue;
      }
      return Resumed{TRY(RunExpr(parts.genElt, in, f)), true};
    }
    return Resumed{};
  }

  void traversePosition(Visitor& v) const override {
    for (const Stepper& c : cursors_) c.Traverse(v);
  }

  void dropPosition() override {
    std::vector<Stepper> gone = std::move(cursors_);
    cursors_.clear();
  }

  const ast::GenExp* g_;  // kept alive by the function's code record
  std::vector<Stepper> cursors_;  // one per clause entered
  bool opened_ = false;           // the outermost iterable's iterator taken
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
