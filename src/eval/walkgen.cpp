// Generator functions walked without a fiber (stepgen.h).
//
// A body qualifies when every statement that holds a yield is either a
// yield standing as a whole statement (`yield v`, `x = yield v`, the value
// and target free of yields) or an if/while/for statement or plain block
// whose own expressions hold none and whose blocks qualify in turn. No
// try, with, match or yield from may hold a yield then, and no expression
// is ever left half-evaluated at a pause, so a paused body's whole state
// is its slots, its frame and the position of each block it is inside of:
// a statement index per block, plus the cursor of each for loop. The plan
// of the walk (which statements hold a yield, where their blocks are) is
// made once per definition; statements without a yield run through the
// ordinary evaluator, so everything but the walk itself is shared with
// every other body.
//
// The walk repeats what the statement runner does for the statements it
// takes over: the prologue of each (step limit, line), the condition of a
// while loop tested again after each round without a prologue, a for loop's
// target bound before each round, break and continue from a plain
// statement ending or restarting the innermost loop, a loop's else block
// after a round that found the end.
#include <cstdint>

#include "eval/stepgen.h"
#include "object/iter.h"
#include "object/truth.h"

namespace eval {

using namespace object;

struct WalkPlan {
  enum class Op : uint8_t { Plain, Yield, Block, If, While, For };
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Step {
    const ast::Stmt* stmt = nullptr;
    Op op = Op::Plain;
    uint32_t body = kNone, orelse = kNone;  // blocks; If: the two branches
    const ast::Expr* value = nullptr;       // Yield: what it yields (null: None)
    const ast::Expr* target = nullptr;      // Yield: where the sent value goes
  };
  std::vector<std::vector<Step>> blocks;  // the function's body first
};

namespace {

using Op = WalkPlan::Op;
using Step = WalkPlan::Step;

struct Planner {
  WalkPlan plan;
  bool ok = true;

  uint32_t block(const ast::Stmts& body) {
    if (body.size == 0) return WalkPlan::kNone;
    uint32_t at = uint32_t(plan.blocks.size());
    plan.blocks.emplace_back();
    std::vector<Step> steps;
    for (const ast::Stmt* s : body) steps.push_back(step(s));
    plan.blocks[at] = std::move(steps);
    return at;
  }

  Step step(const ast::Stmt* s) {
    Step st{s};
    if (!ast::HasYield(s)) return st;
    switch (s->kind) {
      case ast::StmtKind::ExprStmt:
        if (auto* y = ast::Dyn<const ast::Yield>(static_cast<const ast::ExprStmt*>(s)->X); y && !ast::HasYield(y->Value)) {
          st.op = Op::Yield;
          st.value = y->Value;
          return st;
        }
        break;
      case ast::StmtKind::Assign: {
        auto* a = static_cast<const ast::Assign*>(s);
        if (auto* y = ast::Dyn<const ast::Yield>(a->Value); y && !ast::HasYield(y->Value) && !ast::HasYield(a->Target)) {
          st.op = Op::Yield;
          st.value = y->Value;
          st.target = a->Target;
          return st;
        }
        break;
      }
      case ast::StmtKind::If: {
        auto* i = static_cast<const ast::If*>(s);
        if (ast::HasYield(i->Cond)) break;
        st.op = Op::If;
        st.body = block(i->Body);
        st.orelse = block(i->Else);
        return st;
      }
      case ast::StmtKind::While: {
        auto* w = static_cast<const ast::While*>(s);
        if (ast::HasYield(w->Cond)) break;
        st.op = Op::While;
        st.body = block(w->Body);
        st.orelse = block(w->Else);
        return st;
      }
      case ast::StmtKind::For: {
        auto* fo = static_cast<const ast::For*>(s);
        if (ast::HasYield(fo->Iter) || ast::HasYield(fo->Target)) break;
        st.op = Op::For;
        st.body = block(fo->Body);
        st.orelse = block(fo->Else);
        return st;
      }
      case ast::StmtKind::Block: {
        // A lowering's temporaries would have to be erased on every way out.
        auto* b = static_cast<const ast::Block*>(s);
        if (b->Temps.size != 0) break;
        st.op = Op::Block;
        st.body = block(b->Body);
        return st;
      }
      default: break;
    }
    ok = false;
    return st;
  }
};

class WalkGenerator final : public StepGenerator {
 public:
  WalkGenerator(Interp& creator, SuspendedCall call, const WalkPlan* plan)
      : StepGenerator(creator, std::move(call)), plan_(plan) {}

 private:
  // One block the body is inside of. A loop's body level (loop set) also
  // stands for the loop itself: at its end the loop goes round again.
  struct Level {
    uint32_t block = 0;
    uint32_t pos = 0;             // the statement to run next, or the paused yield
    const Step* loop = nullptr;   // the while or for statement whose body this is
    Stepper cursor;               // a for loop's iterator
  };

  Result<Resumed> step(Interp& in, Frame& f, const Value& send, const Value& exc) override {
    if (levels_.empty()) {
      levels_.push_back(Level{});
    } else {
      // At the paused yield.
      if (!exc.IsNone()) return Error::Raised(exc);
      Level& top = levels_.back();
      const Step& y = plan_->blocks[top.block][top.pos];
      if (y.target) TRY(in.assign(y.target, send, f));
      else f.value = send;
      top.pos++;
    }
    return walk(in, f);
  }

  Result<Resumed> walk(Interp& in, Frame& f) {
    for (;;) {
      Level& L = levels_.back();
      const std::vector<Step>& steps = plan_->blocks[L.block];
      if (L.pos < steps.size()) {
        const Step& s = steps[L.pos];
        switch (s.op) {
          case Op::Plain: {
            Ctl c = TRY(in.exec(s.stmt, f));
            if (c == Ctl::Normal) {
              L.pos++;
            } else if (c == Ctl::Return) {
              retVal_ = std::move(f.ret);
              return Resumed{};
            } else if (!toInnermostLoop()) {
              return Resumed{};  // break or continue outside a loop ends the body, as in a call
            } else if (c == Ctl::Break) {
              leave();
            } else {
              Level& loop = levels_.back();
              loop.pos = uint32_t(plan_->blocks[loop.block].size());
            }
            continue;
          }
          case Op::Yield: {
            TRY(in.beginStatement(s.stmt));
            Value v = s.value ? TRY(in.eval(s.value, f)) : Value();
            return Resumed{std::move(v), true};
          }
          case Op::Block:
            TRY(in.beginStatement(s.stmt));
            enter(s.body, nullptr, 0);
            continue;
          case Op::If: {
            TRY(in.beginStatement(s.stmt));
            uint32_t branch = TRY(truth(in, static_cast<const ast::If*>(s.stmt)->Cond, f)) ? s.body : s.orelse;
            if (branch == WalkPlan::kNone) L.pos++;
            else enter(branch, nullptr, 0);
            continue;
          }
          case Op::While:
            // Entered at its end: the first round's test is the loop's own.
            TRY(in.beginStatement(s.stmt));
            enter(s.body, &s, uint32_t(plan_->blocks[s.body].size()));
            continue;
          case Op::For: {
            TRY(in.beginStatement(s.stmt));
            Stepper cursor = TRY(Stepper::Open(TRY(in.eval(static_cast<const ast::For*>(s.stmt)->Iter, f))));
            enter(s.body, &s, uint32_t(plan_->blocks[s.body].size()));
            levels_.back().cursor = std::move(cursor);
            continue;
          }
        }
      }
      if (L.loop == nullptr) {
        if (levels_.size() == 1) return Resumed{};  // ran off the body's end
        leave();
        continue;
      }
      const Step& loop = *L.loop;
      bool again;
      if (loop.op == Op::While) {
        again = TRY(truth(in, static_cast<const ast::While*>(loop.stmt)->Cond, f));
      } else {
        IterStep next = TRY(L.cursor.Next());
        again = next.more;
        if (again) TRY(in.assign(static_cast<const ast::For*>(loop.stmt)->Target, std::move(next.value), f));
      }
      Level& top = levels_.back();
      if (again) {
        top.pos = 0;
      } else if (loop.orelse == WalkPlan::kNone) {
        leave();
      } else {
        // The else block takes the loop's place; a break inside it ends
        // an enclosing loop.
        top = Level{loop.orelse, 0, nullptr, Stepper()};
      }
    }
  }

  static Result<bool> truth(Interp& in, const ast::Expr* cond, Frame& f) {
    Value c = TRY(in.eval(cond, f));
    if (c.IsBool()) return c.AsBool();
    return TruthyErr(c);
  }

  void enter(uint32_t block, const Step* loop, uint32_t pos) { levels_.push_back(Level{block, pos, loop, Stepper()}); }

  // Leaves the innermost block: its statement in the enclosing one is done.
  void leave() {
    levels_.pop_back();
    levels_.back().pos++;
  }

  // Drops the blocks inside the innermost loop's body; false when no loop
  // encloses the statement.
  bool toInnermostLoop() {
    while (levels_.size() > 1 && levels_.back().loop == nullptr) levels_.pop_back();
    return levels_.back().loop != nullptr;
  }

  void traversePosition(Visitor& v) const override {
    for (const Level& l : levels_) l.cursor.Traverse(v);
  }

  void dropPosition() override {
    std::vector<Level> gone = std::move(levels_);
    levels_.clear();
  }

  const WalkPlan* plan_;  // the code record's; the call's function keeps it
  std::vector<Level> levels_;  // empty until the body starts
};

}  // namespace

std::shared_ptr<const WalkPlan> PlanWalk(const ast::FuncDef& def) {
  Planner p;
  p.block(def.Body);
  if (!p.ok || p.plan.blocks.empty()) return nullptr;
  return std::make_shared<const WalkPlan>(std::move(p.plan));
}

Value NewWalkGenerator(Interp& creator, SuspendedCall call) {
  const WalkPlan* plan = call.code()->walk.get();
  return Value(New<WalkGenerator>(creator, std::move(call), plan));
}

}  // namespace eval
