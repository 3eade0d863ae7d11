// The float form of arithmetic expressions (float_expr.h).
#include "eval/float_expr.h"

#include <cmath>
#include <memory>

#include "eval/fieldsite.h"
#include "eval/interp.h"
#include "eval/namesite.h"
#include "modules/math/mod_math.h"
#include "object/functions/builtinmethod.h"
#include "object/namespaces/module.h"
#include "scope/scope.h"

namespace eval {

using object::Value;
using token::Type;

namespace {

// A binary operator's right operand is the stack's top (S), or a leaf read
// by the step itself (L local, K literal, F field), which saves the leaf a
// step of its own.
enum Op : uint8_t {
  End, Local, Literal, Field, Neg, Sqrt,
  AddS, SubS, MulS, DivS,
  AddL, SubL, MulL, DivL,
  AddK, SubK, MulK, DivK,
  AddF, SubF, MulF, DivF,
};
// Add, Sub, Mul, Div in the order above, as offsets from each group's first.
constexpr uint8_t kAdd = 0, kSub = 1, kMul = 2, kDiv = 3;

}  // namespace

struct FloatStep {
  uint8_t op;
  int32_t slot;                 // Local, Field: the local's slot
  double literal;               // Literal
  const ast::Attribute* attr;   // Field, Sqrt: the site whose cache is read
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
    case Type::Plus: op = kAdd; return true;
    case Type::Minus: op = kSub; return true;
    case Type::Star: op = kMul; return true;
    case Type::Slash: op = kDiv; return true;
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
  // The step that pushes leaf e (op Local, Literal or Field), if e is one.
  bool leaf(const ast::Expr* e, FloatStep& out) {
    if (const ast::Name* nm = localName(e)) {
      if (nm->Line > 0) line = nm->Line;
      out = {Local, nm->Res, 0, nullptr};
      return true;
    }
    if (auto* lit = ast::Dyn<const ast::FloatLit>(e)) {
      out = {Literal, 0, lit->Value, nullptr};
      return true;
    }
    if (auto* at = ast::Dyn<const ast::Attribute>(e)) {
      const ast::Name* nm = localName(at->Value);
      if (nm == nullptr) return false;
      if (nm->Line > 0) line = nm->Line;
      out = {Field, nm->Res, 0, at};
      return true;
    }
    return false;
  }
  // `math.sqrt(arg)` of a module-level name: the call's checks are made
  // when it runs (sqrtOf).
  bool sqrtCall(const ast::Expr* e) {
    auto* c = ast::Dyn<const ast::Call>(e);
    if (c == nullptr || c->Args.size != 1 || c->Keywords.size != 0) return false;
    auto* at = ast::Dyn<const ast::Attribute>(c->Func);
    if (at == nullptr || at->Name != "sqrt") return false;
    auto* m = ast::Dyn<const ast::Name>(at->Value);
    if (m == nullptr || m->Temp != 0 || (m->Res != scope::kFree && m->Res != scope::kGlobal)) return false;
    if (!build(c->Args[0])) return false;
    if (m->Line > 0) line = m->Line;
    return push({Sqrt, 0, 0, at}, 0);
  }
  // The steps of `(stack top) op e`.
  bool combine(uint8_t op, const ast::Expr* e) {
    FloatStep s;
    if (leaf(e, s)) {
      s.op = uint8_t((s.op == Local ? AddL : s.op == Literal ? AddK : AddF) + op);
      return push(s, 0);
    }
    return build(e) && push({uint8_t(AddS + op), 0, 0, nullptr}, -1);
  }
  bool build(const ast::Expr* e) {
    FloatStep s;
    if (leaf(e, s)) return push(s, 1);
    if (auto* u = ast::Dyn<const ast::UnaryOp>(e))
      return u->Op == Type::Minus && build(u->X) && push({Neg, 0, 0, nullptr}, 0);
    if (auto* b = ast::Dyn<const ast::BinOp>(e)) {
      uint8_t op;
      return binaryOp(b->Op, op) && build(b->L) && combine(op, b->R);
    }
    return sqrtCall(e);
  }
  FloatExpr* finish(ast::Arena& a) {
    steps[n++] = FloatStep{End, 0, 0, nullptr};
    auto* x = a.New<FloatExpr>();
    x->steps = a.CopyArray(steps, n);
    x->line = line;
    return x;
  }
};

// A leaf's double, or false when it is not a float.
[[gnu::always_inline]] inline bool readLocal(const FloatStep* p, const Value* slots, double& v) {
  const Value& x = slots[p->slot];
  if (!x.IsFloat()) return false;
  v = x.AsFloat();
  return true;
}
[[gnu::always_inline]] inline bool readField(const FloatStep* p, const Value* slots, double& v) {
  const Value* x = CachedFieldRead(p->attr, slots[p->slot]);
  if (x == nullptr || !x->IsFloat()) return false;
  v = x->AsFloat();
  return true;
}

// The square root of x by `math.sqrt`, when the site's name still reads
// the math module's own sqrt through the name's and the attribute's
// caches (a rebound `math` or `math.sqrt` is the ordinary call's) and x is
// in its domain (the ordinary call raises the domain error).
[[gnu::noinline]] bool sqrtOf(const FloatStep* p, Interp& in, Frame& f, double& x) {
  static const object::NativeMethod kSqrt = builtins::math::SqrtMember();
  auto* n = static_cast<const ast::Name*>(p->attr->Value);
  CachedName hit = CachedFreeName(n, n->Res == scope::kFree ? f.closure : in.globalsOf(f));
  if (hit.place == nullptr) return false;
  auto* m = hit.place->dyn<object::Module>();
  if (m == nullptr) return false;
  const ast::ModuleAttrCache& mc = p->attr->Module;
  if (mc.ns != m->globals.get() || mc.stamp != m->Ns().stamp()) return false;
  auto* fn = static_cast<const Value*>(mc.slot)->dyn<object::BuiltinMethod>();
  if (fn == nullptr || fn->fn != kSqrt || !fn->Plain() || x < 0) return false;
  x = std::sqrt(x);
  return true;
}

bool run(const FloatStep* p, Interp& in, Frame& f, double& out) {
  const Value* slots = f.slots;
  double st[kMaxStack];
  int sp = 0;
  double v;
  // CPython raises ZeroDivisionError for a zero divisor: the ordinary path
  // says so.
#define KORVO_FLOAT_OPS(S, READ)                         \
  case Add##S: READ; st[sp - 1] += v; break;             \
  case Sub##S: READ; st[sp - 1] -= v; break;             \
  case Mul##S: READ; st[sp - 1] *= v; break;             \
  case Div##S:                                           \
    READ;                                                \
    if (v == 0) return false;                            \
    st[sp - 1] /= v;                                     \
    break;
  for (;; ++p) {
    switch (p->op) {
      case End: out = st[0]; return true;
      case Local:
        if (!readLocal(p, slots, st[sp])) return false;
        sp++;
        break;
      case Literal: st[sp++] = p->literal; break;
      case Field:
        if (!readField(p, slots, st[sp])) return false;
        sp++;
        break;
      case Neg: st[sp - 1] = -st[sp - 1]; break;
      case Sqrt:
        if (!sqrtOf(p, in, f, st[sp - 1])) return false;
        break;
      KORVO_FLOAT_OPS(S, v = st[--sp])
      KORVO_FLOAT_OPS(L, if (!readLocal(p, slots, v)) return false)
      KORVO_FLOAT_OPS(K, v = p->literal)
      KORVO_FLOAT_OPS(F, if (!readField(p, slots, v)) return false)
      default: return false;
    }
  }
#undef KORVO_FLOAT_OPS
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
  if (!run(x->steps, in, f, out)) return miss(x);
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
  const ast::FieldCache* fc = WritableField(x->store, inst);
  if (fc == nullptr || !fc->read) return miss(x);
  const Value* place = inst->FieldAt(fc->slot);
  if (place == nullptr || !place->IsFloat()) return miss(x);
  double cur = place->AsFloat(), v;
  if (!run(x->steps, in, f, v)) return miss(x);
  switch (x->storeOp) {
    case kAdd: cur += v; break;
    case kSub: cur -= v; break;
    case kMul: cur *= v; break;
    default:
      if (v == 0) return miss(x);
      cur /= v;
      break;
  }
  x->misses = 0;
  if (x->line > 0) in.curLine = x->line;
  // The place still holds the float read above (the steps store nothing),
  // which owns nothing: the new float is written over it.
  std::construct_at(const_cast<Value*>(place), Value::Float(cur));
  return true;
}

}  // namespace eval
