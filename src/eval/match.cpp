// The match statement's case loop.
//
// Each case is lowered afresh on every execution (lowering is purely
// structural and cheap), its collected values are evaluated in order in
// the statement's scope, then the matcher runs over them. Captures go
// straight into the running namespace, as def and except-as bindings do,
// and stay bound when a later part of the case fails.
#include "builtins/builtins.h"
#include "eval/interp.h"
#include "matchpat/lower.h"
#include "matchpat/match.h"
#include "object/truth.h"
#if __has_include("object/attr.h")
#include "object/attr.h"
#define KORVO_HAVE_ATTR 1
#endif

namespace eval {

using namespace object;

namespace {

class CaseHost final : public matchpat::MatchHost {
 public:
  CaseHost(Interp& in, Frame& f) : in_(in), f_(f) {}

  void Bind(std::string_view name, const Value& v) override { in_.bindLocal(name, v, f_); }

  Result<Value> GetAttr(const Value& obj, const Ref<Str>& name) override {
#ifdef KORVO_HAVE_ATTR
    return object::GetAttr(obj, name.get());
#else
    (void)obj;
    (void)name;
    return Err("AttributeError", "attribute access is not available yet");
#endif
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

Result<Ctl> Interp::execMatch(const ast::Match* m, Frame& f) {
  Value subject = TRY(eval(m->Subject, f));
  CaseHost host(*this, f);
  for (const ast::MatchCase& c : m->Cases) {
    matchpat::Lowered lowered = matchpat::Lower(c.Pattern);
    if (!TRY(matchpat::MatchCase(lowered, subject, host))) continue;
    if (c.Guard != nullptr && !TRY(TruthyErr(TRY(eval(c.Guard, f))))) continue;
    return execBlock(c.Body, f);
  }
  return Ctl::Normal;
}

}  // namespace eval
