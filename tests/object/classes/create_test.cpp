// Calling a class: __new__, __init__, metaclass __call__, the abstract
// check and the no-arguments rule; calling special methods.
#include "object/attr_fixture.h"
#include "object/containers/set.h"

namespace object::testing {
namespace {

using Creation = AttrTest;

// Builds one keyword argument. The name goes through Intern, as Kwarg holds an interned name and
// not raw characters.
Kwarg Kw(const char* name, Value v) { return Kwarg{Intern(name), std::move(v)}; }

// The count in the message is positional plus keyword arguments: one positional or one keyword
// alone gives "1 given", and one of both gives "2 given". With neither __new__ nor __init__ in the
// class, a single argument of either sort is already an error.
TEST_F(Creation, ClassWithoutNewOrInitTakesNoArguments) {
  auto a = MakeClass("A");
  EXPECT_TRUE(NewInstance(a.get(), {}, {}).value().Is(Kind::Instance));
  std::vector<Value> one{Value::Int(1)};
  std::vector<Kwarg> kw{Kw("k", Value::Int(1))};
  EXPECT_EQ(ErrText(NewInstance(a.get(), one, {})), "TypeError: A() takes no arguments (1 given)");
  EXPECT_EQ(ErrText(NewInstance(a.get(), {}, kw)), "TypeError: A() takes no arguments (1 given)");
  EXPECT_EQ(ErrText(NewInstance(a.get(), one, kw)), "TypeError: A() takes no arguments (2 given)");
}

TEST_F(Creation, InitRunsOnTheNewInstanceAndItsResultIsIgnored) {
  Value seen;
  auto c = MakeClass("C", {}, {{"__init__", Method([&](Args a) {
                                  // Slot 0 holds the new instance, so the caller's 5 arrives in
                                  // slot 1. The 42 returned here must not replace the instance as
                                  // the result of the call.
                                  seen = a[1];
                                  return Result<Value>(Value::Int(42));
                                })}});
  Value r = NewInstance(c.get(), std::vector<Value>{Value::Int(5)}, {}).value();
  EXPECT_TRUE(r.Is(Kind::Instance));
  EXPECT_EQ(seen.AsSmallInt(), 5);
}

// __init__ runs when __new__ gives back an instance of the class or of a subclass. The 7 and the
// Other instance leave the counter at 0, while the SubA instance raises it to 1.
TEST_F(Creation, NewDecidesWhetherInitRuns) {
  int inits = 0;
  Value init = Method([&](Args) {
    ++inits;
    return Result<Value>(Value());
  });
  auto other = MakeClass("Other");
  // Captured by reference, so one class A serves all rows: its __new__ returns whatever ret holds
  // at the time of the call.
  Value ret;
  auto a = MakeClass("A", {}, {{"__new__", Method([&](Args) { return Result<Value>(ret); })}, {"__init__", init}});
  auto sub = MakeClass("SubA", {a});
  struct Case {
    Value returned;
    int inits;
  } cases[] = {
      {Value::Int(7), 0},
      {Value(NewInstance(other.get())), 0},
      {Value(NewInstance(sub.get())), 1},
  };
  for (auto& k : cases) {
    inits = 0;
    ret = k.returned;
    // What __new__ returned is the result as it stands, even when it is the int 7 and no instance
    // at all.
    EXPECT_TRUE(NewInstance(a.get(), {}, {}).value().Identical(k.returned));
    EXPECT_EQ(inits, k.inits);
  }
}

TEST_F(Creation, AbstractMethodsBlockInstantiationBeforeNew) {
  int news = 0;
  auto abstract = New<Set>();
  // The names go in as g, then f, while the message lists 'f', 'g', so its order does not follow
  // the order of insertion.
  ASSERT_TRUE(abstract->Add(Value(NewStr("g"))).ok());
  ASSERT_TRUE(abstract->Add(Value(NewStr("f"))).ok());
  auto base = MakeClass("Base", {}, {{"__abstractmethods__", Value(abstract)}, {"__new__", Method([&](Args) {
                                                                                 ++news;
                                                                                 return Result<Value>(Value());
                                                                               })}});
  EXPECT_EQ(ErrText(NewInstance(base.get(), {}, {})),
            "TypeError: Can't instantiate abstract class Base without an implementation for abstract methods 'f', 'g'");
  EXPECT_EQ(news, 0);
  // A single name switches the message from "methods" to "method".
  auto one = New<Set>();
  ASSERT_TRUE(one->Add(Value(NewStr("f"))).ok());
  base->attrs.Set(Intern("__abstractmethods__"), Value(one));
  EXPECT_EQ(ErrText(NewInstance(base.get(), {}, {})),
            "TypeError: Can't instantiate abstract class Base without an implementation for abstract method 'f'");
  // An empty set counts as nothing abstract, so creation goes through to the class's own __new__.
  base->attrs.Set(Intern("__abstractmethods__"), Value(New<Set>()));
  EXPECT_TRUE(NewInstance(base.get(), {}, {}).ok());
}

TEST_F(Creation, MetaclassCallReceivesTheClass) {
  Value got;
  auto meta = MakeClass("Meta", {}, {{"__call__", Method([&](Args a) {
                                        // The class comes first and the caller's arguments follow,
                                        // so the one argument 1 makes a size of 2. That size is
                                        // what NewInstance returns: the metaclass's __call__
                                        // replaces normal creation.
                                        got = a[0];
                                        return Result<Value>(Value::Int(int64_t(a.size())));
                                      })}});
  auto c = MakeClass("C");
  c->meta = V(meta);
  EXPECT_EQ(NewInstance(c.get(), std::vector<Value>{Value::Int(1)}, {}).value().AsSmallInt(), 2);
  EXPECT_TRUE(got.Identical(V(c)));
}

TEST_F(Creation, ObjectNewNeedsAClass) {
  EXPECT_EQ(ErrText(CallAny(ObjectNewMethod(), std::vector<Value>{Value::Int(5)}, {})),
            "TypeError: __new__() expects a class");
  auto c = MakeClass("C");
  // The extra argument 1 is accepted here, although creating C through NewInstance with an
  // argument would fail. The no-arguments rule is not applied when this method is called directly.
  Value made = CallAny(ObjectNewMethod(), std::vector<Value>{V(c), Value::Int(1)}, {}).value();
  EXPECT_EQ(made.as<Instance>()->cls(), c.get());
}

TEST_F(Creation, CallDunderPassesTheRightReceiver) {
  auto c = MakeClass("C");
  Value inst(NewInstance(c.get()));
  // Returns its first argument, or None when it gets none, which makes the receiver visible: the
  // instance for a bare method, the class for a ClassMethod, nothing for a StaticMethod.
  Value first = Method([](Args a) { return Result<Value>(a.empty() ? Value() : a[0]); });
  EXPECT_TRUE(CallDunder(first, inst, {}).value().Identical(inst));
  EXPECT_TRUE(CallDunder(Value(New<ClassMethod>(first)), inst, {}).value().Identical(V(c)));
  EXPECT_TRUE(CallDunder(Value(New<StaticMethod>(first)), inst, {}).value().IsNone());
  // The int 1 has no such method to offer, which is told by a null pointer and not by an error.
  EXPECT_EQ(Dunder(Value::Int(1), Intern("__len__").get()), nullptr);
}

}  // namespace
}  // namespace object::testing
