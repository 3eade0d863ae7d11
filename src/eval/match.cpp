// The match statement's case loop.
//
// The cases are lowered once, on the statement's first execution, and kept
// with the syntax tree; on every execution each case's collected values
// are evaluated in order in the statement's scope, then the matcher runs
// over them. Captures go
// straight into the running namespace, as def and except-as bindings do,
// and stay bound when a later part of the case fails.
#include "builtins/builtins.h"
#include "eval/generator.h"
#include "eval/interp.h"
#include "matchpat/lower.h"
#include "matchpat/match.h"
#include "object/operators/truth.h"
#include "object/classes/attr.h"

namespace eval {

using namespace object;

namespace {

class CaseHost final : public matchpat::MatchHost {
 public:
  CaseHost(Interp& in, Frame& f) : in_(in), f_(f) {}

  void Bind(std::string_view name, const Value& v) override { in_.bindLocal(name, v, f_); }

  Result<Value> GetAttr(const Value& obj, const Ref<Str>& name) override {
    return object::GetAttr(obj, name.get());
  }

  bool MatchInstance(const Value& type_object, const Value& v) override {
    auto isinstance = builtins::Find("isinstance");
    if (isinstance == nullptr) return false;
    Value args[2] = {v, type_object};
    auto r = isinstance(in_.out, Args(args, 2), {});
    return r.ok() && r.value().IsBool() && r.value().AsBool();
  }

  Result<Value> Eval(const ast::Expr* e) override { return in_.eval(e, f_); }

 private:
  Interp& in_;
  Frame& f_;
};

}  // namespace

namespace {

using LoweredCases = std::vector<matchpat::Lowered>;

const LoweredCases& loweredCases(const ast::Match* m) {
  if (m->Lowered == nullptr) {
    auto cases = std::make_shared<LoweredCases>();
    cases->reserve(m->Cases.size);
    for (const ast::MatchCase& c : m->Cases) cases->push_back(matchpat::Lower(c.Pattern));
    m->Lowered = cases.get();
    m->arena->Keep(std::move(cases));
  }
  return *static_cast<const LoweredCases*>(m->Lowered);
}

}  // namespace

Result<Ctl> Interp::execMatch(const ast::Match* m, Frame& f) {
  Value subject = TRY(eval(m->Subject, f));
  // Visible to the collector while a yield in a guard pauses the body.
  FiberGenerator::StackRoot keep(m->pauses ? f.gen : nullptr, &subject);
  CaseHost host(*this, f);
  const LoweredCases& lowered = loweredCases(m);
  for (size_t i = 0; i < m->Cases.size; ++i) {
    const ast::MatchCase& c = m->Cases[i];
    if (!TRY(matchpat::MatchCase(lowered[i], subject, host))) continue;
    if (c.Guard != nullptr && !TRY(TruthyErr(TRY(eval(c.Guard, f))))) continue;
    // The body has what it captured: the subject is not held across it.
    subject = Value();
    return execBlock(c.Body, f);
  }
  return Ctl::Normal;
}

}  // namespace eval
