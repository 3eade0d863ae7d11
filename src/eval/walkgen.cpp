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
// made once per definition, with the statements without a yield and the
// walk's own expressions compiled as function bodies are (compiled.h), so
// everything but the walk itself is shared with every other body.
//
// The walk repeats what the statement runner does for the statements it
// takes over: the prologue of each (step limit, line), the condition of a
// while loop tested again after each round without a prologue, a for loop's
// target bound before each round, break and continue from a plain
// statement ending or restarting the innermost loop, a loop's else block
// after a round that found the end.
#include <cstdint>

#include "eval/compile_cond.h"
#include "eval/compiled.h"
#include "eval/stepgen.h"
#include "object/iteration/iter.h"

namespace eval {

using namespace object;

struct WalkPlan {
  enum class Op : uint8_t { Plain, Yield, Block, If, While, For };
  // A block's steps: [begin, end) of steps (begin == end: no block).
  struct Block {
    uint32_t begin = 0, end = 0;
  };
  struct Step {
    const ast::Stmt* stmt = nullptr;
    Op op = Op::Plain;
    Block body, orelse;                 // If: the two branches
    const CStmt* plain = nullptr;       // Plain: the compiled statement
    const CExpr* expr = nullptr;        // Yield: what it yields (null: None); For: the iterable
    const CCond* test = nullptr;        // If, While: the condition
    const ast::Expr* target = nullptr;  // Yield: where the sent value goes; For: the loop's
    int32_t slot = -1;                  // the target when it is a plain local
  };
  // Every block's steps, each block's together; the function's body is
  // the last block.
  std::vector<Step> steps;
  Block body;
  ast::Arena arena;  // the compiled statements and expressions
};

namespace {

// Whether a node of the body holds a yield: IsGenerator marked it before
// the plan is made.
template <class Node>
bool holdsYield(const Node* n) { return n != nullptr && n->pauses; }

using Op = WalkPlan::Op;
using Step = WalkPlan::Step;
using Block = WalkPlan::Block;

// The slot of a target that is a plain local name, else -1.
int32_t localSlot(const ast::Expr* target) {
  auto* n = ast::Dyn<const ast::Name>(target);
  return n != nullptr && n->Temp == 0 && n->Res >= 0 ? n->Res : -1;
}

struct Planner {
  WalkPlan& plan;
  bool ok = true;

  const CExpr* expr(const ast::Expr* e) { return e ? CompileExpr(plan.arena, e) : nullptr; }

  // Plans the statements' own blocks first, then appends this block's
  // steps after them.
  Block block(const ast::Stmts& body) {
    std::vector<Step> steps;
    steps.reserve(body.size);
    for (uint32_t i = 0; i < body.size; i++) {
      steps.push_back(step(body[i]));
      if (steps.back().op == Op::Plain) steps.back().plain = CompileBlock(plan.arena, ast::Stmts{&body[i], 1}).items[0];
    }
    Block b{uint32_t(plan.steps.size()), uint32_t(plan.steps.size() + steps.size())};
    plan.steps.insert(plan.steps.end(), steps.begin(), steps.end());
    return b;
  }

  Step step(const ast::Stmt* s) {
    Step st;
    st.stmt = s;
    if (!holdsYield(s)) return st;
    switch (s->kind) {
      case ast::StmtKind::ExprStmt:
        if (auto* y = ast::Dyn<const ast::Yield>(static_cast<const ast::ExprStmt*>(s)->X); y && !holdsYield(y->Value)) {
          st.op = Op::Yield;
          st.expr = expr(y->Value);
          return st;
        }
        break;
      case ast::StmtKind::Assign: {
        auto* a = static_cast<const ast::Assign*>(s);
        if (auto* y = ast::Dyn<const ast::Yield>(a->Value); y && !holdsYield(y->Value) && !holdsYield(a->Target)) {
          st.op = Op::Yield;
          st.expr = expr(y->Value);
          st.target = a->Target;
          st.slot = localSlot(a->Target);
          return st;
        }
        break;
      }
      case ast::StmtKind::If: {
        auto* i = static_cast<const ast::If*>(s);
        if (holdsYield(i->Cond)) break;
        st.op = Op::If;
        st.test = CompileCond(plan.arena, i->Cond);
        st.body = block(i->Body);
        st.orelse = block(i->Else);
        return st;
      }
      case ast::StmtKind::While: {
        auto* w = static_cast<const ast::While*>(s);
        if (holdsYield(w->Cond)) break;
        st.op = Op::While;
        st.test = CompileCond(plan.arena, w->Cond);
        st.body = block(w->Body);
        st.orelse = block(w->Else);
        return st;
      }
      case ast::StmtKind::For: {
        auto* fo = static_cast<const ast::For*>(s);
        if (holdsYield(fo->Iter) || holdsYield(fo->Target)) break;
        st.op = Op::For;
        st.expr = expr(fo->Iter);
        st.target = fo->Target;
        st.slot = localSlot(fo->Target);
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
    Level(const Step* steps, const Block& b, const Step* loop) : at(steps + b.begin), end(steps + b.end), loop(loop) {}
    const Step* at;    // the statement to run next, or the paused yield
    const Step* end;
    const Step* loop;  // the while or for statement whose body this is
    Stepper cursor;    // a for loop's iterator
  };

  Result<Resumed> step(Interp& in, Frame& f, const Value& send, const Value& exc) override {
    if (levels_.empty()) {
      start();
    } else {
      // At the paused yield.
      if (!exc.IsNone()) return Error::Raised(exc);
      Level& top = levels_.back();
      TRY(bind(in, f, *top.at, send));
      top.at++;
    }
    return walk(in, f);
  }

  Result<Resumed> walk(Interp& in, Frame& f) {
    for (;;) {
      Level& L = levels_.back();
      if (L.at != L.end) {
        const Step& s = *L.at;
        switch (s.op) {
          case Op::Plain: {
            Flow c = s.plain->run(s.plain, in, f);
            if (c == Flow::Normal) {
              L.at++;
            } else if (c == Flow::Error) {
              return TakeParked(in);
            } else if (c == Flow::Return) {
              retVal_ = std::move(f.ret);
              return Resumed{};
            } else if (!toInnermostLoop()) {
              return Resumed{};  // break or continue outside a loop ends the body, as in a call
            } else if (c == Flow::Break) {
              leave();
            } else {
              levels_.back().at = levels_.back().end;  // continue: the next round
            }
            continue;
          }
          case Op::Yield: {
            TRY(in.beginStatement(s.stmt));
            if (s.expr == nullptr) return Resumed{Value(), true};
            return Resumed{TRY(RunExpr(s.expr, in, f)), true};
          }
          case Op::Block:
            TRY(in.beginStatement(s.stmt));
            enter(s.body, nullptr);
            continue;
          case Op::If: {
            TRY(in.beginStatement(s.stmt));
            const Block& branch = TRY(truth(in, s.test, f)) ? s.body : s.orelse;
            if (branch.begin == branch.end) L.at++;
            else enter(branch, nullptr);
            continue;
          }
          case Op::While:
            // Entered at its end: the first round's test is the loop's own.
            TRY(in.beginStatement(s.stmt));
            enter(s.body, &s).at = plan_->steps.data() + s.body.end;
            continue;
          case Op::For: {
            TRY(in.beginStatement(s.stmt));
            Stepper cursor = TRY(Stepper::Open(TRY(RunExpr(s.expr, in, f))));
            Level& body = enter(s.body, &s);
            body.at = body.end;
            body.cursor = std::move(cursor);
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
      in.markStatement(loop.stmt);
      bool again;
      if (loop.op == Op::While) {
        again = TRY(truth(in, loop.test, f));
      } else {
        IterStep next = TRY(L.cursor.Next());
        again = next.more;
        if (again) TRY(bind(in, f, loop, std::move(next.value)));
      }
      Level& top = levels_.back();
      if (again) {
        top.at = plan_->steps.data() + loop.body.begin;
      } else if (loop.orelse.begin == loop.orelse.end) {
        leave();
      } else {
        // The else block takes the loop's place; a break inside it ends
        // an enclosing loop.
        top = Level(plan_->steps.data(), loop.orelse, nullptr);
      }
    }
  }

  static Result<bool> truth(Interp& in, const CCond* test, Frame& f) {
    Truth t = RunCond(test, in, f);
    if (t == Truth::Error) [[unlikely]]
      return TakeParked(in);
    return t == Truth::True;
  }

  // A sent value or a for loop's item into the step's target; an
  // expression statement's yield reports the sent value as its own.
  static Status bind(Interp& in, Frame& f, const Step& s, Value v) {
    if (s.slot >= 0) {
      f.slots[s.slot] = std::move(v);
      return Ok();
    }
    if (s.target != nullptr) return in.assign(s.target, std::move(v), f);
    f.value = std::move(v);
    return Ok();
  }

  // The first step, out of line so the resumption path stays as tight.
  // Bodies rarely nest deeper than four blocks: one allocation for the
  // levels instead of one for each growth step.
  [[gnu::noinline]] void start() {
    levels_.reserve(4);
    enter(plan_->body, nullptr);
  }

  Level& enter(const Block& b, const Step* loop) {
    return levels_.emplace_back(plan_->steps.data(), b, loop);
  }

  // Leaves the innermost block: its statement in the enclosing one is done.
  void leave() {
    levels_.pop_back();
    levels_.back().at++;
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
  auto plan = std::make_shared<WalkPlan>();
  Planner p{*plan};
  plan->body = p.block(def.Body);
  if (!p.ok) return nullptr;
  return plan;
}

Value NewWalkGenerator(Interp& creator, SuspendedCall call) {
  const WalkPlan* plan = call.code()->Walk();
  return Value(New<WalkGenerator>(creator, std::move(call), plan));
}

}  // namespace eval
