/*
 * Keeps virtual-subclass registrations in one process-wide list that only grows, and answers
 * instance and subclass checks by walking it in order with the caller's own test. The
 * __subclasshook__ query does not touch that list: it calls script code through the interpreter
 * hook.
 */
#include "object/abc.h"

#include "object/hooks.h"
#include "object/methodobj.h"
#include "object/truth.h"

namespace object {

namespace {

std::vector<AbcRegistration>& registrations() {
  static auto* list = new std::vector<AbcRegistration>();  // lives until exit
  return *list;
}

bool registeredCheck(const Value& v, Class* cls, const AbcTest& test) {
  // Index loop: a test may run script code that registers more types.
  auto& regs = registrations();
  for (size_t i = 0; i < regs.size(); ++i) {
    // Both fields are copied because a registration made during the test can move the vector's
    // elements.
    Ref<Class> abstract = regs[i].abstract;
    Value concrete = regs[i].concrete;
    if (IsSubclass(abstract.get(), cls) && test(v, concrete)) return true;
  }
  return false;
}

}  // namespace

const std::vector<AbcRegistration>& AbcRegistrations() { return registrations(); }

void AbcRegister(Class* abstract, Value concrete) {
  registrations().push_back({Ref<Class>(abstract), std::move(concrete)});
}

bool ABCInstanceCheck(const Value& v, Class* cls, const AbcTest& test) { return registeredCheck(v, cls, test); }
bool ABCSubclassCheck(const Value& v, Class* cls, const AbcTest& test) { return registeredCheck(v, cls, test); }

std::optional<bool> SubclassHookCheck(const Value& sub, Class* cls) {
  Hooks& h = hooks();
  if (!h.call) return std::nullopt;
  const Value* hook = ClassLookup(cls, "__subclasshook__");
  if (hook == nullptr) return std::nullopt;
  Value callee = *hook;
  if (auto* cm = hook->dyn<ClassMethod>()) callee = Value(NewBoundMethod(Value(Ref<Class>(cls)), cm->fn));
  Value arg[] = {sub};
  auto r = h.call(callee, arg);
  if (r.is_error() || r.value().IsNotImplemented()) return std::nullopt;
  auto t = TruthyErr(r.value());
  // An answer whose truth test fails counts as a no, whereas a failing call or NotImplemented
  // leaves the question undecided.
  return t.is_error() ? false : t.value();
}

}  // namespace object
