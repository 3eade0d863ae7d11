// List, set and dict comprehensions in the tree walker: the parts are the
// syntax tree's nodes (comprehension.h holds the rules).
#include "eval/comprehension.h"

namespace eval {

using namespace object;
using namespace ast;

namespace {

struct WalkedParts {
  Interp& in;
  Frame& f;
  const Expr* e;
  Result<Value> iter(size_t i) const { return in.eval(CompClauses(e)[i].Iter, f); }
  Result<bool> test(size_t i, size_t j) const { return in.evalTruth(CompClauses(e)[i].Conds[j], f); }
  Result<Value> elt() const {
    return in.eval(e->kind == ExprKind::ListComp ? static_cast<const ListComp*>(e)->Elt
                                                 : static_cast<const SetComp*>(e)->Elt,
                   f);
  }
  Result<Value> key() const { return in.eval(static_cast<const DictComp*>(e)->Key, f); }
  Result<Value> val() const { return in.eval(static_cast<const DictComp*>(e)->Val, f); }
};

}  // namespace

Result<Value> Interp::evalComprehension(const Expr* e, Frame& f) {
  return RunComprehension(*this, f, e, WalkedParts{*this, f, e});
}

}  // namespace eval
