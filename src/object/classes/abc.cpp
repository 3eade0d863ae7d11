#include "object/classes/abc.h"

#include "object/core/hooks.h"
#include "object/functions/methodobj.h"
#include "object/operators/truth.h"

namespace object {

namespace {

std::vector<AbcRegistration>& registrations() {
  static auto* list = new std::vector<AbcRegistration>();  // lives until exit
  return *list;
}

bool registeredCheck(const Value& v, Class* cls, AbcTest test) {
  // Only the registrations that count for cls are tested, in list order;
  // cls remembers which they are. Positions, not references: a test may
  // run script code that registers more types (which this loop then sees,
  // as a walk over the whole list would) or asks about cls again.
  auto& regs = registrations();
  for (size_t k = 0;; ++k) {
    while (k == cls->abc_hits.size()) {
      if (cls->abc_scanned == regs.size()) return false;
      size_t i = cls->abc_scanned++;
      if (IsSubclass(regs[i].abstract.get(), cls)) cls->abc_hits.push_back(static_cast<uint32_t>(i));
    }
    Value concrete = regs[cls->abc_hits[k]].concrete;
    if (test(v, concrete)) return true;
  }
}

}  // namespace

const std::vector<AbcRegistration>& AbcRegistrations() { return registrations(); }

void AbcRegister(Class* abstract, Value concrete) {
  registrations().push_back({Ref<Class>(abstract), std::move(concrete)});
}

bool ABCInstanceCheck(const Value& v, Class* cls, AbcTest test) { return registeredCheck(v, cls, test); }
bool ABCSubclassCheck(const Value& v, Class* cls, AbcTest test) { return registeredCheck(v, cls, test); }

std::optional<bool> SubclassHookCheck(const Value& sub, Class* cls) {
  Hooks& h = hooks();
  if (!h.call) return std::nullopt;
  const Value* hook = ClassLookup(cls, "__subclasshook__");
  if (hook == nullptr) return std::nullopt;
  // The hook's answer is kept per asking type, as ABCs cache it: a yes for
  // good, a no or no answer until the next registration. The one-method ABCs
  // (Hashable, Iterable, Sized...) would otherwise run script code at every
  // isinstance.
  size_t regs = registrations().size();
  auto& answers = cls->hook_answers;
  for (size_t i = 0; i < answers.size(); ++i) {
    if (!answers[i].sub.Identical(sub)) continue;
    if (answers[i].answer == 1) return true;
    if (answers[i].registrations == regs) return answers[i].answer == 0 ? std::optional<bool>(false) : std::nullopt;
    answers.erase(answers.begin() + static_cast<ptrdiff_t>(i));
    break;
  }
  Value callee = *hook;
  if (auto* cm = hook->dyn<ClassMethod>()) callee = Value(NewBoundMethod(Value(Ref<Class>(cls)), cm->fn));
  Value arg[] = {sub};
  auto r = h.call(callee, arg);
  if (r.is_error()) return std::nullopt;
  std::optional<bool> answer;
  if (!r.value().IsNotImplemented()) {
    auto t = TruthyErr(r.value());
    if (t.is_error()) return false;
    answer = t.value();
  }
  constexpr size_t kMaxAnswers = 64;
  if (answers.size() >= kMaxAnswers) answers.clear();
  answers.push_back({sub, static_cast<int8_t>(answer ? (*answer ? 1 : 0) : -1), registrations().size()});
  return answer;
}

}  // namespace object
