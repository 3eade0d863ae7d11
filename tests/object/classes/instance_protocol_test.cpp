// repr(), str() and truth of instances through their classes' special
// methods, run by a native call hook standing in for the evaluator.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/exceptions/exc.h"

namespace object {
namespace {

// A special method that answers with the instance's field "ret", or fails
// when the instance has a field "err".
Result<Value> Respond(const Value&, Args args) {
  auto* inst = args[0].as<Instance>();
  // Only the presence of "err" matters, not its value, and it is looked at first, so it wins over
  // "ret".
  if (inst->FindField("err")) return Err("ValueError", "boom");
  const Value* r = inst->FindField("ret");
  // An instance without "ret" answers None.
  return r ? *r : Value();
}

// A __repr__ that asks for the representation of its own instance.
Result<Value> ReprOfSelf(const Value&, Args args) {
  // Asks for the same instance again, so the calls nest until ReprErr itself cuts them off. TRY
  // hands a failure straight to the caller.
  std::string inner = TRY(ReprErr(args[0]));
  return Value(NewStr("<" + inner + ">"));
}

Value BigTwoTo70() {
  Mpz z;
  // 2 to the power 70 does not fit in 64 bits, so the value has to be a big int.
  mpz_ui_pow_ui(z, 2, 70);
  return MakeBig(z);
}

// Gives each test a call hook that runs native methods and counts the calls, plus helpers for
// classes whose special methods are native functions. What a method answers is set per instance
// through its fields, so one function can serve many cases.
class InstanceProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = hooks();
    hooks().call = [](const Value& callable, Args args) -> Result<Value> {
      ++calls_;
      // There is no branch for other callables, so a special method used with this fixture must be
      // a BuiltinMethod.
      return callable.as<BuiltinMethod>()->Call(args);
    };
    // The counter is static, which lets the lambda above reach it without a capture, but it also
    // keeps its value from one test to the next unless reset.
    calls_ = 0;
  }
  void TearDown() override { hooks() = saved_; }

  static Ref<Class> MakeClass(const char* name, std::initializer_list<const char*> methods,
                              NativeMethod fn = &Respond) {
    auto cls = New<Class>(name, std::vector<Ref<Class>>{});
    // The methods have no receiver of their own (None). The instance arrives as the first argument
    // instead, which is why Respond reads args[0] and ignores its first parameter.
    for (const char* m : methods) cls->attrs.Set(Intern(m), Value(New<BuiltinMethod>(Value(), fn, m)));
    return cls;
  }
  static Value Make(const Ref<Class>& cls, Value ret) {
    // Uses the one-argument NewInstance, so "ret" is in place before any special method is asked.
    auto inst = NewInstance(cls.get());
    inst->SetField("ret", std::move(ret));
    return Value(inst);
  }

  Hooks saved_;
  static inline int calls_ = 0;
};

TEST_F(InstanceProtocol, ReprRunsDunderReprAndShowsNonTextThroughStr) {
  auto cls = MakeClass("C", {"__repr__"});
  // The text returned by __repr__ is used as it is, without quotes.
  EXPECT_EQ(ReprErr(Make(cls, Value(NewStr("hello")))).value(), "hello");
  // A result that is not text is no error here: the int 5 is shown as "5".
  EXPECT_EQ(ReprErr(Make(cls, Value::Int(5))).value(), "5");
  EXPECT_EQ(ReprErr(NewList({Make(cls, Value(NewStr("x"))), Value::Int(1)})).value(), "[x, 1]");
  // The own representation of the instance is the generic form.
  EXPECT_EQ(Repr(Make(cls, Value(NewStr("hello")))), "<C object>");
}

TEST_F(InstanceProtocol, FailingReprFailsAloneButLeavesAnEmptyItemInsideAContainer) {
  auto cls = MakeClass("C", {"__repr__"});
  auto inst = NewInstance(cls.get());
  inst->SetField("err", Value::Int(1));
  // Asked for directly, the failure reaches the caller with its own type and message. Inside a
  // list the same failure leaves an empty item, and the rest of the list is still shown, as "[,
  // 1]".
  auto r = ReprErr(Value(inst));
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "ValueError: boom");
  EXPECT_EQ(ReprErr(NewList({Value(inst), Value::Int(1)})).value(), "[, 1]");
}

TEST_F(InstanceProtocol, AnInstanceIsCutAtItsThirdNestedRepr) {
  auto cls = MakeClass("Self", {"__repr__"}, &ReprOfSelf);
  auto inst = NewInstance(cls.get());
  // The first and second call run __repr__, and the third yields "...". Going back out, "..."
  // becomes "<...>" and then "<<...>>".
  EXPECT_EQ(ReprErr(Value(inst)).value(), "<<...>>");
  // The guard is released afterwards.
  EXPECT_EQ(ReprErr(Value(inst)).value(), "<<...>>");
}

TEST_F(InstanceProtocol, PayloadServesClassesWithoutDunderRepr) {
  auto cls = MakeClass("MyList", {});
  auto inst = NewInstance(cls.get());
  // The payload is the built-in value inside an instance of a built-in type's subclass. Without a
  // __repr__ in the class, its text stands for the instance, and without a payload the generic
  // form is used.
  inst->payload = Value(NewList({Value::Int(1)}));
  EXPECT_EQ(ReprErr(Value(inst)).value(), "[1]");
  EXPECT_EQ(DisplayErr(Value(inst)).value(), "[1]");
  // The class is a temporary, so the checks below rely on the instance holding on to its class.
  auto plain = NewInstance(MakeClass("P", {}).get());
  EXPECT_EQ(ReprErr(Value(plain)).value(), "<P object>");
  EXPECT_EQ(DisplayErr(Value(plain)).value(), "<P object>");
}

TEST_F(InstanceProtocol, StrPrefersDunderStrThenTextPayloadThenDunderRepr) {
  auto withStr = MakeClass("S", {"__str__"});
  EXPECT_EQ(DisplayErr(Make(withStr, Value(NewStr("via str")))).value(), "via str");
  // As with __repr__, a result of __str__ that is not text is shown through its own text.
  EXPECT_EQ(DisplayErr(Make(withStr, Value::Int(7))).value(), "7");

  auto withRepr = MakeClass("R", {"__repr__"});
  EXPECT_EQ(DisplayErr(Make(withRepr, Value(NewStr("via repr")))).value(), "via repr");

  // This class has a __repr__ and its instance a text payload. str() takes the payload before it
  // would turn to __repr__, while repr() still runs the method, so the two give different texts.
  auto strSub = MakeClass("MyStr", {"__repr__"});
  auto s = NewInstance(strSub.get());
  s->payload = Value(NewStr("payload"));
  s->SetField("ret", Value(NewStr("repr")));
  EXPECT_EQ(DisplayErr(Value(s)).value(), "payload");
  EXPECT_EQ(ReprErr(Value(s)).value(), "repr");
}

TEST_F(InstanceProtocol, StrReturningInstancesEndlesslyEndsInRecursionError) {
  // __str__ returns another instance of the same class, forever.
  auto cls = New<Class>("Chain", std::vector<Ref<Class>>{});
  // The plus sign turns the lambda into a function pointer, the form a native method is stored in.
  cls->attrs.Set(Intern("__str__"),
                 Value(New<BuiltinMethod>(
                     Value(),
                     +[](const Value&, Args args) -> Result<Value> {
                       // The answer is a new instance every time, so a check for the same instance
                       // coming round again would not end the chain. A limit on depth has to.
                       return Value(NewInstance(args[0].as<Instance>()->cls()));
                     },
                     "__str__")));
  auto r = DisplayErr(Value(NewInstance(cls.get())));
  ASSERT_TRUE(r.is_error());
  // Compares the start of the text alone, so the wording after the prefix is left open.
  EXPECT_EQ(r.error().text().rfind("RecursionError: ", 0), 0u);
}

TEST_F(InstanceProtocol, WithoutACallHookNoUserCodeRuns) {
  auto cls = MakeClass("C", {"__repr__", "__str__", "__bool__"});
  // Removes the hook that SetUp installed. The methods are still in the class, but there is no way
  // to run them, so the generic text is used. The instance counts as true although its __bool__
  // would answer False. TearDown restores the hooks.
  hooks().call = nullptr;
  Value inst = Make(cls, Value::Bool(false));
  EXPECT_EQ(ReprErr(inst).value(), "<C object>");
  EXPECT_EQ(DisplayErr(inst).value(), "<C object>");
  EXPECT_TRUE(TruthyErr(inst).value());
}

// One case for truth testing. The field truth is read only when ok is set, and error only when it
// is not.
struct TruthRow {
  const char* method;
  Value ret;
  bool ok;
  bool truth;
  const char* error;
};

TEST_F(InstanceProtocol, TruthThroughBoolThenLen) {
  // A class of its own for one answer, to show that the error names the class of a returned
  // instance, Foo.
  auto foo = New<Class>("Foo", std::vector<Ref<Class>>{});
  // __bool__ is strict: even the int 1 is refused. __len__ takes an int or a bool, so True counts
  // as length 1. A length of -1 is a ValueError, while 2 to the power 70 is refused with a
  // TypeError although it is an int.
  const TruthRow rows[] = {
      {"__bool__", Value::Bool(true), true, true, ""},
      {"__bool__", Value::Bool(false), true, false, ""},
      {"__bool__", Value::Int(1), false, false, "TypeError: __bool__ should return bool, returned int"},
      {"__bool__", Value(), false, false, "TypeError: __bool__ should return bool, returned NoneType"},
      {"__bool__", Value(NewInstance(foo.get())), false, false,
       "TypeError: __bool__ should return bool, returned Foo"},
      {"__len__", Value::Int(0), true, false, ""},
      {"__len__", Value::Int(2), true, true, ""},
      {"__len__", Value::Bool(true), true, true, ""},
      {"__len__", Value::Int(-1), false, false, "ValueError: __len__() should return >= 0"},
      {"__len__", Value::Float(2.5), false, false,
       "TypeError: 'float' object cannot be interpreted as an integer"},
      {"__len__", Value(BigTwoTo70()), false, false,
       "TypeError: 'int' object cannot be interpreted as an integer"},
      {"__len__", Value(NewStr("x")), false, false,
       "TypeError: 'str' object cannot be interpreted as an integer"},
  };
  for (const auto& r : rows) {
    auto cls = MakeClass("C", {r.method});
    auto got = TruthyErr(Make(cls, r.ret));
    // Must stop the test on a mismatch, because value() and error() below each fit just one of the
    // two outcomes.
    ASSERT_EQ(got.ok(), r.ok) << r.method << " " << r.error;
    if (r.ok) EXPECT_EQ(got.value(), r.truth) << r.method;
    else EXPECT_EQ(got.error().text(), r.error);
  }
}

TEST_F(InstanceProtocol, BoolWinsOverLenAndFailuresPassThrough) {
  auto both = MakeClass("Both", {"__bool__", "__len__"});
  calls_ = 0;
  EXPECT_TRUE(TruthyErr(Make(both, Value::Bool(true))).value());
  // Either method would have answered True, so the result can't tell whether both ran. The count
  // of 1 shows that the second was not asked.
  EXPECT_EQ(calls_, 1);

  auto raising = MakeClass("Raising", {"__bool__"});
  auto inst = NewInstance(raising.get());
  inst->SetField("err", Value::Int(1));
  auto r = TruthyErr(Value(inst));
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "ValueError: boom");
  // Truthy has no way to report an error, so the failure that TruthyErr passes on turns into false
  // here.
  EXPECT_FALSE(Truthy(Value(inst)));
}

TEST_F(InstanceProtocol, TruthOfPayloadAndPlainInstances) {
  auto sub = MakeClass("MyList", {});
  auto empty = NewInstance(sub.get());
  empty->payload = Value(NewList());
  EXPECT_FALSE(TruthyErr(Value(empty)).value());
  auto full = NewInstance(sub.get());
  // The list [0] is true because its length is 1. The value of its element plays no part.
  full->payload = Value(NewList({Value::Int(0)}));
  EXPECT_TRUE(TruthyErr(Value(full)).value());
  // With no special method and no payload, an instance is true.
  EXPECT_TRUE(TruthyErr(Value(NewInstance(MakeClass("P", {}).get()))).value());
}

}  // namespace
}  // namespace object

namespace object {
namespace {

// Exception classes of these tests: the classes whose name ends in "Error".
bool NamedLikeAnError(const Value& cls) {
  const std::string& n = cls.as<Class>()->name;
  // The size test comes first because size() is unsigned: for a shorter name, size() - 5 would
  // wrap round to a huge position. For "KeyError" the comparison starts at position 3. "Plain" is
  // just long enough to be compared and does not match.
  return n.size() >= 5 && n.compare(n.size() - 5, 5, "Error") == 0;
}

// Replaces the test for exception classes while these tests run, so that classes made on the spot
// count as exceptions by their name.
class ExceptionDisplay : public ::testing::Test {
 protected:
  void SetUp() override { SetExceptionClassTest(&NamedLikeAnError); }
  // Put back the exception registry's own test (installed once, when the
  // registry is made): later tests of the same process rely on it.
  void TearDown() override { SetExceptionClassTest(&RegistryTest); }

  static bool RegistryTest(const Value& cls) {
    // A value that is not a class gives a null pointer here and the answer false, whereas
    // NamedLikeAnError expects a class.
    auto* c = cls.dyn<Class>();
    return c != nullptr && IsExceptionClass(c);
  }

  static Value Exc(const char* cls, std::optional<Value> message) {
    auto c = New<Class>(cls, std::vector<Ref<Class>>{});
    auto inst = NewInstance(c.get());
    // With nullopt the field is left out altogether, which is a different case from a message that
    // is None.
    if (message) inst->SetField("message", *message);
    return Value(inst);
  }
};

// A text message is shown bare, except for KeyError, which quotes it: 'k'. The int 3 is the same
// either way, a tuple shows its representation, and an exception without a message gives an empty
// text. Plain is not an exception class, so its message is ignored.
TEST_F(ExceptionDisplay, StrOfAnExceptionIsItsMessage) {
  struct Row {
    Value exc;
    const char* text;
  } rows[] = {
      {Exc("ValueError", Value(NewStr("v"))), "v"},
      {Exc("KeyError", Value(NewStr("k"))), "'k'"},
      {Exc("KeyError", Value::Int(3)), "3"},
      {Exc("ValueError", Value(NewTuple({Value(NewStr("a")), Value::Int(1)}))), "('a', 1)"},
      {Exc("ValueError", std::nullopt), ""},
      {Exc("Plain", Value(NewStr("not an exception"))), "<Plain object>"},
  };
  for (const auto& r : rows) EXPECT_EQ(DisplayErr(r.exc).value(), r.text);
  // repr() is not affected.
  EXPECT_EQ(ReprErr(Exc("ValueError", Value(NewStr("v")))).value(), "<ValueError object>");
}

}  // namespace
}  // namespace object
