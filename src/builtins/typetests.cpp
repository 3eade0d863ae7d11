// Type tests and introspection: isinstance, issubclass, __abc_register__,
// callable, id, dir, vars, globals and locals.
//
// Three kinds of type object meet here: script classes, the built-in type
// objects (Builtins known only by name) and unions; tuples of them nest.
// The plain tests (isInstanceOf, subclassOf) never fail: a second argument
// that is not a type simply matches nothing. Only a metaclass's
// __instancecheck__/__subclasscheck__ can raise, and only at the top.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/functions/builtin.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/classes/genericalias.h"
#include "object/classes/instance.h"
#include "object/classes/introspect.h"
#include "object/containers/list.h"
#include "object/functions/methodregistry.h"
#include "object/namespaces/module.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/classes/abc.h"

namespace builtins {

using namespace object;

namespace {

// The built-in type a class inherits: its own, else the first found
// depth-first through its bases.
std::string_view inheritedBuiltinBase(const Class* c) {
  if (!c->builtin_base.empty()) return c->builtin_base;
  for (const Ref<Class>& b : c->bases) {
    std::string_view got = inheritedBuiltinBase(b.get());
    if (!got.empty()) return got;
  }
  return {};
}

bool classDerives(Class* c, Class* t) { return t == ObjectClass() || IsSubclass(c, t); }

// Whether t is an abstract base class: its metaclass is ABCMeta or derives
// from it. Only such a class's __subclasshook__ speaks for values and
// types that are not script classes.
bool isAbstractBase(Class* t) {
  auto* meta = t->meta.dyn<Class>();
  if (meta == nullptr) return false;
  for (Class* k : meta->Mro())
    if (k->name == "ABCMeta") return true;
  return false;
}

bool instanceOfClass(const Value& v, Class* t) {
  if (auto* inst = v.dyn<Instance>(); inst && classDerives(inst->cls(), t)) return true;
  // A class is an instance of its metaclass and the metaclass's bases.
  if (auto* c = v.dyn<Class>())
    if (auto* meta = c->meta.dyn<Class>(); meta && classDerives(meta, t)) return true;
  if (ABCInstanceCheck(v, t, isInstanceOf)) return true;
  if (auto* inst = v.dyn<Instance>()) {
    if (auto hook = SubclassHookCheck(Value(Ref<Class>(inst->cls())), t)) return *hook;
  } else if (isAbstractBase(t)) {
    // Other values ask an abstract base's hook about their type
    // (isinstance(len, Callable) looks for __call__ on
    // builtin_function_or_method); a plain class's hook never sees them.
    if (auto hook = SubclassHookCheck(TypeObject(v), t)) return *hook;
  }
  return false;
}

bool subclassOfClass(const Value& c, Class* t) {
  auto* cls = c.dyn<Class>();
  if (cls && classDerives(cls, t)) return true;
  if (ABCSubclassCheck(c, t, subclassOf)) return true;
  if (cls)
    if (auto hook = SubclassHookCheck(c, t)) return *hook;
  return false;
}

// The name rules of issubclass for a type named n.
bool subclassByName(const Value& c, std::string_view n) {
  if (n == "object") return true;
  if (auto* b = c.dyn<Builtin>()) return b->name == n || (b->name == "bool" && n == "int");
  if (auto* cls = c.dyn<Class>()) return inheritedBuiltinBase(cls) == n || (n == "type" && IsSubclass(cls, TypeClass()));
  return false;
}

// The top-level test shared by isinstance and issubclass: tuples walked,
// a metaclass hook consulted, else the plain test.
Result<bool> typeTest(const Value& subject, const Value& t, std::string_view hook,
                      bool (*plain)(const Value&, const Value&)) {
  // The usual question, an instance of a class made without a metaclass:
  // no hook can speak for it, so a class found on its base chain answers
  // yes. A no still takes the whole road (abstract bases, registrations);
  // with a metaclass its __instancecheck__ is asked even about a direct
  // instance.
  if (auto* c = t.dyn<Class>(); c && c->meta.IsNone() && plain == isInstanceOf)
    if (auto* inst = subject.dyn<Instance>(); inst && IsSubclass(inst->cls(), c)) return true;
  if (auto* tup = t.dyn<Tuple>()) {
    for (const Value& m : tup->items())
      if (TRY(typeTest(subject, m, hook, plain))) return true;
    return false;
  }
  if (const Value* fn = metaDunder(t, hook)) {
    Value args[2] = {t, subject};
    Value r = TRY(callValue(*fn, args));
    return Truthy(r);
  }
  // An instance standing for a type (typing.Callable) answers through its
  // class's hook.
  if (t.Is(Kind::Instance))
    if (const Value* fn = dunder(t, hook)) {
      Value args[1] = {subject};
      return Truthy(TRY(callDunder(*fn, t, args)));
    }
  return plain(subject, t);
}

std::vector<std::string> sortedNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

Value namesList(const std::vector<std::string>& names) {
  std::vector<Value> items;
  items.reserve(names.size());
  for (const std::string& n : names) items.push_back(Value(NewStr(n)));
  return Value(NewList(std::move(items)));
}

}  // namespace

bool isInstanceOf(const Value& v, const Value& t) {
  if (auto* b = t.dyn<Builtin>()) {
    std::string_view n = b->name;
    if (n == "object") return true;
    // An instance is of a built-in type only through its class's bases
    // (its type name is its class's own, whatever that is called).
    if (auto* inst = v.dyn<Instance>()) return inheritedBuiltinBase(inst->cls()) == n;
    if (n == "type") {
      if (v.Is(Kind::Class)) return true;
      auto* vb = v.dyn<Builtin>();
      return vb && isTypeName(vb->name);
    }
    std::string_view tn = TypeName(v);
    return tn == n || (n == "int" && tn == "bool");
  }
  if (t.IsNone()) return v.IsNone();
  if (auto* tup = t.dyn<Tuple>()) {
    for (const Value& m : tup->items())
      if (isInstanceOf(v, m)) return true;
    return false;
  }
  if (auto* u = t.dyn<UnionType>()) {
    for (const Value& m : u->args)
      if (isInstanceOf(v, m)) return true;
    return false;
  }
  if (auto* c = t.dyn<Class>()) return instanceOfClass(v, c);
  return false;
}

bool subclassOf(const Value& c, const Value& t) {
  if (auto* tc = t.dyn<Class>()) {
    if (c.Is(Kind::Class)) return subclassOfClass(c, tc);
    if (c.Is(Kind::Builtin)) {
      if (ABCSubclassCheck(c, tc, subclassOf) || subclassByName(c, tc->name)) return true;
      if (isAbstractBase(tc))
        if (auto hook = SubclassHookCheck(c, tc)) return *hook;
      return false;
    }
    return false;
  }
  if (auto* u = t.dyn<UnionType>()) {
    for (const Value& m : u->args)
      if (subclassOf(c, m)) return true;
    return false;
  }
  if (auto* tup = t.dyn<Tuple>()) {
    for (const Value& m : tup->items())
      if (subclassOf(c, m)) return true;
    return false;
  }
  if (auto* b = t.dyn<Builtin>()) return subclassByName(c, b->name);
  return false;
}

Result<Value> isinstanceFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("isinstance() takes 2 arguments");
  return Value::Bool(TRY(typeTest(args[0], args[1], "__instancecheck__", isInstanceOf)));
}

Result<Value> issubclassFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("issubclass() takes 2 arguments");
  if (!args[0].Is(Kind::Class) && !args[0].Is(Kind::Builtin)) return typeError("issubclass() arg 1 must be a class");
  return Value::Bool(TRY(typeTest(args[0], args[1], "__subclasscheck__", subclassOf)));
}

Result<Value> abcRegisterFn(OutputSink&, Args args) {
  if (args.size() < 2) return Value();
  if (auto* c = args[0].dyn<Class>(); c && args.size() == 2) AbcRegister(c, args[1]);
  return args[1];
}

Result<Value> callableFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("callable() takes exactly one argument");
  auto callableKind = [](const Value& v) {
    if (!v.IsHeap()) return false;
    switch (v.obj()->kind()) {
      case Kind::Function:
      case Kind::Builtin:
      case Kind::BuiltinMethod:
      case Kind::BoundMethod:
      case Kind::Class:
      case Kind::StaticMethod:
      case Kind::ClassMethod: return true;
      default: return false;
    }
  };
  const Value& v = args[0];
  if (auto* inst = v.dyn<Instance>()) {
    const Value* call = ClassLookup(inst->cls(), "__call__");
    return Value::Bool(call != nullptr && callableKind(*call));
  }
  return Value::Bool(callableKind(v));
}

Result<Value> idFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("id() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  const Value& v = args[0];
  if (v.IsHeap()) return MakeInt(int64_t(reinterpret_cast<uintptr_t>(v.obj())));
  // Inline values have no storage: equal ones share an odd number, which no
  // record's (aligned) address can be.
  uint64_t h = (v.raw() * 0x9E3779B97F4A7C15ULL) ^ uint64_t(v.tag());
  return MakeInt(int64_t(((h << 1) | 1) & uint64_t(INT64_MAX)));
}

Result<Value> dirFn(OutputSink&, Args args) {
  if (args.empty()) {
    std::vector<std::string> names;
    if (Env* g = RunningGlobals())
      for (const auto& [name, value] : g->Vars()) names.push_back(std::string(name));
    return namesList(sortedNames(std::move(names)));
  }
  // A built-in type object lists its type's methods; any other value what
  // the core gives (a module's names, a class's, an instance's, or the
  // methods of a built-in value's type).
  if (auto* b = args[0].dyn<Builtin>(); b && isTypeName(b->name)) return namesList(TypeMethodNames(b->name));
  return namesList(DirNames(args[0]));
}

Result<Value> globalsFn(OutputSink&, Args) { return GlobalsDict(); }

Result<Value> localsFn(OutputSink&, Args) {
  if (hooks().namespace_dict) {
    Value d = hooks().namespace_dict();
    if (d.Is(Kind::Dict)) return d;
  }
  return GlobalsDict();
}

Result<Value> varsFn(OutputSink&, Args args) {
  if (args.size() > 1) return typeError("vars() takes at most 1 argument (" + std::to_string(args.size()) + " given)");
  if (args.empty()) return GlobalsDict();
  auto d = attrOpt(args[0], "__dict__");
  if (d.is_error() || !d.value()) return typeError("vars() argument must have __dict__ attribute");
  return *d.value();
}

}  // namespace builtins
