// Builtin function and type objects as the core sees them: the five hooks
// through which the core treats a Builtin as a type (subscription, class
// attributes reached from values, __class__, unions, alias names), and the
// attributes of a Builtin itself (__name__, __mro__, dict.fromkeys,
// int.__add__, ...).
//
// A Builtin carries only its name, so methods made here that need more
// than their receiver carry what they need in the receiver: "mro" gets the
// Builtin itself, an unbound dunder such as int.__add__ the text
// "int.__add__".
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>

#include "builtins/builtins.h"
#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/containers/slice.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/classes/genericalias.h"
#include "object/operators/hash.h"
#include "object/operators/inplace.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/functions/methodregistry.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"
#include "object/containers/subscript.h"
#include "object/classes/rootmethods.h"
#include "object/containers/tuple.h"
#include "object/classes/attr.h"

namespace builtins {

using namespace object;

namespace {

Value builtin(std::string_view name) { return BuiltinValue(name); }

std::vector<Value> mroOf(const std::string& name) {
  if (name == "bool") return {builtin("bool"), builtin("int"), builtin("object")};
  if (name == "object") return {builtin("object")};
  return {builtin(name), builtin("object")};
}

Result<Value> mroMethod(const Value& recv, Args) {
  return Value(NewList(mroOf(recv.as<Builtin>()->name)));
}

// int.__add__(3, 4): the receiver is the text "int.__add__".
Result<Value> unboundDunder(const Value& recv, Args args) {
  const std::string full(recv.as<Str>()->view());
  size_t dot = full.find(".__");
  std::string type = full.substr(0, dot), attr = full.substr(dot + 1);
  if (args.empty()) return typeError("unbound method " + full + " needs an argument");
  Value obj = args[0];
  if (auto* inst = obj.dyn<Instance>(); inst && !inst->payload.IsNone() && TypeName(inst->payload) == type) {
    if (type == "dict" && attr == "__getitem__" && args.size() == 2) return DictSubclassIndex(inst, args[1]);
    obj = inst->payload;
  }
  Value fn = TRY(GetAttr(obj, Intern(attr).get()));
  return callValue(fn, args.subspan(1));
}

// object.__setattr__, __delattr__ and __getattribute__: the plain write, delete and read,
// so that a class's own hook can delegate to them without recursing.
Result<Value> objectSetattr(const Value&, Args args) {
  if (args.size() < 3 || !args[1].Is(Kind::Str))
    return Err("TypeError", "object.__setattr__ requires obj, name, value");
  TRY(rawSetAttr(args[0], InternRuntime(args[1].as<Str>()).get(), args[2]));
  return Value();
}

Result<Value> objectDelattr(const Value&, Args args) {
  if (args.size() != 2 || !args[1].Is(Kind::Str)) return Err("TypeError", "object.__delattr__ requires obj, name");
  Ref<Str> n = InternRuntime(args[1].as<Str>());
  auto* inst = args[0].dyn<Instance>();
  if (inst == nullptr || !inst->DeleteField(n.get())) return NoAttributeError(TypeName(args[0]), n->view());
  return Value();
}

Result<Value> objectGetattribute(const Value&, Args args) {
  if (args.size() < 2 || !args[1].Is(Kind::Str))
    return Err("TypeError", "object.__getattribute__ requires obj, name");
  return rawGetAttr(args[0], InternRuntime(args[1].as<Str>()).get());
}

// dict.__eq__ and dict.__ne__ compare as dicts, without instance hooks.
Result<Value> dictCompare(std::string_view op, Args args) {
  if (args.size() < 2) return Err("TypeError", "dict." + std::string(op) + " requires two arguments");
  bool eq = RawDictEqual(args[0], args[1]);
  return Value::Bool(op == "__eq__" ? eq : !eq);
}
Result<Value> dictEq(const Value&, Args args) { return dictCompare("__eq__", args); }
Result<Value> dictNe(const Value&, Args args) { return dictCompare("__ne__", args); }

std::optional<Value> getItemHook(const Value& recv, const Value& key) {
  auto* b = recv.dyn<Builtin>();
  if (b == nullptr) return std::nullopt;
  const std::string& n = b->name;
  if (n == "list" || n == "dict" || n == "set" || n == "frozenset" || n == "tuple" || n == "type")
    return Value(NewGenericAlias(recv, key));
  return std::nullopt;
}

std::optional<Value> attrHook(std::string_view type, std::string_view attr) {
  // Few types have such functions ("dict.fromkeys", "str.maketrans"): the
  // others answer without building the dotted name.
  static const auto* owners = [] {
    auto* s = new std::unordered_set<std::string_view>();
    for (std::string_view n : TableNames())
      if (size_t dot = n.find('.'); dot != std::string_view::npos) s->insert(n.substr(0, dot));
    return s;
  }();
  if (!owners->contains(type)) return std::nullopt;
  std::string dotted = std::string(type) + "." + std::string(attr);
  if (FindFn(dotted) || FindKwFn(dotted)) return builtin(dotted);
  return std::nullopt;
}

std::optional<std::string> nameHook(const Value& v) {
  if (auto* b = v.dyn<Builtin>()) return b->name;
  return std::nullopt;
}


bool isBuiltinHook(const Value& v) { return v.Is(Kind::Builtin); }

}  // namespace

namespace {

// An everyday value of a built-in type, for asking which special methods
// the type has; nullopt for the types without a simple one.
std::optional<Value> plainValueOf(const std::string& type) {
  if (type == "int") return Value::Int(0);
  if (type == "float") return Value::Float(0.0);
  if (type == "bool") return Value::Bool(false);
  if (type == "complex") return MakeComplex(0.0, 0.0);
  if (type == "str") return Value(NewStr(""));
  if (type == "bytes") return Value(NewBytes(""));
  if (type == "bytearray") return Value(New<ByteArray>());
  if (type == "list") return Value(NewList());
  if (type == "tuple") return Value(NewTuple());
  if (type == "dict") return Value(NewDict());
  if (type == "NoneType") return Value();
  if (type == "set") return Value(NewSet());
  if (type == "frozenset") return Value(NewSet(true));
  if (type == "bytes") return Value(NewBytes(""));
  if (type == "bytearray") return Value(New<ByteArray>());
  if (type == "complex") return MakeComplex(0, 0);
  if (type == "range") return Value(NewRange(0, 0, 1));
  if (type == "slice") return Value(NewSlice(Value(), Value(), Value()));
  return std::nullopt;
}

// The special methods that every object has: the root class's and __new__.
bool objectDunder(std::string_view attr) { return attr == "__new__" || IsRootMethodName(attr); }

// The special methods of the metaclass `type` beyond those of every object.
bool typeTypeDunder(std::string_view type, std::string_view attr) {
  static constexpr std::string_view kNames[] = {"__instancecheck__", "__subclasscheck__", "__subclasses__",
                                                "__prepare__", "__or__", "__ror__"};
  if (type != "type") return false;
  for (std::string_view n : kNames)
    if (n == attr) return true;
  return false;
}

// The special methods that values of built-in types answer: those of any
// value, of containers and sequences, and the numeric ones.
constexpr std::string_view kValueDunders[] = {
    "__eq__", "__ne__", "__str__", "__repr__", "__hash__", "__format__", "__len__", "__iter__",
    "__getitem__", "__contains__", "__setitem__", "__delitem__", "__lt__", "__le__", "__gt__", "__ge__",
    "__add__", "__sub__", "__mul__", "__truediv__", "__floordiv__", "__mod__", "__divmod__", "__pow__",
    "__and__", "__or__", "__xor__", "__lshift__", "__rshift__", "__radd__", "__rsub__", "__rmul__",
    "__rtruediv__", "__rfloordiv__", "__rmod__", "__rdivmod__", "__rpow__", "__rand__", "__ror__", "__rxor__",
    "__rlshift__", "__rrshift__", "__neg__", "__pos__", "__invert__", "__abs__", "__bool__", "__int__",
    "__index__", "__trunc__", "__float__", "__floor__", "__ceil__", "__round__",
};

// One object per type and name, as for the registry's unbound methods
// (`type(x).__repr__` is a dictionary key in pprint).
Value unboundDunderOf(const std::string& type, std::string_view attr) {
  static std::mutex mu;
  static std::map<std::string, Value, std::less<>> made;
  std::string dotted = type + "." + std::string(attr);
  std::lock_guard<std::mutex> lock(mu);
  if (auto it = made.find(dotted); it != made.end()) return it->second;
  Value m(New<BuiltinMethod>(Value(NewStr(dotted)), &unboundDunder, std::string(attr)));
  return made.emplace(std::move(dotted), m).first->second;
}

// A built-in type's namespace as its __dict__ shows it (`int.__dict__`):
// the special methods its plain values answer, each the type's unbound
// method, with __hash__ None for an unhashable type as CPython's namespaces
// have it (the abstract base classes look there), and its named methods.
// Made once per type; every read gets a copy.
Ref<Dict> typeNamespace(const std::string& type, const Value& self) {
  static std::mutex mu;
  static std::map<std::string, Ref<Dict>, std::less<>> made;
  {
    std::lock_guard<std::mutex> lock(mu);
    if (auto it = made.find(type); it != made.end()) return it->second->Copy();
  }
  Ref<Dict> d = NewDict();
  if (auto sample = plainValueOf(type)) {
    for (std::string_view attr : kValueDunders) {
      if (GetAttr(*sample, Intern(attr).get()).is_error()) continue;
      bool unhashable = attr == "__hash__" && !HashOfErr(*sample).value();
      MUST(d->Set(Value(NewStr(attr)), unhashable ? Value() : unboundDunderOf(type, attr)));
    }
  }
  for (const std::string& m : TypeMethodNames(type))
    if (auto v = UnboundMethod(type, m)) MUST(d->Set(Value(NewStr(m)), *v));
  // The types whose values are called: what the Callable ABC looks for.
  if (type == "type" || type == "function" || type == "method" || type == "builtin_function_or_method")
    MUST(d->Set(Value(NewStr("__call__")), self));
  std::lock_guard<std::mutex> lock(mu);
  return made.emplace(type, std::move(d)).first->second->Copy();
}

}  // namespace

// The attributes of a Builtin; nullopt when it has none of that name.
std::optional<Value> builtinObjectAttr(const Value& self, std::string_view attr) {
  const std::string& name = self.as<Builtin>()->name;
  if (attr == "__module__") return Value(NewStr("builtins"));
  // No docstrings are kept for the builtins.
  if (attr == "__doc__") return Value();
  if (attr == "__name__" || attr == "__qualname__") {
    size_t dot = name.rfind('.');
    return Value(NewStr(dot == std::string::npos ? name : name.substr(dot + 1)));
  }
  if (attr == "__mro__") return Value(NewTuple(mroOf(name)));
  if (attr == "__bases__") {
    if (name == "bool") return Value(NewTuple({builtin("int")}));
    if (name == "object") return Value(NewTuple());
    return Value(NewTuple({builtin("object")}));
  }
  if (attr == "mro") return Value(New<BuiltinMethod>(self, &mroMethod, "mro"));
  if (attr == "__dict__" && name == "object") return Value(RootClassDict(self));
  if (attr == "__dict__" && isTypeName(name)) return Value(typeNamespace(name, self));
  if (auto dotted = attrHook(name, attr)) return dotted;
  if (auto m = UnboundMethod(name, attr)) return m;
  if ((attr == "__init__" || attr == "__new__") && IsSubclassableBuiltin(name))
    if (Class* base = BuiltinBaseClass(name))
      if (const Value* fn = ClassLookup(base, attr)) return *fn;
  if (name == "object" && attr == "__setattr__") return Value(New<BuiltinMethod>(Value(), &objectSetattr, "__setattr__"));
  if (name == "object" && attr == "__delattr__") return Value(New<BuiltinMethod>(Value(), &objectDelattr, "__delattr__"));
  if (name == "object" && attr == "__getattribute__")
    return Value(New<BuiltinMethod>(Value(), &objectGetattribute, "__getattribute__"));
  if (name == "dict" && attr == "__eq__") return Value(New<BuiltinMethod>(Value(), &dictEq, "__eq__"));
  if (name == "dict" && attr == "__ne__") return Value(New<BuiltinMethod>(Value(), &dictNe, "__ne__"));
  if (name == "type" && attr == "__new__")
    if (const Value* fn = ClassLookup(TypeClass(), "__new__")) return *fn;
  if (name == "object") {
    if (auto m = RootClassAttr(self, Intern(attr).get())) return m;
    // No other special method but pickling's (hasattr(object, "__len__")
    // is False).
    if (attr != "__reduce__" && attr != "__reduce_ex__" && attr != "__call__") return std::nullopt;
  }
  if (attr == "__call__") return self;
  if (attr == "__abstractmethods__") return std::nullopt;
  // A builtin function pickles by its name (a type's are its values').
  if ((attr == "__reduce__" || attr == "__reduce_ex__") && !isTypeName(name))
    return ValueRootMethodOf(self, Intern(attr).get());
  if (attr.size() > 4 && attr.substr(0, 2) == "__" && attr.substr(attr.size() - 2) == "__") {
    // A builtin function has only the special methods of every object, so
    // hasattr(len, "__wrapped__") is False and functools.wraps(print)
    // finds no __dict__ to copy.
    if (!isTypeName(name) && !objectDunder(attr)) return std::nullopt;
    // The type has a special method when its plain values do, so
    // hasattr(int, "__dataclass_fields__") stays False; an unhashable
    // type's __hash__ is None (dataclasses looks for that).
    if (auto sample = plainValueOf(name)) {
      if (GetAttr(*sample, Intern(attr).get()).is_error()) return std::nullopt;
      if (attr == "__hash__" && !HashOfErr(*sample).value()) return Value();
    } else if (!objectDunder(attr) && !typeTypeDunder(name, attr)) {
      // Without a plain value to ask (type, function, generator, ...) the
      // type has the special methods of every object, so that
      // hasattr(type(cls), "__dataclass_fields__") stays False.
      return std::nullopt;
    }
    return unboundDunderOf(name, attr);
  }
  return std::nullopt;
}

void InstallHooks() {
  Hooks& h = hooks();
  if (h.builtin_get_item) return;
  h.builtin_get_item = getItemHook;
  h.builtin_attr = attrHook;
  h.builtin_name = nameHook;
  h.type_object = TypeObject;
  h.is_builtin = isBuiltinHook;
  h.builtin_object_attr = &builtinObjectAttr;
}

}  // namespace builtins
