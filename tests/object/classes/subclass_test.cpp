/*
 * Checks classes derived from built-in types, whose instances carry the built-in value as a
 * payload. Derived makes an empty subclass, Construct runs __new__ and then __init__ on it with
 * the same positional arguments, and Payload turns the outcome or the error into text for the
 * table. Later tests look at repeated __init__ calls, at modules, which keep fields instead of a
 * payload, and at when the payload may answer for its instance.
 */
#include "object/classes/subclass.h"

#include <gtest/gtest.h>

#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace subclass_test {

Value I(int64_t i) { return Value::Int(i); }
Value L(std::vector<Value> items) { return Value(NewList(std::move(items))); }
Value T(std::vector<Value> items) { return Value(NewTuple(std::move(items))); }

// A class `NAME(base)` with an empty body.
Ref<Class> Derived(std::string_view base) {
  // BuiltinBaseClass answers with a null pointer for a type that can't be a base, so pass only
  // names it knows.
  auto c = New<Class>("Sub", std::vector<Ref<Class>>{Ref<Class>(BuiltinBaseClass(base))});
  // Creating a Class directly does not go through a class statement, so the inherited base is
  // recorded here by hand.
  c->builtin_base = InheritedBuiltinBase(c.get());
  return c;
}

// C(args, kwargs) as instance creation does it: __new__, then __init__.
Result<Value> Construct(const Ref<Class>& c, std::vector<Value> args, std::vector<Kwarg> kwargs = {}) {
  // The subclass defines nothing itself, so both lookups end at the methods of its built-in base.
  const Value* nw = ClassLookup(c.get(), "__new__");
  const Value* in = ClassLookup(c.get(), "__init__");
  std::vector<Value> new_args = {Value(c)};
  new_args.insert(new_args.end(), args.begin(), args.end());
  // __new__ gets the positional arguments but no keywords. A wrong keyword or keyword item can
  // therefore show its effect in __init__ alone.
  Value inst = TRY(nw->as<BuiltinMethod>()->Call(new_args, {}));
  // The same list serves both calls: slot 0 changes from the class to the new instance, and the
  // arguments stay behind it.
  new_args[0] = inst;
  TRY(in->as<BuiltinMethod>()->Call(new_args, kwargs));
  return inst;
}

std::string Payload(const Ref<Class>& c, std::vector<Value> args, std::vector<Kwarg> kwargs = {}) {
  auto r = Construct(c, std::move(args), std::move(kwargs));
  if (r.is_error()) return ErrorText(r.error());
  return Repr(r.value().as<Instance>()->payload);
}

TEST(BuiltinBaseClass, OneClassPerName) {
  // Compares pointers: asking twice must give the very same class object.
  EXPECT_EQ(BuiltinBaseClass("int"), BuiltinBaseClass("int"));
  EXPECT_EQ(BuiltinBaseClass("int")->builtin_base, "int");
  // A range can't serve as a base, so there is no class for it.
  EXPECT_EQ(BuiltinBaseClass("range"), nullptr);
  EXPECT_NE(BuiltinBaseClass("module"), nullptr);
}

TEST(PopulatePayload, ByKind) {
  auto big = [] {
    Mpz z;
    mpz_ui_pow_ui(z, 2, 70);
    return MakeBig(z);
  }();
  Value ab(NewBytes("ab"));
  // Both steps see the same arguments, so a list must not end up doubled. For a list, surplus
  // arguments and keywords are ignored. For a dict, the pairs are joined by the keywords, and an
  // element that is not a pair is a ValueError, be it (1, 2, 3) or a bare 1. A str made from bytes
  // holds the text b'ab', whose own quotes make its representation use double quotes.
  struct Case {
    const char* base;
    std::vector<Value> args;
    std::vector<Kwarg> kwargs;
    std::string want;
  } cases[] = {
      {"int", {}, {}, "0"},
      {"int", {I(7)}, {}, "7"},
      {"int", {Value::Bool(true)}, {}, "1"},
      {"int", {big}, {}, "1180591620717411303424"},
      {"int", {L({I(7)})}, {}, "TypeError: int() argument must be a number or string"},
      {"float", {I(2)}, {}, "2.0"},
      {"float", {L({I(1)})}, {}, "TypeError: float() argument must be a number or string"},
      {"str", {I(5)}, {}, "'5'"},
      {"str", {}, {}, "''"},
      {"str", {ab}, {}, "\"b'ab'\""},
      {"bytes", {ab}, {}, "b'ab'"},
      {"bytes", {L({I(1), I(2)})}, {}, "b'\\x01\\x02'"},
      {"bytes", {I(3)}, {}, "b'\\x00\\x00\\x00'"},
      {"bytes", {I(-1)}, {}, "ValueError: negative count"},
      {"bytes", {L({I(256)})}, {}, "ValueError: bytes must be in range(0, 256)"},
      {"bytes", {Value::Float(1.5)}, {}, "TypeError: cannot convert 'float' object to bytes"},
      {"bytearray", {L({I(1), I(2)})}, {}, "bytearray(b'\\x01\\x02')"},
      {"bytearray", {I(2)}, {}, "bytearray(b'\\x00\\x00')"},
      {"bytearray", {L({I(256)})}, {}, "ValueError: byte must be in range(0, 256)"},
      {"bytearray", {Value()}, {}, "TypeError: cannot convert 'NoneType' object to bytearray"},
      {"list", {T({I(1), I(2)})}, {}, "[1, 2]"},
      {"list", {L({I(1)}), L({I(2)})}, {}, "[1]"},
      {"list", {}, {Kwarg{Intern("x"), I(1)}}, "[]"},
      {"list", {I(5)}, {}, "TypeError: 'int' object is not iterable"},
      {"tuple", {L({I(1)})}, {}, "(1,)"},
      {"dict", {L({T({I(1), I(2)})})}, {Kwarg{Intern("a"), I(3)}}, "{1: 2, 'a': 3}"},
      {"dict", {}, {Kwarg{Intern("a"), I(1)}}, "{'a': 1}"},
      {"dict", {L({T({I(1), I(2), I(3)})})}, {}, "ValueError: dictionary update sequence element has length != 2"},
      {"dict", {L({I(1)})}, {}, "ValueError: dictionary update sequence element has length != 2"},
      {"set", {L({I(1), I(1), I(2)})}, {}, "{1, 2}"},
      {"frozenset", {L({I(1)})}, {}, "frozenset({1})"},
  };
  for (const Case& c : cases) {
    // Names the base and the arguments of a failing row.
    SCOPED_TRACE(std::string(c.base) + " " + Repr(Value(NewTuple(c.args))));
    EXPECT_EQ(Payload(Derived(c.base), c.args, c.kwargs), c.want);
  }
}

TEST(PopulatePayload, InitAddsToSetsAndReplacesLists) {
  for (const char* base : {"set", "list"}) {
    auto c = Derived(base);
    Value inst = Construct(c, {L({I(1), I(2)})}).take_value();
    std::vector<Value> again = {inst, L({I(3)})};
    // Calls __init__ a second time on a finished instance. The set keeps its items and becomes {1,
    // 2, 3}, while the list drops its old ones and becomes [3].
    ASSERT_TRUE(ClassLookup(c.get(), "__init__")->as<BuiltinMethod>()->Call(again).ok());
    EXPECT_EQ(Repr(inst.as<Instance>()->payload), std::string(base) == "set" ? "{1, 2, 3}" : "[3]");
  }
}

TEST(PopulatePayload, ImmutablePayloadIgnoresInit) {
  auto c = Derived("int");
  Value inst = Construct(c, {I(4)}).take_value();
  std::vector<Value> again = {inst, I(9)};
  // The payload of an int is settled in __new__, so a later __init__ with 9 succeeds but leaves
  // the 4 in place.
  ASSERT_TRUE(ClassLookup(c.get(), "__init__")->as<BuiltinMethod>()->Call(again).ok());
  EXPECT_EQ(Repr(inst.as<Instance>()->payload), "4");
}

TEST(PopulatePayload, NewNeedsAnArgument) {
  const Value* nw = ClassLookup(BuiltinBaseClass("int"), "__new__");
  // Even the class is missing from this call. It is the one argument __new__ can't do without.
  EXPECT_EQ(ErrorText(nw->as<BuiltinMethod>()->Call({}).error()), "TypeError: int.__new__(): not enough arguments");
  // The built-in base can itself be the class to create, and the result is then an instance of
  // that base.
  std::vector<Value> args = {Value(Ref<Class>(BuiltinBaseClass("int"))), I(5)};
  Value made = nw->as<BuiltinMethod>()->Call(args).take_value();
  EXPECT_EQ(made.as<Instance>()->cls(), BuiltinBaseClass("int"));
}

TEST(ModuleBaseClass, NameAndDoc) {
  auto c = Derived("module");
  Value inst = Construct(c, {Value(NewStr("m"))}).take_value();
  // For a module the argument goes into the field __name__, and the payload stays None. The field
  // __doc__ is present even when no text for it was given.
  EXPECT_EQ(Repr(*inst.as<Instance>()->FindField("__name__")), "'m'");
  EXPECT_TRUE(inst.as<Instance>()->FindField("__doc__")->IsNone());
  EXPECT_TRUE(inst.as<Instance>()->payload.IsNone());
}

TEST(InheritedBuiltinBase, DepthFirst) {
  auto plain = New<Class>("P", std::vector<Ref<Class>>{});
  auto lst = Derived("list");
  // The base without a built-in type comes first. It adds nothing, and the search goes on to the
  // next base and finds "list".
  auto c = New<Class>("C", std::vector<Ref<Class>>{plain, lst});
  EXPECT_EQ(InheritedBuiltinBase(c.get()), "list");
  EXPECT_EQ(InheritedBuiltinBase(plain.get()), "");
  // A null class is allowed and gives the same empty answer as a class without a built-in base.
  EXPECT_EQ(InheritedBuiltinBase(nullptr), "");
}

TEST(PayloadIfNotOverridden, ClassDefinitionWins) {
  auto c = Derived("list");
  Value inst = Construct(c, {L({I(1)})}).take_value();
  // Compares object addresses: the payload itself comes back, not a copy of it.
  EXPECT_EQ(PayloadIfNotOverridden(inst, "__len__").obj(), inst.as<Instance>()->payload.obj());
  // The definition is None and could not be called, but being present in the class is enough, so
  // the instance itself comes back.
  c->attrs.Set(Intern("__len__"), Value());
  EXPECT_EQ(PayloadIfNotOverridden(inst, "__len__").obj(), inst.obj());
  // A value that is not an instance has no payload and is returned unchanged.
  EXPECT_TRUE(PayloadIfNotOverridden(I(1), "__len__").IsSmallInt());
}

}  // namespace subclass_test
}  // namespace object
