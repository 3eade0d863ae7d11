#include <gtest/gtest.h>

#include "object/numbers/arith.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/exceptions/raise.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace raise_test {

Value Cls(const char* name) { return Value(FindExceptionClass(name)); }
Value Exc(const char* cls) { return Value(NewExc(cls, "m")); }

TEST(Raising, WhatCanBeRaised) {
  Value e = Exc("KeyboardInterrupt");
  Error err = Raise(e);
  EXPECT_TRUE(err.exc().Identical(e));
  // Without the call hook a class is instantiated directly, args ().
  Error fromClass = Raise(Cls("ValueError"));
  ASSERT_TRUE(fromClass.is_raised());
  EXPECT_EQ(Repr(*fromClass.exc().as<Instance>()->FindField("args")), "()");
  Value plain(NewInstance(ObjectClass()));
  for (const Value& v : {Value::Int(5), Value(), plain, Value(ObjectClass())}) {
    Error bad = Raise(v);
    EXPECT_EQ(ErrorText(bad), "TypeError: exceptions must derive from BaseException") << Repr(v);
  }
}

TEST(Raising, ThrowBuildsWithoutCallingTheClass) {
  struct Case {
    std::vector<Value> args;
    const char* want_args;
  } cases[] = {
      {{Cls("ValueError"), Value(NewStr("s"))}, "('s',)"},
      {{Cls("ValueError"), Value(NewTuple({Value::Int(1), Value::Int(2)}))}, "(1, 2)"},
      {{Cls("ValueError"), Value()}, "()"},
      {{Cls("ValueError")}, "()"},
  };
  for (auto& c : cases) {
    Value e = MUST(excFromThrow(c.args));
    EXPECT_EQ(Repr(*e.as<Instance>()->FindField("args")), c.want_args);
  }
  Value inst = Exc("KeyError");
  std::vector<Value> same{inst, Value::Int(1)};
  EXPECT_TRUE(MUST(excFromThrow(same)).Identical(inst));
  std::vector<Value> bad{Value::Int(1)};
  EXPECT_EQ(ErrorText(excFromThrow(bad).error()), "TypeError: exceptions must derive from BaseException");
}

TEST(Matching, Targets) {
  Value ve = Exc("ValueError");
  Value nested(NewTuple({Cls("TypeError"), Value(NewTuple({Cls("KeyError"), Cls("ValueError")}))}));
  struct Case {
    Value target;
    const char* want;  // "true", "false" or the error text
  } cases[] = {
      {Cls("ValueError"), "true"},
      {Cls("Exception"), "true"},
      {Cls("KeyError"), "false"},
      {nested, "true"},
      {Value(NewTuple()), "false"},
      // Items after a match are never looked at.
      {Value(NewTuple({Cls("ValueError"), Value::Int(5)})), "true"},
      {Value(NewTuple({Cls("KeyError"), Value::Int(5)})),
       "TypeError: catching classes that do not inherit from BaseException is not allowed"},
      {Value::Int(5), "TypeError: catching classes that do not inherit from BaseException is not allowed"},
      {Value(ObjectClass()), "TypeError: catching classes that do not inherit from BaseException is not allowed"},
  };
  for (auto& c : cases) {
    auto r = ExcMatches(ve, c.target);
    std::string got = r.ok() ? (r.value() ? "true" : "false") : ErrorText(r.error());
    EXPECT_EQ(got, c.want) << Repr(c.target);
  }
  EXPECT_FALSE(MUST(ExcMatches(Value::Int(1), Cls("ValueError"))));
}

const Value* Context(const Value& e) { return e.as<Instance>()->FindField("__context__"); }

TEST(Chaining, ImplicitContext) {
  Value handled = Exc("KeyError"), e = Exc("ValueError");
  EXPECT_TRUE(SetImplicitContext(e, handled));
  EXPECT_TRUE(Context(e)->Identical(handled));
  // Already has one (None counts): kept.
  Value other = Exc("TypeError");
  EXPECT_FALSE(SetImplicitContext(e, other));
  Value withNone = Exc("TypeError");
  withNone.as<Instance>()->SetField("__context__", Value());
  EXPECT_FALSE(SetImplicitContext(withNone, handled));
  // The handled exception itself, no handled exception, not an exception.
  Value fresh = Exc("TypeError");
  EXPECT_FALSE(SetImplicitContext(fresh, fresh));
  EXPECT_FALSE(SetImplicitContext(fresh, Value()));
  EXPECT_FALSE(SetImplicitContext(Value::Int(1), handled));
  // e is on handled's chain: setting it would close a cycle.
  Value later = Exc("RuntimeError");
  later.as<Instance>()->SetField("__context__", fresh);
  EXPECT_FALSE(SetImplicitContext(fresh, later));
  EXPECT_EQ(Context(fresh), nullptr);
}

TEST(Chaining, CircularChainEnds) {
  Value a = Exc("KeyError"), b = Exc("TypeError");
  a.as<Instance>()->SetField("__context__", b);
  b.as<Instance>()->SetField("__context__", a);
  Value e = Exc("ValueError");
  EXPECT_TRUE(SetImplicitContext(e, a));
  EXPECT_TRUE(Context(e)->Identical(a));
  b.as<Instance>()->DeleteField(Intern("__context__").get());  // frees the cycle
}

TEST(Raising, MemoryErrorIsAnInstanceOfItsClass) {
  Error err = memoryError();
  ASSERT_TRUE(err.is_raised());
  EXPECT_EQ(err.exc().as<Instance>()->cls(), FindExceptionClass("MemoryError"));
  EXPECT_EQ(Repr(*err.exc().as<Instance>()->FindField("args")), "()");
  EXPECT_EQ(ErrorText(err), "MemoryError");
  EXPECT_TRUE(AsException(err).Identical(err.exc()));
}

}  // namespace raise_test
}  // namespace object
