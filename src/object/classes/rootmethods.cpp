// The methods an instance inherits from the root class `object` when its
// own classes define none: `o.__str__` and the others read as attributes
// (not only reached through str(), ==, hash() or format()) give a method
// bound to o that does what the root class does. Read on a class (or on
// `object` itself) they are the root class's own methods, which take the
// object first and act as the root class does even where its class
// overrides them (`object.__repr__(self)` inside a `__repr__`).
#include "object/classes/rootmethods.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "object/classes/attr.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/operators/hash.h"
#include "object/namespaces/intern.h"
#include "object/classes/instance.h"
#include "object/classes/introspect.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/set.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/operators/valuereduce.h"

namespace object {

namespace {

// object.__str__ shows the class's own __repr__; object.__repr__ is the
// generic form.
Result<Value> rootStr(const Value& self, Args) { return Value(NewStr(TRY(ReprErr(self)))); }
Result<Value> rootRepr(const Value& self, Args) { return Value(NewStr(Repr(self))); }

Result<Value> rootHash(const Value& self, Args) {
  if (auto* inst = self.dyn<Instance>()) return Value::Int(inst->IdentityHash());
  std::optional<int64_t> h = TRY(HashOfErr(self));
  if (!h) return ErrUnhashable(TypeName(self));
  return Value::Int(*h);
}

Result<Value> oneArg(Args args) {
  if (args.size() != 1) return Err("TypeError", "expected 1 argument, got " + std::to_string(args.size()));
  return args[0];
}

Result<Value> rootEq(const Value& self, Args args) {
  Value other = TRY(oneArg(args));
  return self.Identical(other) ? Value::Bool(true) : Value::NotImplemented();
}

// The inverse of the object's own __eq__, whichever class defines it.
Result<Value> rootNe(const Value& self, Args args) {
  Value other = TRY(oneArg(args));
  static const Ref<Str> eq = Intern("__eq__");
  Value r = TRY(CallMethod(self, eq.get(), Args(&other, 1)));
  if (r.IsNotImplemented()) return r;
  return Value::Bool(!TRY(TruthyErr(r)));
}

Result<Value> rootOrder(const Value&, Args args) {
  TRY(oneArg(args));
  return Value::NotImplemented();
}

Result<Value> rootFormat(const Value& self, Args args) {
  Value spec = TRY(oneArg(args));
  const Str* s = spec.dyn<Str>();
  if (s == nullptr)
    return Err("TypeError", "__format__() argument must be str, not " + std::string(TypeName(spec)));
  if (!s->view().empty())
    return Err("TypeError", "unsupported format string passed to " + std::string(TypeName(self)) + ".__format__");
  return Value(NewStr(TRY(DisplayErr(self))));
}

Result<Value> rootInit(const Value& self, Args args) {
  if (!args.empty())
    return Err("TypeError",
               std::string(TypeName(self)) + ".__init__() takes exactly one argument (the instance to initialize)");
  return Value();
}

Result<Value> rootDir(const Value& self, Args) {
  std::vector<Value> names;
  for (const std::string& n : DirNames(self)) names.emplace_back(NewStr(n));
  return Value(NewList(std::move(names)));
}

Result<const Str*> nameArg(Args args, size_t count) {
  if (args.size() != count)
    return Err("TypeError", "expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
                                std::to_string(args.size()));
  if (!args[0].Is(Kind::Str))
    return Err("TypeError", "attribute name must be string, not '" + std::string(TypeName(args[0])) + "'");
  return args[0].as<Str>();
}

// The plain read, write and delete, which a class's own hooks delegate to.
Result<Value> rootGetattribute(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 1));
  return rawGetAttr(self, InternRuntime(name).get());
}

Result<Value> rootSetattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 2));
  TRY(rawSetAttr(self, InternRuntime(name).get(), args[1]));
  return Value();
}

Result<Value> rootDelattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 1));
  auto* inst = self.dyn<Instance>();
  Ref<Str> n = InternRuntime(name);
  if (inst == nullptr || !inst->DeleteField(n.get())) return NoAttributeError(TypeName(self), n->view());
  return Value();
}

// The record and its field slots; what the fields refer to is not counted.
Result<Value> rootSizeof(const Value& self, Args args) {
  if (!args.empty()) return Err("TypeError", "__sizeof__() takes no arguments (" + std::to_string(args.size()) + " given)");
  size_t n = sizeof(Instance);
  if (auto* inst = self.dyn<Instance>()) n += inst->FieldNames().size() * sizeof(Value);
  return Value::Int(static_cast<int64_t>(n));
}

// The state pickling saves: the attribute dictionary (None when empty or
// absent), paired with a dictionary of the set slots when the class
// declares any.
Result<Value> rootGetstate(const Value& self, Args args) {
  if (!args.empty())
    return Err("TypeError", "object.__getstate__() takes no arguments (" + std::to_string(args.size()) + " given)");
  auto* inst = self.dyn<Instance>();
  if (inst == nullptr) return Value();
  Class* cls = inst->cls();
  std::vector<Ref<Str>> slotted = DeclaredSlotNames(cls);
  std::vector<Ref<Str>> fields = inst->FieldNames();
  if (slotted.empty()) return fields.empty() || classFullySlotted(cls) ? Value() : inst->Dict();
  Ref<Dict> slots = NewDict();
  for (const Ref<Str>& n : slotted)
    if (const Value* v = inst->FindField(n.get())) MUST(slots->Set(Value(n), *v));
  Ref<Dict> rest = NewDict();
  for (const Ref<Str>& n : fields)
    if (std::find(slotted.begin(), slotted.end(), n) == slotted.end())
      if (const Value* v = inst->FindField(n.get())) MUST(rest->Set(Value(n), *v));
  Value dictPart = rest->size() > 0 ? Value(rest) : Value();
  if (slots->size() == 0) return dictPart;
  return Value(NewTuple({dictPart, Value(slots)}));
}

// The two class methods; their receiver is the class.
Result<Value> rootInitSubclass(const Value& cls, Args args) {
  if (!args.empty()) {
    auto* c = cls.dyn<Class>();
    return Err("TypeError", (c ? c->name : std::string("object")) + ".__init_subclass__() takes no arguments (" +
                                std::to_string(args.size()) + " given)");
  }
  return Value();
}

Result<Value> rootSubclasshook(const Value&, Args) { return Value::NotImplemented(); }

// ---- built-in values ----

Result<Value> valueSetattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 2));
  TRY(rawSetAttr(self, InternRuntime(name).get(), args[1]));
  return Value();
}

Result<Value> valueDelattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 1));
  TRY(DelAttr(self, InternRuntime(name).get()));
  return Value();
}

// The value's record and what it owns directly (text, bytes, item slots);
// the items themselves are not counted.
Result<Value> valueSizeof(const Value& self, Args args) {
  if (!args.empty())
    return Err("TypeError", std::string(TypeName(self)) + ".__sizeof__() takes no arguments (" +
                                std::to_string(args.size()) + " given)");
  size_t n = sizeof(Value);
  if (auto* s = self.dyn<Str>()) n += sizeof(Str) + s->view().size();
  else if (auto* b = self.dyn<Bytes>()) n += sizeof(Bytes) + b->size();
  else if (auto* a = self.dyn<ByteArray>()) n += sizeof(ByteArray) + a->data.capacity();
  else if (auto* l = self.dyn<List>()) n += sizeof(List) + l->items.capacity() * sizeof(Value);
  else if (auto* t = self.dyn<Tuple>()) n += sizeof(Tuple) + t->size() * sizeof(Value);
  else if (auto* d = self.dyn<Dict>()) n += sizeof(Dict) + static_cast<size_t>(d->size()) * 3 * sizeof(Value);
  else if (auto* e = self.dyn<Set>()) n += sizeof(Set) + static_cast<size_t>(e->size()) * 2 * sizeof(Value);
  return Value::Int(static_cast<int64_t>(n));
}

Result<Value> valueInitSubclass(const Value&, Args) { return Value(); }

Result<Value> valueGetstate(const Value& self, Args args) {
  if (!args.empty())
    return Err("TypeError", "object.__getstate__() takes no arguments (" + std::to_string(args.size()) + " given)");
  return Value();
}

Result<Value> valueReduce(const Value& self, Args args) {
  if (!args.empty())
    return Err("TypeError", "object.__reduce__() takes no arguments (" + std::to_string(args.size()) + " given)");
  return ReduceBuiltinValue(self, -1);
}

Result<Value> valueReduceEx(const Value& self, Args args) {
  if (args.size() != 1)
    return Err("TypeError",
               "object.__reduce_ex__() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  if (!args[0].IsSmallInt() && !args[0].IsBool())
    return Err("TypeError", "'" + std::string(TypeName(args[0])) + "' object cannot be interpreted as an integer");
  int64_t protocol = args[0].IsBool() ? args[0].AsBool() : args[0].AsSmallInt();
  return ReduceBuiltinValue(self, protocol);
}

struct RootMethod {
  const char* name;
  NativeMethod fn;
};

constexpr RootMethod kRootMethods[] = {
    {"__str__", rootStr},    {"__repr__", rootRepr},  {"__hash__", rootHash},     {"__eq__", rootEq},
    {"__ne__", rootNe},      {"__lt__", rootOrder},   {"__le__", rootOrder},      {"__gt__", rootOrder},
    {"__ge__", rootOrder},   {"__format__", rootFormat}, {"__init__", rootInit},  {"__dir__", rootDir},
    {"__getattribute__", rootGetattribute}, {"__setattr__", rootSetattr}, {"__delattr__", rootDelattr},
    {"__sizeof__", rootSizeof},  {"__getstate__", rootGetstate},
};

// What built-in values take from the root class beyond the special methods
// their own types answer (no __init__: a list's would re-fill the list).
constexpr RootMethod kValueRootMethods[] = {
    {"__getattribute__", rootGetattribute}, {"__setattr__", valueSetattr}, {"__delattr__", valueDelattr},
    {"__dir__", rootDir},                   {"__sizeof__", valueSizeof},   {"__init_subclass__", valueInitSubclass},
    {"__reduce__", valueReduce},            {"__reduce_ex__", valueReduceEx},
    {"__getstate__", valueGetstate},
};

// The class methods of the root class, bound to the class they are read from.
constexpr RootMethod kRootClassMethods[] = {
    {"__init_subclass__", rootInitSubclass},
    {"__subclasshook__", rootSubclasshook},
};

constexpr size_t kRootCount = std::size(kRootMethods);

// `object.<name>` for the root method at position I: the object comes first.
template <size_t I>
Result<Value> unboundRoot(const Value&, Args args) {
  const RootMethod& m = kRootMethods[I];
  if (args.empty()) return Err("TypeError", std::string("unbound method object.") + m.name + " needs an argument");
  return m.fn(args[0], args.subspan(1));
}

template <size_t... I>
std::array<Value, kRootCount>* makeUnboundRoots(std::index_sequence<I...>) {
  return new std::array<Value, kRootCount>{Value(New<BuiltinMethod>(Value(), &unboundRoot<I>, kRootMethods[I].name))...};
}

// One value per name for the process, so `C.__eq__ is object.__eq__`.
const std::array<Value, kRootCount>& unboundRoots() {
  static const auto* roots = makeUnboundRoots(std::make_index_sequence<kRootCount>());
  return *roots;
}

bool dunderShaped(std::string_view n) { return n.size() >= 6 && n[0] == '_' && n[1] == '_'; }

template <size_t N>
std::optional<Value> bindRoot(const RootMethod (&table)[N], const Value& obj, const Str* name) {
  std::string_view n = name->view();
  if (!dunderShaped(n)) return std::nullopt;
  for (const RootMethod& m : table)
    if (n == m.name) return Value(New<BuiltinMethod>(obj, m.fn, m.name));
  return std::nullopt;
}

}  // namespace

std::optional<Value> RootMethodOf(const Value& obj, const Str* name) {
  if (auto m = bindRoot(kRootMethods, obj, name)) return m;
  if (auto* inst = obj.dyn<Instance>()) return bindRoot(kRootClassMethods, Value(Ref<Class>(inst->cls())), name);
  return std::nullopt;
}

std::optional<Value> RootClassAttr(const Value& cls, const Str* name) {
  std::string_view n = name->view();
  if (!dunderShaped(n)) return std::nullopt;
  for (size_t i = 0; i < kRootCount; ++i)
    if (n == kRootMethods[i].name) return unboundRoots()[i];
  return bindRoot(kRootClassMethods, cls, name);
}

Ref<Dict> RootClassDict(const Value& root) {
  // Made once (`object` and the root class are one class to scripts); every
  // read gets a copy.
  // The static holds the one reference, never released.
  static const Value& made = *[&] {
    Ref<Dict> d = NewDict();
    for (size_t i = 0; i < kRootCount; ++i) MUST(d->Set(Value(NewStr(kRootMethods[i].name)), unboundRoots()[i]));
    for (const RootMethod& m : kRootClassMethods)
      MUST(d->Set(Value(NewStr(m.name)), Value(New<BuiltinMethod>(root, m.fn, m.name))));
    return new Value(std::move(d));
  }();
  return made.as<Dict>()->Copy();
}

std::optional<Value> ValueRootMethodOf(const Value& v, const Str* name) { return bindRoot(kValueRootMethods, v, name); }

bool IsValueRootMethodName(const Str* name) {
  std::string_view n = name->view();
  if (n.size() < 6 || n[0] != '_' || n[1] != '_') return false;
  for (const RootMethod& m : kValueRootMethods)
    if (n == m.name) return true;
  return false;
}

bool IsRootMethodName(std::string_view name) {
  for (const RootMethod& m : kRootMethods)
    if (name == m.name) return true;
  for (const RootMethod& m : kValueRootMethods)
    if (name == m.name) return true;
  for (const RootMethod& m : kRootClassMethods)
    if (name == m.name) return true;
  return false;
}

}  // namespace object
