// Representations of method values, the super object's search order and
// the docstring and abstractness helpers of properties.
#include "object/functions/methodobj.h"

#include <algorithm>

#include "object/classes/attr.h"
#include "object/classes/descriptor.h"
#include "object/functions/function.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/text/repr.h"
#include "object/operators/truth.h"

namespace object {

namespace {

// The name a bound method shows for its callable: a function's own name;
// empty for anything else (a builtin).
std::string_view methodFuncName(const Value& fn) {
  if (auto* f = fn.dyn<Function>()) return f->name;
  return {};
}

// The repr of a part with user __repr__ run, its failure shown as empty text.
std::string reprIgnoringErrors(const Value& v) {
  auto r = ReprErr(v);
  return r.ok() ? r.take_value() : std::string();
}

}  // namespace

std::string BoundMethodRepr(const BoundMethod& m) {
  ReprScope guard(&m);
  if (guard.busy()) return "<bound method>";
  std::string qual;
  std::string_view fname = methodFuncName(m.fn);
  if (auto* inst = m.self.dyn<Instance>()) {
    qual = inst->cls()->name;
    if (!fname.empty()) qual.append(".").append(fname);
  } else {
    qual = fname;
  }
  std::string out = "<bound method ";
  if (!qual.empty()) out.append(qual).append(" ");
  out.append("of ").append(reprIgnoringErrors(m.self)).append(">");
  return out;
}

std::string WrapperRepr(const Value& w) {
  bool isStatic = w.Is(Kind::StaticMethod);
  const Value& fn = isStatic ? w.as<StaticMethod>()->fn : w.as<ClassMethod>()->fn;
  std::string kind = isStatic ? "staticmethod" : "classmethod";
  if (fn.IsUnbound()) return "<" + kind + ">";
  return "<" + kind + "(" + reprIgnoringErrors(fn) + ")>";
}

std::string SuperRepr(const Super& s) {
  std::string out = "<super: ";
  if (s.start) out.append("<class '").append(s.start->name).append("'>");
  else out.append("NULL");
  out.append(", ");
  if (auto* inst = s.self.dyn<Instance>()) out.append("<").append(inst->cls()->name).append(" object>");
  else if (s.self.IsUnbound()) out.append("NULL");
  else out.append("<").append(TypeName(s.self)).append(" object>");
  out.append(">");
  return out;
}

namespace {

// A class's MRO as MroList gives it, read in place: the classes' cached
// lists live as long as the classes.
std::span<Class* const> mroOf(Class* c) {
  if (!c || c == ObjectClass()) {
    static Class* const root[1] = {ObjectClass()};
    return root;
  }
  return c->Mro();
}

}  // namespace

std::span<Class* const> superMRO(Class* start, const Value& self) {
  Class* owner = nullptr;
  if (auto* inst = self.dyn<Instance>()) owner = inst->cls();
  else if (auto* c = self.dyn<Class>()) owner = c;
  std::span<Class* const> order = mroOf(owner ? owner : start);
  auto it = std::find(order.begin(), order.end(), start);
  if (it != order.end()) return order.subspan(static_cast<size_t>(it - order.begin()) + 1);
  std::span<Class* const> own = mroOf(start);
  if (!own.empty() && own.front() == start) own = own.subspan(1);
  return own;
}

const Value* superAttr(Class* start, const Value& self, const Str* name) {
  for (Class* k : superMRO(start, self))
    if (const Value* v = k->attrs.Find(name)) return v;
  return nullptr;
}

Value getterDoc(const Value& getter) {
  if (getter.IsUnbound()) return Value::Unbound();
  auto r = GetAttr(getter, names::doc());
  if (r.is_error() || r.value().IsNone() || r.value().IsUnbound()) return Value::Unbound();
  return r.take_value();
}

Ref<Property> PropWithDoc(Ref<Property> p, const Value& doc) {
  if (!doc.IsUnbound() && !doc.IsNone()) {
    p->doc = doc;
    p->doc_from_getter = false;
  } else {
    p->doc = getterDoc(p->getter);
    p->doc_from_getter = true;
  }
  return p;
}

bool propIsAbstract(const Property& p) {
  static const Ref<Str> abstract = Intern("__isabstractmethod__");
  for (const Value* acc : {&p.getter, &p.setter, &p.deleter}) {
    if (acc->IsUnbound()) continue;
    auto r = GetAttr(*acc, abstract.get());
    if (r.is_error()) continue;
    auto t = TruthyErr(r.value());
    if (t.ok() && t.value()) return true;
  }
  return false;
}

}  // namespace object
