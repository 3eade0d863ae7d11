// The _weakref module: weak references and proxies over the core's weak
// reference records (object/core/weakref.h), under the reference library's
// weakref and _weakrefset modules.
//
// A reference is an instance of "weakref.ReferenceType" (or of a script
// subclass: weakref.KeyedRef, weakref.WeakMethod) whose payload is the
// core's WeakRef; a proxy is an instance of "weakref.ProxyType" or
// "weakref.CallableProxyType" with the same payload, whose special methods
// forward to the referent while it lives.
#include <iterator>
#include <string>
#include <utility>

#include "builtins/common.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/classes/attr.h"
#include "object/operators/binary.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/core/collector.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/operators/equality.h"
#include "object/exceptions/exc.h"
#include "object/classes/genericalias.h"
#include "object/operators/hash.h"
#include "object/core/hooks.h"
#include "object/operators/inplace.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/membership.h"
#include "object/functions/methodobj.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"
#include "object/containers/subscript.h"
#include "object/operators/truth.h"
#include "object/operators/unary.h"
#include "object/core/weakref.h"
#include "token/token.h"

namespace builtins::weak {

using namespace object;

namespace {

// These three are declared ahead because referenceable() must ask whether a value is itself a
// reference or a proxy, while the functions that build the classes have to follow the methods they
// register.
Class* refClass();
Class* proxyClass(bool callable);
bool isProxy(const Value& v);

// Whether scripts may make a weak reference to v (the kinds CPython allows).
bool referenceable(const Value& v) {
  // A value that is not on the heap has no object for a weak reference record to point at, so it
  // is refused before obj() is called.
  if (!v.IsHeap()) return false;
  // The kind alone decides for everything but instances, which leave the switch to be judged by
  // their class below. A kind not listed here is refused, so a new heap kind has to be added to
  // become referenceable.
  switch (v.obj()->kind()) {
    case Kind::Function:
    case Kind::BoundMethod:
    case Kind::Builtin:
    case Kind::BuiltinMethod:
    case Kind::Class:
    case Kind::Set:
    case Kind::Generator:
    case Kind::Coroutine:
    case Kind::AsyncGenerator:
    case Kind::Module:
    case Kind::Code:
    case Kind::CompiledCode:
    case Kind::MemoryView:
    case Kind::File: return true;
    case Kind::Instance: break;
    default: return false;
  }
  Class* cls = v.as<Instance>()->cls();
  // References and proxies themselves, and instances of the built-in
  // exception classes, cannot be; nor can subclasses of variable-size types.
  if (IsSubclass(cls, refClass()) || isProxy(v)) {
    // For references and proxies only an explicit "__weakref__" slot somewhere in the method
    // resolution order counts. A script subclass of ReferenceType that merely omits __slots__ is
    // refused here, although the same omission is enough for an ordinary class further down.
    static const Ref<Str> weakref_slot = Intern("__weakref__");
    for (Class* k : cls->Mro())
      if (classDeclaresSlot(k, weakref_slot.get())) return true;
    return false;
  }
  // This test comes before the walk over the bases because it overrides it: a script subclass of
  // one of these four types stays refused even when it declares no __slots__.
  const std::string& base = cls->builtin_base;
  if (base == "int" || base == "tuple" || base == "bytes" || base == "bool") return false;
  // A class statement without __slots__ gives its instances the place for
  // weak references; __slots__ naming "__weakref__" does too.
  static const Ref<Str> slots = Intern("__slots__");
  static const Ref<Str> weakref_slot = Intern("__weakref__");
  // One class that gives a place is enough. With B declaring __slots__ = ("x",) over the root
  // class, B is passed over and the root ends the walk, so the answer is false; a subclass of B
  // without __slots__ answers true at its own step. The root must end the loop rather than be
  // examined like the others.
  for (Class* k : cls->Mro()) {
    if (k == ObjectClass()) break;
    // The built-in exception classes and the classes standing for built-in
    // value types give no place of their own, as the root class gives none.
    // (The registry's exception classes have no module: no name lookup for
    // the others.)
    if ((k->module.empty() && FindExceptionClass(k->name) == k) || IsValueTypeBaseClass(k)) continue;
    const Value* decl = k->attrs.Find(slots.get());
    if (decl == nullptr || classDeclaresSlot(k, weakref_slot.get())) return true;
  }
  return false;
}

Error notReferenceable(const Value& v) {
  return Err("TypeError", "cannot create weak reference to '" + typeName(v) + "' object");
}

// Null means "not a reference or proxy", and callers rely on that instead of checking the class
// first. A value that is no instance gives null at once.
WeakRef* payloadOf(const Value& v) {
  auto* inst = v.dyn<Instance>();
  return inst ? WeakRef::From(inst->payload) : nullptr;
}

// The class is compared by identity, not through IsSubclass(). Both proxy classes are built by the
// first call that gets this far, if they don't exist yet.
bool isProxy(const Value& v) {
  auto* inst = v.dyn<Instance>();
  return inst && (inst->cls() == proxyClass(false) || inst->cls() == proxyClass(true));
}

// Fetches the receiver of a native method, which arrives as args[0]. The test is on the payload
// and not on the class, so instances of script subclasses pass. The method and type names serve
// only the error text. Once it has succeeded, args is known to hold at least one element, which
// the size() - 1 in the callers' messages depends on.
Result<WeakRef*> self(Args args, std::string_view method, std::string_view type) {
  if (!args.empty())
    if (WeakRef* w = payloadOf(args[0])) return w;
  return Err("TypeError", "descriptor '" + std::string(method) + "' for '" + std::string(type) +
                              "' objects doesn't apply to a '" + (args.empty() ? std::string("NoneType") : typeName(args[0])) +
                              "' object");
}

// A dead record yields None, which is also what calling a dead reference returns to the script.
Value referentOf(const WeakRef* w) { return w->referent() ? Value(w->referent()) : Value(); }

// The object and callback of ref(ob[, callback]) / proxy(ob[, callback]).
Status unpackArgs(Args args, size_t first, Kwargs kwargs, std::string_view fn, std::string_view who, Value& ob,
                  Value& callback) {
  // Here "first" is the number of leading arguments to skip: 1 for __new__ and __init__, whose
  // args[0] is the class or the instance, and 0 for the plain function proxy().
  if (!kwargs.empty()) return Err("TypeError", std::string(who) + "() takes no keyword arguments");
  // The subtraction is unsigned, so callers must make sure that args holds at least "first"
  // elements. refNew() and refInit() check args[0] before they call.
  size_t n = args.size() - first;
  if (n < 1) return Err("TypeError", std::string(fn) + " expected at least 1 argument, got " + std::to_string(n));
  if (n > 2) return Err("TypeError", std::string(fn) + " expected at most 2 arguments, got " + std::to_string(n));
  ob = args[first];
  // A missing callback and an explicit None end up the same, so ref(x, None) can share the plain
  // reference just as ref(x) does.
  callback = n == 2 ? args[first + 1] : Value();
  return Ok();
}

// A new reference or proxy of class cls, or the shared plain one when the
// call asks for exactly that and the object has one.
Result<Value> make(Class* cls, Class* plain, const Value& ob, Value callback, WeakRef::Role basic) {
  if (!referenceable(ob)) return notReferenceable(ob);
  // Sharing needs the exact plain class and no callback. A subclass instance may carry state of
  // its own and a callback belongs to one reference, so both get a new record.
  bool shared = cls == plain && callback.IsNone();
  // The role keeps plain references and plain proxies apart in the object's one list of records.
  // After r = ref(x), a second ref(x) finds the Basic record and returns r itself, whereas ref(x,
  // f) skips the search and is stored under Role::Other, so no later call can pick it up as the
  // shared one.
  if (shared)
    for (WeakRef* w : WeakRefsTo(ob.obj()))
      if (w->role() == basic) return Value(w->owner());
  // The instance is made before the record because NewWeakRef() takes it as the owner. That owner
  // is what the search above and getweakrefs() hand back to scripts.
  Ref<Instance> inst = NewInstance(cls);
  inst->payload = Value(NewWeakRef(ob.obj(), inst.get(), std::move(callback), shared ? basic : WeakRef::Role::Other));
  return Value(std::move(inst));
}

// --- ReferenceType ----------------------------------------------------------

Result<Value> refNew(const Value&, Args args, Kwargs kwargs) {
  // The class to instantiate is args[0]. It goes on to make() as it is, so a call through a script
  // subclass gives an instance of that subclass and is never answered with the shared plain
  // reference.
  if (args.empty() || !args[0].Is(Kind::Class)) return Err("TypeError", "ReferenceType.__new__(X): X is not a type object");
  Value ob, callback;
  TRY(unpackArgs(args, 1, kwargs, "__new__", "ref", ob, callback));
  return make(args[0].as<Class>(), refClass(), ob, std::move(callback), WeakRef::Role::Basic);
}

// Checks the arguments as __new__ does; the reference is made already.
Result<Value> refInit(const Value&, Args args, Kwargs kwargs) {
  TRY(self(args, "__init__", "weakref.ReferenceType"));
  // The unpacked values are dropped: calling __init__ again on a reference changes neither its
  // referent nor its callback.
  Value ob, callback;
  TRY(unpackArgs(args, 1, kwargs, "__init__", "ref", ob, callback));
  return Value();
}

Result<Value> refCall(const Value&, Args args, Kwargs kwargs) {
  WeakRef* w = TRY(self(args, "__call__", "weakref.ReferenceType"));
  // The receiver is not counted in the message, so r(1) reports 1 given although args holds two
  // elements.
  if (args.size() > 1 || !kwargs.empty()) {
    if (!kwargs.empty()) return Err("TypeError", "weakref() takes no keyword arguments");
    return Err("TypeError", "weakref() takes exactly 0 arguments (" + std::to_string(args.size() - 1) + " given)");
  }
  return referentOf(w);
}

Result<Value> refHash(const Value&, Args args) {
  WeakRef* w = TRY(self(args, "__hash__", "weakref.ReferenceType"));
  // The cached hash is looked at before the referent. A reference hashed while its referent lived
  // therefore keeps its hash after the referent dies and can still be found in a dict or set; one
  // that was never hashed in time raises TypeError.
  if (w->hashed) return Value::Int(w->hash);
  if (w->referent() == nullptr) return Err("TypeError", "weak object has gone away");
  Value o = referentOf(w);
  // There are two ways to fail: an error raised while hashing is passed on by TRY, and an empty
  // result means that the type has no hash.
  auto h = TRY(HashOfErr(o));
  if (!h) return Err("TypeError", "unhashable type: '" + typeName(o) + "'");
  w->hash = *h;
  w->hashed = true;
  return Value::Int(*h);
}

// == and != compare the referents while both live, the references after.
template <bool Eq>
Result<Value> refCompare(const Value&, Args args) {
  WeakRef* w = TRY(self(args, Eq ? "__eq__" : "__ne__", "weakref.ReferenceType"));
  if (args.size() != 2) return Err("TypeError", "expected 1 argument, got " + std::to_string(args.size() - 1));
  // A proxy has a payload too, so the class has to be checked as well. Comparing a reference with
  // a proxy or any other value gives NotImplemented, which leaves the other operand its turn.
  WeakRef* other = payloadOf(args[1]);
  if (other == nullptr || !IsSubclass(args[1].as<Instance>()->cls(), refClass())) return Value::NotImplemented();
  // With either side dead only identity is left. For a dead r, r == r gives true == true, which is
  // true, and r != r gives true == false, which is false; comparing with Eq serves both operators.
  if (w->referent() == nullptr || other->referent() == nullptr)
    return Value::Bool((args[0].obj() == args[1].obj()) == Eq);
  // Comparing the referents can run script code and raise, and such an error is passed on instead
  // of being taken for "not equal".
  bool same = TRY(EqualErr(referentOf(w), referentOf(other)));
  return Value::Bool(same == Eq);
}

// The buffer has room to spare: a 64-bit address needs "0x", 16 digits and the terminator, 19
// bytes of the 32.
std::string at(const Obj* o) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%#zx", reinterpret_cast<size_t>(o));
  return buf;
}

// "<weakref at 0x..; to 'C' at 0x.. (name)>" or "<weakref at 0x..; dead>".
Result<Value> describe(const Value& self, const WeakRef& w, std::string_view kind) {
  // This must work on a dead record too, which is why refRepr() and proxyRepr() get the payload
  // through self() and not through live().
  std::string out = "<" + std::string(kind) + " at " + at(self.obj());
  if (w.referent() == nullptr) return Value(NewStr(out + "; dead>"));
  Value o = referentOf(&w);
  out += "; to '" + typeName(o) + "' at " + at(o.obj());
  // Only references show the referent's name; a proxy's text ends after the address.
  if (kind == "weakref") {
    static const Ref<Str> name_attr = Intern("__name__");
    auto name = GetAttrOpt(o, name_attr.get());
    // Three outcomes are kept apart: a lookup that raised is passed on, while an absent name or
    // one that is None just leaves the parentheses out.
    if (name.is_error()) return name.take_error();
    if (name.value() && !name.value()->IsNone()) {
      // A string name is shown without quotes, so a function f gives "(f)"; any other value is
      // shown by its repr.
      std::string text = TRY(ReprErr(*name.value()));
      out += " (" + (name.value()->Is(Kind::Str) ? std::string(name.value()->as<Str>()->view()) : text) + ")";
    }
  }
  return Value(NewStr(out + ">"));
}

Result<Value> refRepr(const Value&, Args args) {
  WeakRef* w = TRY(self(args, "__repr__", "weakref.ReferenceType"));
  return describe(args[0], *w, "weakref");
}

Result<Value> refCallback(const Value&, Args args) {
  WeakRef* w = TRY(self(args, "__callback__", "weakref.ReferenceType"));
  return w->callback();
}

Result<Value> classGetItem(const Value&, Args args) {
  // Two arguments are expected because the ClassMethod wrapper puts the class in front of the
  // subscript.
  if (args.size() != 2) return Err("TypeError", "__class_getitem__ expected 1 argument");
  return Value(NewGenericAlias(args[0], args[1]));
}

// A class whose instances only its own __new__ makes; process-wide.
Class* nativeClass(const char* name) {
  // release() gives up the owning Ref without dropping its count, so the class stays alive for the
  // rest of the process and raw Class pointers to it remain valid.
  Class* k = New<Class>(name, std::vector<Ref<Class>>{}).release();
  k->module = "weakref";
  k->native_new = true;
  // The empty tuple declares no slots, so these classes offer no "__weakref__" for referenceable()
  // to find.
  k->attrs.Set(Intern("__slots__"), Value(NewTuple({})));
  return k;
}

Class* refClass() {
  // The static initializer builds the class once, on the first call, and later calls return the
  // same pointer. The comparisons with refClass() in make() and referenceable() depend on that
  // identity.
  static Class* c = [] {
    Class* k = nativeClass("weakref.ReferenceType");
    AddNativeMethod(k, "__new__", refNew);
    AddNativeMethod(k, "__init__", refInit);
    AddNativeMethod(k, "__call__", refCall);
    AddNativeMethod(k, "__hash__", refHash);
    AddNativeMethod(k, "__eq__", refCompare<true>);
    AddNativeMethod(k, "__ne__", refCompare<false>);
    AddNativeMethod(k, "__repr__", refRepr);
    auto p = New<Property>();
    // The getter is built with an empty receiver; the reference being read reaches refCallback()
    // as args[0], where self() looks for it.
    p->getter = Value(New<BuiltinMethod>(Value(), refCallback, "__callback__"));
    k->attrs.Set(Intern("__callback__"), Value(std::move(p)));
    auto cgi = New<ClassMethod>(Value(New<BuiltinMethod>(Value(), classGetItem, "__class_getitem__")));
    k->attrs.Set(Intern("__class_getitem__"), Value(std::move(cgi)));
    return k;
  }();
  return c;
}

// --- ProxyType and CallableProxyType ----------------------------------------

Result<Value> live(Args args, std::string_view method) {
  // Each forwarding method starts here, so the receiver is checked first and a dead referent
  // raises ReferenceError before the remaining arguments are examined. The error text names
  // ProxyType for callable proxies as well.
  WeakRef* w = TRY(self(args, method, "weakref.ProxyType"));
  if (w->referent() == nullptr) return Err("ReferenceError", "weakly-referenced object no longer exists");
  return referentOf(w);
}

// The other operand, or its referent when it is a proxy.
Result<Value> unwrapProxy(const Value& v) {
  // Only proxies are looked through. A weak reference used as an operand stays a reference, as
  // does any other value.
  WeakRef* w = isProxy(v) ? payloadOf(v) : nullptr;
  if (w == nullptr) return v;
  if (w->referent() == nullptr) return Err("ReferenceError", "weakly-referenced object no longer exists");
  return referentOf(w);
}

Result<Value> proxyGetAttr(const Value&, Args args) {
  Value o = TRY(live(args, "__getattr__"));
  if (args.size() != 2 || !args[1].Is(Kind::Str)) return Err("TypeError", "attribute name must be string");
  // The temporary returned by Intern() lives until the end of the full expression, so the raw
  // pointer stays valid for the whole lookup. The two methods below rely on the same thing.
  return GetAttr(o, Intern(args[1].as<Str>()->view()).get());
}

Result<Value> proxySetAttr(const Value&, Args args) {
  // The write lands on the referent, so it is visible through every other reference to that
  // object.
  Value o = TRY(live(args, "__setattr__"));
  if (args.size() != 3 || !args[1].Is(Kind::Str)) return Err("TypeError", "attribute name must be string");
  TRY(SetAttr(o, Intern(args[1].as<Str>()->view()).get(), args[2]));
  return Value();
}

Result<Value> proxyDelAttr(const Value&, Args args) {
  Value o = TRY(live(args, "__delattr__"));
  if (args.size() != 2 || !args[1].Is(Kind::Str)) return Err("TypeError", "attribute name must be string");
  TRY(DelAttr(o, Intern(args[1].as<Str>()->view()).get()));
  return Value();
}

Result<Value> proxyRepr(const Value&, Args args) {
  // self() is used here in place of live(), so printing a dead proxy gives "<weakproxy at 0x..;
  // dead>" and raises nothing.
  WeakRef* w = TRY(self(args, "__repr__", "weakref.ProxyType"));
  return describe(args[0], *w, "weakproxy");
}

Result<Value> proxyStr(const Value&, Args args) {
  // Unlike repr, str shows the referent's own text and therefore fails once the referent is gone.
  Value o = TRY(live(args, "__str__"));
  return Value(NewStr(TRY(DisplayErr(o))));
}

Result<Value> proxyBool(const Value&, Args args) {
  Value o = TRY(live(args, "__bool__"));
  return Value::Bool(TRY(TruthyErr(o)));
}

Result<Value> proxyHash(const Value&, Args args) {
  // Hashing is refused even while the referent lives and is hashable itself, so a proxy cannot
  // serve as a dict key.
  return Err("TypeError", "unhashable type: '" + (args.empty() ? std::string("weakref.ProxyType") : typeName(args[0])) + "'");
}

// The special methods that call the referent's own through the generic
// operations: one row per method, the operation chosen by its name.
template <int Op>
Result<Value> proxyForward(const Value&, Args args) {
  // Op indexes this table, so its order must match both the cases below and the numbers
  // proxyClass() registers: 3 is "__getitem__" in all three places.
  static constexpr const char* kNames[] = {"__len__", "__iter__", "__next__", "__getitem__", "__setitem__",
                                           "__delitem__", "__contains__", "__eq__", "__ne__"};
  Value o = TRY(live(args, kNames[Op]));
  // The count leaves out the proxy itself: __setitem__ wants 2, a key and a value, so args must
  // hold 3.
  auto want = [&](size_t n) -> Status {
    if (args.size() != n + 1)
      return Err("TypeError", std::string(kNames[Op]) + " expected " + std::to_string(n) + " arguments, got " +
                                  std::to_string(args.size() - 1));
    return Ok();
  };
  switch (Op) {
    case 0: {
      TRY(want(0));
      static const Ref<Str> len = Intern("__len__");
      return CallMethod(o, len.get(), {});
    }
    case 1: {
      TRY(want(0));
      static const Ref<Str> iter = Intern("__iter__");
      return CallMethod(o, iter.get(), {});
    }
    case 2: {
      TRY(want(0));
      static const Ref<Str> next = Intern("__next__");
      return CallMethod(o, next.get(), {});
    }
    // The key goes to the referent as given; even when it is a proxy it is not unwrapped, in
    // contrast to the operand of a comparison.
    case 3: TRY(want(1)); return Index(o, args[1]);
    case 4: TRY(want(2)); TRY(SetItem(o, args[1], args[2])); return Value();
    case 5: TRY(want(1)); TRY(DelItem(o, args[1])); return Value();
    case 6: TRY(want(1)); return Value::Bool(TRY(Contains(o, args[1])));
    default: {
      TRY(want(1));
      // The other side's referent when it is a proxy too.
      Value other = TRY(unwrapProxy(args[1]));
      // Inequality is the negation of equality, and the referent's own __ne__ is not asked for by
      // name. For Op 8 with equal operands, same is true and Op == 7 is false, so the result is
      // false.
      bool same = TRY(EqualErr(o, other));
      return Value::Bool(same == (Op == 7));
    }
  }
}

// The operators, each on the referent (and on the other operand's referent
// when that is a proxy too), under the operator's own method names: plain,
// reflected and in place; the comparisons only plain.
constexpr token::Type kProxyOperators[] = {
    token::Type::Plus,   token::Type::Minus, token::Type::Star,   token::Type::Slash,  token::Type::DoubleSlash,
    token::Type::Percent, token::Type::DoubleStar, token::Type::At, token::Type::LShift, token::Type::RShift,
    token::Type::Amp,    token::Type::Caret, token::Type::Pipe,   token::Type::Less,   token::Type::LessEq,
    token::Type::Greater, token::Type::GreaterEq,
};

// The numbers for "way" are 0 for plain, 1 for reflected and 2 for in place. A null in-place name
// is how addOperator() recognizes a comparison.
const char* operatorMethod(int64_t op, int way) {
  OperatorMethods names = OperatorMethodNames(op);
  return way == 0 ? names.name : way == 1 ? names.reflected : names.inplace;
}

template <size_t Row, int Way>
Result<Value> proxyOperator(const Value&, Args args) {
  auto op = static_cast<int64_t>(kProxyOperators[Row]);
  const char* name = operatorMethod(op, Way);
  Value o = TRY(live(args, name));
  if (args.size() != 2)
    return Err("TypeError", std::string(name) + " expected 1 argument, got " + std::to_string(args.size() - 1));
  // A second proxy whose referent has died raises ReferenceError as well, even though the receiver
  // is alive.
  Value other = TRY(unwrapProxy(args[1]));
  // In the reflected form the proxy stood on the right, so the operands are swapped back: 10 - p
  // arrives with p as the receiver and 10 as the argument, and is computed as 10 minus the
  // referent.
  if (Way == 1) return Binary(op, other, o);
  // The result is returned as it comes and is not wrapped again, so after p += x the name p holds
  // that result and no longer the proxy.
  if (Way == 2) return InplaceBinary(op, o, other);
  return Binary(op, o, other);
}

template <size_t Row>
void addOperator(Class* k) {
  auto op = static_cast<int64_t>(kProxyOperators[Row]);
  // Each pair of row and way is its own instantiation, because a registered function gets only its
  // arguments and could not tell otherwise which operator it stands for.
  AddNativeMethod(k, operatorMethod(op, 0), &proxyOperator<Row, 0>);
  // A comparison's reflected method is another comparison, its own row.
  if (operatorMethod(op, 2) == nullptr) return;
  AddNativeMethod(k, operatorMethod(op, 1), &proxyOperator<Row, 1>);
  AddNativeMethod(k, operatorMethod(op, 2), &proxyOperator<Row, 2>);
}

// Row runs over the indexes of kProxyOperators, here 0 to 16, so an operator added to the table
// gets its methods without a change here.
template <size_t... Row>
void addOperators(Class* k, std::index_sequence<Row...>) {
  (addOperator<Row>(k), ...);
}

// -p, +p, ~p on the referent; abs(p), int(p), float(p) and index(p)
// through the builtins that do them.
template <int Op>
Result<Value> proxyUnary(const Value&, Args args) {
  static constexpr const char* kNames[] = {"__neg__", "__pos__", "__invert__", "__abs__", "__int__", "__float__",
                                           "__index__"};
  // This table runs parallel to kNames. A null entry marks an operation that is handled by its own
  // branch below.
  static constexpr const char* kBuiltins[] = {nullptr, nullptr, nullptr, "abs", "int", "float", nullptr};
  Value o = TRY(live(args, kNames[Op]));
  if (args.size() != 1)
    return Err("TypeError", std::string(kNames[Op]) + "() takes no arguments (" + std::to_string(args.size() - 1) + " given)");
  if constexpr (Op == 0) return Unary(static_cast<int64_t>(token::Type::Minus), o);
  if constexpr (Op == 1) return Unary(static_cast<int64_t>(token::Type::Plus), o);
  if constexpr (Op == 2) return Unary(static_cast<int64_t>(token::Type::Tilde), o);
  if constexpr (Op == 6) {
    static const Ref<Str> index = Intern("__index__");
    // An int or bool referent already is its own index and is returned as it stands; any other
    // referent must supply __index__ itself.
    if (!o.IsInt() && !o.IsBool()) return CallMethod(o, index.get(), {});
    return o;
  }
  if constexpr (kBuiltins[Op] != nullptr) {
    // Going through the builtin applies its own conversion rules and errors, the same ones the
    // script would get by calling it on the referent directly.
    Value arg[1] = {o};
    return hooks().call(BuiltinValue(kBuiltins[Op]), arg);
  }
  return o;
}

Result<Value> proxyCall(const Value&, Args args, Kwargs kwargs) {
  Value o = TRY(live(args, "__call__"));
  // The proxy is cut off the front, so the referent sees just the arguments the script wrote.
  return hooks().call_kw(o, args.subspan(1), kwargs);
}

Class* proxyClass(bool callable) {
  static Class* classes[2] = {nullptr, nullptr};
  Class*& c = classes[callable];
  if (c != nullptr) return c;
  Class* k = nativeClass(callable ? "weakref.CallableProxyType" : "weakref.ProxyType");
  // The cache slot is filled before the methods are added. Should anything during registration ask
  // for this class again, it gets this one and does not start building a second.
  c = k;
  AddNativeMethod(k, "__getattr__", proxyGetAttr);
  AddNativeMethod(k, "__setattr__", proxySetAttr);
  AddNativeMethod(k, "__delattr__", proxyDelAttr);
  AddNativeMethod(k, "__repr__", proxyRepr);
  AddNativeMethod(k, "__str__", proxyStr);
  AddNativeMethod(k, "__bool__", proxyBool);
  AddNativeMethod(k, "__hash__", proxyHash);
  // The template numbers here and at the unary methods below are positions in the kNames tables of
  // proxyForward() and proxyUnary(); changing an order means changing both sides.
  AddNativeMethod(k, "__len__", proxyForward<0>);
  AddNativeMethod(k, "__iter__", proxyForward<1>);
  AddNativeMethod(k, "__next__", proxyForward<2>);
  AddNativeMethod(k, "__getitem__", proxyForward<3>);
  AddNativeMethod(k, "__setitem__", proxyForward<4>);
  AddNativeMethod(k, "__delitem__", proxyForward<5>);
  AddNativeMethod(k, "__contains__", proxyForward<6>);
  AddNativeMethod(k, "__eq__", proxyForward<7>);
  AddNativeMethod(k, "__ne__", proxyForward<8>);
  addOperators(k, std::make_index_sequence<std::size(kProxyOperators)>());
  AddNativeMethod(k, "__neg__", proxyUnary<0>);
  AddNativeMethod(k, "__pos__", proxyUnary<1>);
  AddNativeMethod(k, "__invert__", proxyUnary<2>);
  AddNativeMethod(k, "__abs__", proxyUnary<3>);
  AddNativeMethod(k, "__int__", proxyUnary<4>);
  AddNativeMethod(k, "__float__", proxyUnary<5>);
  AddNativeMethod(k, "__index__", proxyUnary<6>);
  // This is the only method in which the two classes differ, so a plain proxy offers no __call__
  // of its own.
  if (callable) AddNativeMethod(k, "__call__", proxyCall);
  return k;
}

// --- module functions -------------------------------------------------------

Result<Value> proxyFn(const Value&, Args args, Kwargs kwargs) {
  Value ob, callback;
  TRY(unpackArgs(args, 0, kwargs, "proxy", "proxy", ob, callback));
  if (!referenceable(ob)) return notReferenceable(ob);
  static const Ref<Str> call = Intern("__call__");
  // The proxy class is settled when the proxy is made. For an instance, __call__ is looked up on
  // its class, so a __call__ stored on the instance alone does not make the proxy callable.
  bool callable = ob.Is(Kind::Function) || ob.Is(Kind::BoundMethod) || ob.Is(Kind::Builtin) ||
                  ob.Is(Kind::BuiltinMethod) || ob.Is(Kind::Class) ||
                  (ob.Is(Kind::Instance) && ClassLookup(ob.as<Instance>()->cls(), call.get()) != nullptr);
  Class* cls = proxyClass(callable);
  // The class is passed as the plain one too, so whether the proxy is shared depends on the
  // callback alone.
  return make(cls, cls, ob, std::move(callback), WeakRef::Role::BasicProxy);
}

Result<Value> getweakrefcount(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "getweakrefcount() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  if (!args[0].IsHeap()) return Value::Int(0);
  // References and proxies are counted alike. As plain ones are shared, two calls of ref(x) add 1,
  // not 2.
  return Value::Int(static_cast<int64_t>(WeakRefsTo(args[0].obj()).size()));
}

Result<Value> getweakrefs(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "getweakrefs() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  std::vector<Value> out;
  if (args[0].IsHeap())
    for (WeakRef* w : WeakRefsTo(args[0].obj())) out.emplace_back(w->owner());
  return Value(NewList(std::move(out)));
}

// Deletes d[key] when it is still a dead reference (a callback of the weak
// dictionaries, which must not remove an entry set again meanwhile).
Result<Value> removeDeadWeakref(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "_remove_dead_weakref expected 2 arguments, got " + std::to_string(args.size()));
  auto* d = args[0].dyn<Dict>();
  if (d == nullptr) return Err("TypeError", "_remove_dead_weakref() argument 1 must be dict, not " + typeName(args[0]));
  // A failing lookup, such as one with an unhashable key, is passed on, while a key that is
  // already gone is no error.
  auto found = TRY(d->Lookup(args[1]));
  if (found == nullptr) return Value();
  WeakRef* w = payloadOf(*found);
  // The entry is judged again at the time of the call. If the key was given a live reference since
  // the callback was queued, the referent is not null and the entry stays; a value that is no weak
  // reference stays too.
  if (w != nullptr && w->referent() == nullptr) TRY(d->Delete(args[1]));
  return Value();
}

// A full collection for gc.collect(): weak references to what it frees
// are cleared at once, their callbacks queued for the next statement.
Result<Value> collectCycles(const Value&, Args) {
  return Value::Int(static_cast<int64_t>(CollectCycles()));
}

}  // namespace

}  // namespace builtins::weak

namespace builtins {

Ref<Module> WeakrefModule() {
  using namespace weak;
  // Both names hold the same class object, so a script comparing ref with ReferenceType by
  // identity gets true.
  Value ref = Value(Ref<Class>(refClass()));
  return ModuleBuilder("_weakref")
      .value("ref", ref)
      .value("ReferenceType", ref)
      .value("ProxyType", Value(Ref<Class>(proxyClass(false))))
      .value("CallableProxyType", Value(Ref<Class>(proxyClass(true))))
      .kwfn("proxy", proxyFn)
      .fn("getweakrefcount", getweakrefcount)
      .fn("getweakrefs", getweakrefs)
      .fn("_remove_dead_weakref", removeDeadWeakref)
      .fn("_collect", collectCycles)
      .build();
}

}  // namespace builtins
