#include "object/abc.h"

#include <algorithm>
#include <string>

#include "object/hooks.h"
#include "object/methodobj.h"
#include "object/set.h"
#include "object/str.h"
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

std::optional<bool> SubclassHookCheck(Class* sub, Class* cls) {
  Hooks& h = hooks();
  if (!h.call) return std::nullopt;
  const Value* hook = ClassLookup(cls, "__subclasshook__");
  if (hook == nullptr) return std::nullopt;
  Value callee = *hook;
  if (auto* cm = hook->dyn<ClassMethod>()) callee = Value(NewBoundMethod(Value(Ref<Class>(cls)), cm->fn));
  Value arg[] = {Value(Ref<Class>(sub))};
  auto r = h.call(callee, arg);
  if (r.is_error() || r.value().IsNotImplemented()) return std::nullopt;
  auto t = TruthyErr(r.value());
  return t.is_error() ? false : t.value();
}

Status AbstractError(Class* c) {
  const Value* am = ClassLookup(c, "__abstractmethods__");
  auto* set = am ? am->dyn<Set>() : nullptr;
  if (set == nullptr || set->size() == 0) return Ok();
  std::vector<std::string> names;
  for (int64_t i = 0; i < set->size(); ++i)
    if (auto* s = set->At(i).dyn<Str>()) names.push_back("'" + s->value() + "'");
  std::sort(names.begin(), names.end());
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += ", ";
    list += names[i];
  }
  return Err("TypeError", "Can't instantiate abstract class " + c->name + " without an implementation for abstract " +
                              (names.size() == 1 ? "method " : "methods ") + list);
}

}  // namespace object
