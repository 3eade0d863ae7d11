// The float form of arithmetic expressions (float_expr.h).
#include "eval/float_expr.h"

#include "eval/fieldsite.h"
#include "eval/interp.h"

namespace eval {

using object::Value;
using token::Type;

namespace {

enum Op : uint8_t { End, Local, Literal, Field, Neg, Add, Sub, Mul, Div };

}  // namespace

struct FloatStep {
  uint8_t op;
  int32_t slot;                 // Local, Field: the local's slot
  double literal;               // Literal
  const ast::Attribute* attr;   // Field: the site whose cache is read
};

namespace {

// Operands waiting on the stack at most; longer expressions keep the
// ordinary handlers (the stack lives in the running C++ frame).
constexpr int kMaxStack = 8;
constexpr uint32_t kMaxSteps = 64;
// Misses in a row after which a site stops trying.
constexpr uint32_t kMaxMisses = 64;

// A plain local read: not a lowering's temporary, which a read may clear.
const ast::Name* localName(const ast::Expr* e) {
  auto* n = ast::Dyn<const ast::Name>(e);
  return n != nullptr && n->Temp == 0 && n->Res >= 0 ? n : nullptr;
}

bool binaryOp(Type t, uint8_t& op) {
  switch (t) {
    case Type::Plus: op = Add; return true;
    case Type::Minus: op = Sub; return true;
    case Type::Star: op = Mul; return true;
    case Type::Slash: op = Div; return true;
    default: return false;
  }
}

struct Builder {
  FloatStep steps[kMaxSteps];
  uint32_t n = 0;
  int depth = 0, maxDepth = 0;  // stack heights
  int32_t line = 0;             // the leaf names' lines, left to right

  bool push(FloatStep s, int delta) {
    if (n + 1 >= kMaxSteps) return false;
    steps[n++] = s;
    depth += delta;
    if (depth > maxDepth) maxDepth = depth;
    return maxDepth <= kMaxStack;
  }
  bool build(const ast::Expr* e) {
    if (const ast::Name* nm = localName(e)) {
      if (nm->Line > 0) line = nm->Line;
      return push({Local, nm->Res, 0, nullptr}, 1);
    }
    if (auto* lit = ast::Dyn<const ast::FloatLit>(e)) return push({Literal, 0, lit->Value, nullptr}, 1);
    if (auto* at = ast::Dyn<const ast::Attribute>(e)) {
      const ast::Name* nm = localName(at->Value);
      if (nm == nullptr) return false;
      if (nm->Line > 0) line = nm->Line;
      return push({Field, nm->Res, 0, at}, 1);
    }
    if (auto* u = ast::Dyn<const ast::UnaryOp>(e))
      return u->Op == Type::Minus && build(u->X) && push({Neg, 0, 0, nullptr}, 0);
    if (auto* b = ast::Dyn<const ast::BinOp>(e)) {
      uint8_t op;
      return binaryOp(b->Op, op) && build(b->L) && build(b->R) && push({op, 0, 0, nullptr}, -1);
    }
    return false;
  }
  FloatExpr* finish(ast::Arena& a) {
    steps[n++] = FloatStep{End, 0, 0, nullptr};
    auto* x = a.New<FloatExpr>();
    x->steps = a.CopyArray(steps, n);
    x->line = line;
    return x;
  }
};

bool run(const FloatStep* p, const Value* slots, double& out) {
  double st[kMaxStack];
  int sp = 0;
  for (;; ++p) {
    switch (p->op) {
      case End: out = st[0]; return true;
      case Local: {
        const Value& v = slots[p->slot];
        if (!v.IsFloat()) return false;
        st[sp++] = v.AsFloat();
        break;
      }
      case Literal: st[sp++] = p->literal; break;
      case Field: {
        const Value* v = CachedFieldRead(p->attr, slots[p->slot]);
        if (v == nullptr || !v->IsFloat()) return false;
        st[sp++] = v->AsFloat();
        break;
      }
      case Neg: st[sp - 1] = -st[sp - 1]; break;
      case Add: sp--; st[sp - 1] += st[sp]; break;
      case Sub: sp--; st[sp - 1] -= st[sp]; break;
      case Mul: sp--; st[sp - 1] *= st[sp]; break;
      case Div:
        // CPython raises ZeroDivisionError: the ordinary path says so.
        if (st[sp - 1] == 0) return false;
        sp--;
        st[sp - 1] /= st[sp];
        break;
      default: return false;
    }
  }
}

bool miss(const FloatExpr* x) {
  x->misses++;
  return false;
}

}  // namespace

const FloatExpr* CompileFloatExpr(ast::Arena& a, const ast::BinOp* b) {
  Builder bd;
  return bd.build(b) ? bd.finish(a) : nullptr;
}

const FloatExpr* CompileFloatAug(ast::Arena& a, const ast::Attribute* target, token::Type op,
                                 const ast::Expr* value) {
  uint8_t fop;
  const ast::Name* obj = localName(target->Value);
  if (obj == nullptr || !binaryOp(op, fop)) return nullptr;
  Builder bd;
  if (obj->Line > 0) bd.line = obj->Line;
  if (!bd.build(value)) return nullptr;
  FloatExpr* x = bd.finish(a);
  x->store = target;
  x->storeSlot = obj->Res;
  x->storeOp = fop;
  return x;
}

bool RunFloatExpr(const FloatExpr* x, Interp& in, Frame& f, double& out) {
  if (x->misses >= kMaxMisses) return false;
  if (!run(x->steps, f.slots, out)) return miss(x);
  x->misses = 0;
  if (x->line > 0) in.curLine = x->line;
  return true;
}

bool RunFloatAug(const FloatExpr* x, Interp& in, Frame& f) {
  if (x->misses >= kMaxMisses) return false;
  // The field is read and stored through the site's cache, in place: the
  // value's leaves are plain reads, which cannot move the instance's slots.
  auto* inst = f.slots[x->storeSlot].dyn<object::Instance>();
  if (inst == nullptr) return miss(x);
  const ast::FieldCache* fc = x->store->Field.Find(inst->cls());
  if (fc == nullptr || !fc->read || !fc->write || fc->epoch != object::AttrMap::Epoch()) return miss(x);
  const Value* place = inst->FieldAt(fc->slot);
  if (place == nullptr || !place->IsFloat()) return miss(x);
  double cur = place->AsFloat(), v;
  if (!run(x->steps, f.slots, v)) return miss(x);
  switch (x->storeOp) {
    case Add: cur += v; break;
    case Sub: cur -= v; break;
    case Mul: cur *= v; break;
    default:
      if (v == 0) return miss(x);
      cur /= v;
      break;
  }
  x->misses = 0;
  if (x->line > 0) in.curLine = x->line;
  *const_cast<Value*>(place) = Value::Float(cur);
  return true;
}

}  // namespace eval
