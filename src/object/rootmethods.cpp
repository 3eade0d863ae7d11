// The methods an instance inherits from the root class `object` when its
// own classes define none: `o.__str__` and the others read as attributes
// (not only reached through str(), ==, hash() or format()) give a method
// bound to o that does what the root class does.
#include "object/rootmethods.h"

#include <string>
#include <vector>

#include "object/attr.h"
#include "object/builtinmethod.h"
#include "object/bytearray.h"
#include "object/bytes.h"
#include "object/dict.h"
#include "object/exc.h"
#include "object/hash.h"
#include "object/intern.h"
#include "object/instance.h"
#include "object/introspect.h"
#include "object/list.h"
#include "object/repr.h"
#include "object/str.h"
#include "object/set.h"
#include "object/truth.h"
#include "object/tuple.h"
#include "object/valuereduce.h"

namespace object {

namespace {

// Serves both __str__ and __repr__ in the table below, so the root class's str text is the repr
// text.
Result<Value> rootRepr(const Value& self, Args) { return Value(NewStr(TRY(ReprErr(self)))); }

Result<Value> rootHash(const Value& self, Args) {
  // Two different failures: TRY passes on an error raised while hashing, while an empty result
  // means the value has no hash and gets the unhashable error.
  std::optional<int64_t> h = TRY(HashOfErr(self));
  if (!h) return ErrUnhashable(TypeName(self));
  return Value::Int(*h);
}

// Args does not include self, so the count in the message is that of the explicit arguments.
Result<Value> oneArg(Args args) {
  if (args.size() != 1) return Err("TypeError", "expected 1 argument, got " + std::to_string(args.size()));
  return args[0];
}

Result<Value> rootEq(const Value& self, Args args) {
  Value other = TRY(oneArg(args));
  // NotImplemented rather than False for a different object, so that == can still ask the other
  // operand.
  return self.Identical(other) ? Value::Bool(true) : Value::NotImplemented();
}

// The inverse of the object's own __eq__, whichever class defines it.
Result<Value> rootNe(const Value& self, Args args) {
  Value other = TRY(oneArg(args));
  // Called by name, so that an __eq__ defined in a subclass is the one inverted.
  static const Ref<Str> eq = Intern("__eq__");
  Value r = TRY(CallMethod(self, eq.get(), Args(&other, 1)));
  // Must come before the inversion: NotImplemented is no truth value here, and negating it would
  // turn "no answer" into a definite one.
  if (r.IsNotImplemented()) return r;
  return Value::Bool(!TRY(TruthyErr(r)));
}

// Stands for all four orderings. The argument count is still checked; after that the other operand
// gets its turn.
Result<Value> rootOrder(const Value&, Args args) {
  TRY(oneArg(args));
  return Value::NotImplemented();
}

Result<Value> rootFormat(const Value& self, Args args) {
  Value spec = TRY(oneArg(args));
  const Str* s = spec.dyn<Str>();
  if (s == nullptr)
    return Err("TypeError", "__format__() argument must be str, not " + std::string(TypeName(spec)));
  // Only the empty spec is understood: format(o, "") gives the display text, while ">10" fails
  // even though a str would accept it.
  if (!s->view().empty())
    return Err("TypeError", "unsupported format string passed to " + std::string(TypeName(self)) + ".__format__");
  return Value(NewStr(TRY(DisplayErr(self))));
}

// The message counts the instance as the one argument, whereas args holds just the extra ones.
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

// count must be at least 1, because args[0] is read once the count matches. The returned Str is
// borrowed from args and stays valid no longer than they do.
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
  // The raw read matters: a class's own __getattribute__ may delegate here, and a read that
  // honoured it would call it again without end. The temporary Ref keeps the interned name alive
  // until the call returns.
  return rawGetAttr(self, InternRuntime(name).get());
}

Result<Value> rootSetattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 2));
  // Raw for the same reason: a class's __setattr__ that delegates here must not be entered again.
  TRY(rawSetAttr(self, InternRuntime(name).get(), args[1]));
  return Value();
}

Result<Value> rootDelattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 1));
  auto* inst = self.dyn<Instance>();
  // Kept in a variable because both the deletion and the error text need the name. A value that is
  // no instance and an instance without that field get the same error.
  Ref<Str> n = InternRuntime(name);
  if (inst == nullptr || !inst->DeleteField(n.get())) return NoAttributeError(TypeName(self), n->view());
  return Value();
}

// The record and its field slots; what the fields refer to is not counted.
Result<Value> rootSizeof(const Value& self, Args args) {
  if (!args.empty()) return Err("TypeError", "__sizeof__() takes no arguments (" + std::to_string(args.size()) + " given)");
  // An instance with three fields counts as sizeof(Instance) + 3 * sizeof(Value).
  size_t n = sizeof(Instance);
  if (auto* inst = self.dyn<Instance>()) n += inst->FieldNames().size() * sizeof(Value);
  return Value::Int(static_cast<int64_t>(n));
}

// ---- built-in values ----

Result<Value> valueSetattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 2));
  TRY(rawSetAttr(self, InternRuntime(name).get(), args[1]));
  return Value();
}

Result<Value> valueDelattr(const Value& self, Args args) {
  const Str* name = TRY(nameArg(args, 1));
  // Built-in values have no instance fields to drop, so this takes the general delete, unlike
  // rootDelattr.
  TRY(DelAttr(self, InternRuntime(name).get()));
  return Value();
}

// The value's record and what it owns directly (text, bytes, item slots);
// the items themselves are not counted.
Result<Value> valueSizeof(const Value& self, Args args) {
  if (!args.empty())
    return Err("TypeError", std::string(TypeName(self)) + ".__sizeof__() takes no arguments (" +
                                std::to_string(args.size()) + " given)");
  // The base for every value; kinds not listed below, such as floats, report this much alone.
  // Lists and byte arrays count their capacity, so an append that fits the spare room does not
  // change the answer. Dicts and sets are estimated from their entry count: a dict of 4 adds 12 *
  // sizeof(Value) to its record.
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

// Takes any arguments and does nothing, so a call that finds no other definition succeeds.
Result<Value> valueInitSubclass(const Value&, Args) { return Value(); }

Result<Value> valueReduce(const Value& self, Args args) {
  if (!args.empty())
    return Err("TypeError", "object.__reduce__() takes no arguments (" + std::to_string(args.size()) + " given)");
  // -1 is below every protocol test in ReduceBuiltinValue, so only the forms that need no protocol
  // are given, and a byte array goes out as latin-1 text.
  return ReduceBuiltinValue(self, -1);
}

Result<Value> valueReduceEx(const Value& self, Args args) {
  if (args.size() != 1)
    return Err("TypeError",
               "object.__reduce_ex__() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  if (!args[0].IsSmallInt() && !args[0].IsBool())
    return Err("TypeError", "'" + std::string(TypeName(args[0])) + "' object cannot be interpreted as an integer");
  // A bool counts as its int value, so __reduce_ex__(True) asks for protocol 1.
  int64_t protocol = args[0].IsBool() ? args[0].AsBool() : args[0].AsSmallInt();
  return ReduceBuiltinValue(self, protocol);
}

// The name is both the key that is matched and the name given to the bound method. It should stay
// a string literal, since the table keeps just the pointer.
struct RootMethod {
  const char* name;
  NativeMethod fn;
};

// Searched from the front, so a name entered twice would be answered by its first entry.
constexpr RootMethod kRootMethods[] = {
    {"__str__", rootRepr},   {"__repr__", rootRepr},  {"__hash__", rootHash},     {"__eq__", rootEq},
    {"__ne__", rootNe},      {"__lt__", rootOrder},   {"__le__", rootOrder},      {"__gt__", rootOrder},
    {"__ge__", rootOrder},   {"__format__", rootFormat}, {"__init__", rootInit},  {"__dir__", rootDir},
    {"__getattribute__", rootGetattribute}, {"__setattr__", rootSetattr}, {"__delattr__", rootDelattr},
    {"__sizeof__", rootSizeof},
};

// What built-in values take from the root class beyond the special methods
// their own types answer (no __init__: a list's would re-fill the list).
constexpr RootMethod kValueRootMethods[] = {
    {"__getattribute__", rootGetattribute}, {"__setattr__", valueSetattr}, {"__delattr__", valueDelattr},
    {"__dir__", rootDir},                   {"__sizeof__", valueSizeof},   {"__init_subclass__", valueInitSubclass},
    {"__reduce__", valueReduce},            {"__reduce_ex__", valueReduceEx},
};

// Gives a newly made method bound to obj, or nullopt when the table lacks the name. Each read
// makes another BuiltinMethod, so two reads of o.__eq__ are separate objects.
template <size_t N>
std::optional<Value> bindRoot(const RootMethod (&table)[N], const Value& obj, const Str* name) {
  std::string_view n = name->view();
  // A cheap way out for ordinary attribute names before the scan. Six is the length of the
  // shortest entries, such as "__eq__"; a shorter name added to a table would never be found. The
  // length test also has to precede the two index reads.
  if (n.size() < 6 || n[0] != '_' || n[1] != '_') return std::nullopt;
  for (const RootMethod& m : table)
    if (n == m.name) return Value(New<BuiltinMethod>(obj, m.fn, m.name));
  return std::nullopt;
}

}  // namespace

// Does not look at obj's own classes, so the caller must search those first, or a root method
// would hide an override.
std::optional<Value> RootMethodOf(const Value& obj, const Str* name) { return bindRoot(kRootMethods, obj, name); }

std::optional<Value> ValueRootMethodOf(const Value& v, const Str* name) { return bindRoot(kValueRootMethods, v, name); }

// Answers from the names alone, with no value to bind and nothing allocated. The early test
// repeats the one in bindRoot, and the two must agree, or this could deny a name that
// ValueRootMethodOf binds.
bool IsValueRootMethodName(const Str* name) {
  std::string_view n = name->view();
  if (n.size() < 6 || n[0] != '_' || n[1] != '_') return false;
  for (const RootMethod& m : kValueRootMethods)
    if (n == m.name) return true;
  return false;
}

}  // namespace object
