/*
 * Turns script calls such as type(...), super(...) and property(...) into the object core's class
 * values. Each entry point checks the arguments it cares about, returns a TypeError or
 * RuntimeError as a Result when they do not fit, and otherwise hands them to a core constructor.
 * The functions keep no state between calls and do not write to the output sink. Class creation
 * with three arguments and the two method wrappers go through private helpers, so their checks
 * live in one place.
 */
#include "builtins/classmachinery.h"

#include <algorithm>
#include <string>

#include "builtins/common.h"
#include "object/functions/builtin.h"
#include "object/classes/class.h"
#include "object/classes/classbuild.h"
#include "object/classes/create.h"
#include "object/containers/dict.h"
#include "object/classes/genericalias.h"
#include "object/classes/instance.h"
#include "object/functions/methodobj.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

namespace {

Error refuseKeywords(std::string_view name) {
  return Err("TypeError", std::string(name) + "() takes no keyword arguments");
}

// The three-argument form of type(). The caller has already checked that there are exactly three,
// so the indexing is in range; each is then checked in order and the first misfit decides the
// message.
Result<Value> classOfThree(Args args) {
  auto* name = args[0].dyn<Str>();
  if (name == nullptr) return Err("TypeError", "type() argument 1 must be str");
  auto* bases = args[1].dyn<Tuple>();
  if (bases == nullptr) return Err("TypeError", "type() argument 2 must be a tuple");
  auto* ns = args[2].dyn<Dict>();
  if (ns == nullptr) return Err("TypeError", "type() argument 3 must be a dict");
  std::vector<Ref<Class>> resolved;
  for (const Value& b : bases->items()) {
    // The name object reaches this loop as a Builtin record, not as a Class, and is left out of
    // the bases. So type("A", (object,), {}) builds from the same empty list as type("A", (), {}).
    if (auto* bo = b.dyn<Builtin>(); bo && bo->name == "object") continue;
    Class* c = ClassBase(b);
    if (c == nullptr) return Err("TypeError", "type() base must be a class");
    resolved.emplace_back(c);
  }
  return BuildClassKw(name->view(), std::move(resolved), *ns, Value(), {});
}

// Shared body of staticmethod and classmethod. The name serves only the messages, isStatic picks
// the wrapper, and the argument is stored without a test that it can be called.
Result<Value> wrapCallable(std::string_view name, Args args, Kwargs kw, bool isStatic) {
  if (!kw.empty()) return refuseKeywords(name);
  if (args.size() != 1) return Err("TypeError", std::string(name) + "() takes exactly one argument");
  if (isStatic) return Value(New<StaticMethod>(args[0]));
  return Value(New<ClassMethod>(args[0]));
}

}  // namespace

bool IsTypeName(std::string_view name) { return isTypeName(name); }

Result<Value> typeBuiltin(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return refuseKeywords("type");
  if (args.size() == 1) return TypeObject(args[0]);
  if (args.size() == 3) return classOfThree(args);
  return Err("TypeError", "type() takes 1 or 3 arguments");
}

Result<Value> objectBuiltin(OutputSink&, Args, Kwargs) { return Value(NewInstance(ObjectClass())); }

Result<Value> objectNew(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return refuseKeywords("object.__new__");
  if (args.empty()) return Err("TypeError", "object.__new__(): not enough arguments");
  auto* c = args[0].dyn<Class>();
  if (c == nullptr) return Err("TypeError", "object.__new__(X): X is not a type object");
  // Must run before the instance is made: a class that BareNewError refuses leaves here with that
  // error, and no object is allocated for it.
  TRY(BareNewError(c));
  return Value(NewInstance(c));
}

Result<Value> objectInit(OutputSink&, Args, Kwargs) { return Value(); }

Result<Value> superBuiltin(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return refuseKeywords("super");
  if (args.size() >= 2) {
    auto* start = args[0].dyn<Class>();
    // Only the first argument is checked here; the second is stored as given.
    if (start == nullptr) return Err("TypeError", "super(type, obj): obj must be an instance or subtype of type");
    return Value(New<Super>(args[1], Ref<Class>(start)));
  }
  if (args.size() != 1 || !args[0].Is(Kind::Class)) return Err("RuntimeError", "super(): no arguments");
  // Unbound marks a super made without an object. None would not do, because a script can pass
  // None as the second argument.
  const Value absent = Value::Unbound();
  Ref<Super> unbound = New<Super>(absent, Ref<Class>(args[0].as<Class>()));
  return Value(unbound);
}

Result<Value> propertyBuiltin(OutputSink&, Args args, Kwargs kw) {
  Ref<Property> p = New<Property>();
  // Starts as Unbound, not None, so that PropWithDoc receives different values for an omitted doc
  // and for an explicit doc=None.
  Value doc = Value::Unbound();
  // Maps positions to targets: in property(f, g), f lands in getter and g in setter. The pointers
  // reach into p and doc, so they must be used before p is moved away at the end.
  Value* slots[] = {&p->getter, &p->setter, &p->deleter, &doc};
  for (size_t i = 0; i < args.size() && i < 4; ++i) *slots[i] = args[i];
  for (const Kwarg& k : kw) {
    std::string_view n = k.name->view();
    if (n == "fget") p->getter = k.value;
    else if (n == "fset") p->setter = k.value;
    else if (n == "fdel") p->deleter = k.value;
    else if (n == "doc") doc = k.value;
  }
  return Value(PropWithDoc(std::move(p), doc));
}

Result<Value> staticmethodBuiltin(OutputSink&, Args args, Kwargs kw) { return wrapCallable("staticmethod", args, kw, true); }
Result<Value> classmethodBuiltin(OutputSink&, Args args, Kwargs kw) { return wrapCallable("classmethod", args, kw, false); }

Result<Value> methodBuiltin(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return refuseKeywords("method");
  if (args.size() != 2)
    return Err("TypeError", "method() takes exactly 2 arguments (" + std::to_string(args.size()) + " given)");
  // Scripts pass the function first and the object second, while NewBoundMethod takes them the
  // other way round, hence the swapped indexes.
  return Value(NewBoundMethod(args[1], args[0]));
}

Result<Value> genericAliasBuiltin(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return refuseKeywords("GenericAlias");
  if (args.size() != 2) return Err("TypeError", "GenericAlias expected 2 arguments, got " + std::to_string(args.size()));
  return Value(NewGenericAlias(args[0], args[1]));
}

}  // namespace builtins
