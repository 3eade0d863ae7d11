// Method values, properties and super objects: representations, their
// attributes and the search of super objects.
#include "object/attr_fixture.h"
#include "object/functions/function.h"
#include "object/text/repr.h"
#include "object/containers/tuple.h"

namespace object::testing {
namespace {

using MethodObjects = AttrTest;

TEST_F(MethodObjects, BoundMethodRepr) {
  auto point = MakeClass("Point");
  Value pv(NewInstance(point.get()));
  auto move = NewFunction("move");
  EXPECT_EQ(Repr(Value(NewBoundMethod(pv, Value(move)))), "<bound method Point.move of <Point object>>");
  // The qualifier names the receiver's class, not the defining one.
  auto sub = MakeClass("Sub", {point});
  EXPECT_EQ(Repr(Value(NewBoundMethod(Value(NewInstance(sub.get())), Value(move)))),
            "<bound method Sub.move of <Sub object>>");
  auto c = MakeClass("C");
  c->module = "__main__";
  EXPECT_EQ(Repr(Value(NewBoundMethod(V(c), Value(NewFunction("make"))))),
            "<bound method make of <class '__main__.C'>>");
  Value nameless = Method([](Args) { return Result<Value>(Value()); });
  EXPECT_EQ(Repr(Value(NewBoundMethod(pv, nameless))), "<bound method Point of <Point object>>");
  EXPECT_EQ(Repr(Value(NewBoundMethod(Value::Int(5), nameless))), "<bound method of 5>");
}

TEST_F(MethodObjects, BoundMethodInsideItsOwnReprIsCut) {
  auto cls = MakeClass("P");
  auto inst = NewInstance(cls.get());
  Value iv(inst);
  inst->SetField("bm", Value(NewBoundMethod(iv, Value(NewFunction("f")))));
  cls->attrs.Set(Intern("__repr__"), Method([](Args a) -> Result<Value> {
                   return Value(NewStr(TRY(ReprErr(*a[0].as<Instance>()->FindField("bm")))));
                 }));
  EXPECT_EQ(ReprErr(iv).value(), "<bound method P.f of <bound method>>");
  inst->DeleteField(Intern("bm").get());  // the cycle has no collector here
}

TEST_F(MethodObjects, WrapperPropertyAndSuperReprs) {
  const Value absent = Value::Unbound();
  Value sm(New<StaticMethod>(absent)), cm(New<ClassMethod>(absent));
  EXPECT_EQ(Repr(sm), "<staticmethod>");
  EXPECT_EQ(Repr(cm), "<classmethod>");
  EXPECT_EQ(Repr(Value(New<StaticMethod>(Value(NewFunction("f"))))), "<staticmethod(<function f>)>");
  EXPECT_EQ(Repr(Value(New<Property>())), "<property object>");
  auto b = MakeClass("B");
  b->module = "__main__";
  EXPECT_EQ(Repr(Value(New<Super>(Value(NewInstance(b.get())), b))), "<super: <class 'B'>, <B object>>");
  EXPECT_EQ(Repr(Value(New<Super>(V(b), b))), "<super: <class 'B'>, <type object>>");
  Value empty(New<Super>(absent, nullptr));
  EXPECT_EQ(Repr(empty), "<super: NULL, NULL>");
}

TEST_F(MethodObjects, SuperSearchStartsAfterStart) {
  auto a = MakeClass("A", {}, {{"who", Value(NewStr("A"))}});
  auto b = MakeClass("B", {a}, {{"who", Value(NewStr("B"))}});
  auto c = MakeClass("C", {b});
  Value cv(NewInstance(c.get()));
  auto names = [](std::span<Class* const> v) {
    std::string s;
    for (Class* k : v) s += k->name + " ";
    return s;
  };
  EXPECT_EQ(names(superMRO(b.get(), cv)), "A object ");
  EXPECT_EQ(names(superMRO(a.get(), cv)), "object ");
  EXPECT_EQ(names(superMRO(c.get(), cv)), "B A object ");
  // A start outside the receiver's order: start's own order after it.
  auto other = MakeClass("Other");
  EXPECT_EQ(names(superMRO(b.get(), Value(NewInstance(other.get())))), "A object ");
  // The root class as receiver or start: nothing after it.
  EXPECT_EQ(names(superMRO(ObjectClass(), cv)), "");
  EXPECT_EQ(names(superMRO(b.get(), Value(static_cast<Obj*>(ObjectClass())))), "A object ");

  EXPECT_EQ(GetAttr(Value(New<Super>(cv, c)), S("who").get()).value().as<Str>()->view(), "B");
  EXPECT_EQ(GetAttr(Value(New<Super>(cv, b)), S("who").get()).value().as<Str>()->view(), "A");
}

TEST_F(MethodObjects, SuperBindsWhatItFinds) {
  Value fn = Method([](Args a) { return Result<Value>(a[0]); });
  auto p = New<Property>();
  p->getter = Method([](Args) { return Result<Value>(Value::Int(11)); });
  auto base = MakeClass("Base", {},
                        {{"f", fn},
                         {"p", Value(p)},
                         {"np", Value(New<Property>())},
                         {"cm", Value(New<ClassMethod>(fn))},
                         {"sm", Value(New<StaticMethod>(fn))}});
  auto derived = MakeClass("Derived", {base});
  Value dv(NewInstance(derived.get()));
  Value sup(New<Super>(dv, derived));

  Value f = GetAttr(sup, S("f").get()).value();
  ASSERT_TRUE(f.Is(Kind::BoundMethod));
  EXPECT_TRUE(f.as<BoundMethod>()->self.Identical(dv));
  EXPECT_EQ(GetAttr(sup, S("p").get()).value().AsSmallInt(), 11);
  EXPECT_EQ(ErrText(GetAttr(sup, S("np").get())), "AttributeError: unreadable attribute 'np'");
  Value cm = GetAttr(sup, S("cm").get()).value();
  EXPECT_TRUE(cm.as<BoundMethod>()->self.Identical(V(derived)));
  EXPECT_TRUE(GetAttr(sup, S("sm").get()).value().Identical(fn));
}

TEST_F(MethodObjects, SuperFallbacks) {
  auto c = MakeClass("C", {}, {{"__setattr__", Method([](Args) -> Result<Value> { return Err("TypeError", "refused"); })}});
  auto inst = NewInstance(c.get());
  Value iv(inst);
  Value sup(New<Super>(iv, c));
  EXPECT_TRUE(GetAttr(sup, S("__init__").get()).value().Identical(ObjectInitMethod()));
  EXPECT_TRUE(GetAttr(sup, S("__new__").get()).value().Identical(ObjectNewMethod()));
  EXPECT_TRUE(CallAny(GetAttr(sup, S("__init_subclass__").get()).value(), {}, {}).value().IsNone());

  Value setattr = GetAttr(sup, S("__setattr__").get()).value();
  EXPECT_TRUE(CallAny(setattr, std::vector<Value>{Value(NewStr("x")), Value::Int(1)}, {}).ok());
  EXPECT_EQ(inst->FindField("x")->AsSmallInt(), 1);
  EXPECT_EQ(ErrText(CallAny(setattr, std::vector<Value>{Value(NewStr("x"))}, {})),
            "TypeError: __setattr__ requires a name and a value");

  Value delattr = GetAttr(sup, S("__delattr__").get()).value();
  EXPECT_TRUE(CallAny(delattr, std::vector<Value>{Value(NewStr("x"))}, {}).ok());
  EXPECT_EQ(ErrText(CallAny(delattr, std::vector<Value>{Value(NewStr("x"))}, {})),
            "AttributeError: 'C' object has no attribute 'x'");
  EXPECT_EQ(ErrText(CallAny(delattr, {}, {})), "TypeError: __delattr__ requires a name");

  EXPECT_EQ(ErrText(CallAny(GetAttr(sup, S("__call__").get()).value(), {}, {})),
            "TypeError: super().__call__ requires a class");
  Value made = CallAny(GetAttr(Value(New<Super>(V(c), c)), S("__call__").get()).value(), {}, {}).value();
  EXPECT_EQ(made.as<Instance>()->cls(), c.get());

  hooks().call = nullptr;
  auto p = New<Property>();
  p->getter = Method([](Args) { return Result<Value>(Value()); });
  auto withProp = MakeClass("W", {MakeClass("Base", {}, {{"p", Value(p)}})});
  EXPECT_EQ(ErrText(GetAttr(Value(New<Super>(Value(NewInstance(withProp.get())), withProp)), S("p").get())),
            "RuntimeError: no interpreter to evaluate property getter");
}

TEST_F(MethodObjects, PropertyAttributesAndCopies) {
  Value g = Method([](Args) { return Result<Value>(Value()); });
  auto p = New<Property>();
  p->getter = g;
  Value pv(p);
  EXPECT_TRUE(GetAttr(pv, S("fget").get()).value().Identical(g));
  EXPECT_TRUE(GetAttr(pv, S("fset").get()).value().IsNone());
  EXPECT_TRUE(GetAttr(pv, S("__doc__").get()).value().IsNone());
  EXPECT_FALSE(GetAttr(pv, S("__isabstractmethod__").get()).value().AsBool());

  Value setter = GetAttr(pv, S("setter").get()).value();
  Value s = Method([](Args) { return Result<Value>(Value()); });
  Value copy = CallAny(setter, std::vector<Value>{s}, {}).value();
  ASSERT_TRUE(copy.Is(Kind::Property));
  EXPECT_NE(copy.obj(), pv.obj());
  EXPECT_TRUE(copy.as<Property>()->setter.Identical(s));
  EXPECT_TRUE(p->setter.IsUnbound());
  EXPECT_EQ(ErrText(CallAny(setter, {}, {})), "TypeError: property.setter() takes exactly one argument (0 given)");
  EXPECT_EQ(ErrText(CallAny(setter, std::vector<Value>{s, s}, {})),
            "TypeError: property.setter() takes exactly one argument (2 given)");
}

TEST_F(MethodObjects, PropertyDocFollowsTheGetter) {
  auto g1 = NewFunction("g1");
  g1->doc = "first";
  auto g2 = NewFunction("g2");
  g2->doc = "second";
  auto p = PropWithDoc([&] {
    auto q = New<Property>();
    q->getter = Value(g1);
    return q;
  }(), Value());
  EXPECT_EQ(p->doc.as<Str>()->view(), "first");
  Value replaced = CallAny(GetAttr(Value(p), S("getter").get()).value(), std::vector<Value>{Value(g2)}, {}).value();
  EXPECT_EQ(replaced.as<Property>()->doc.as<Str>()->view(), "second");

  auto fixed = PropWithDoc([&] {
    auto q = New<Property>();
    q->getter = Value(g1);
    return q;
  }(), Value(NewStr("mine")));
  replaced = CallAny(GetAttr(Value(fixed), S("getter").get()).value(), std::vector<Value>{Value(g2)}, {}).value();
  EXPECT_EQ(replaced.as<Property>()->doc.as<Str>()->view(), "mine");
}

TEST_F(MethodObjects, AbstractAccessorMakesThePropertyAbstract) {
  auto setter = NewFunction("s");
  setter->SetAttrLocal("__isabstractmethod__", Value::Bool(true));
  auto p = New<Property>();
  p->getter = Value(NewFunction("g"));
  p->setter = Value(setter);
  EXPECT_TRUE(propIsAbstract(*p));
}

TEST_F(MethodObjects, FunctionAndMethodAttributes) {
  auto f = NewFunction("f");
  f->doc = "doc";
  Value fv(f);
  Value n1 = GetAttr(fv, S("__name__").get()).value();
  EXPECT_TRUE(GetAttr(fv, S("__name__").get()).value().Identical(n1));
  EXPECT_EQ(GetAttr(fv, S("__qualname__").get()).value().as<Str>()->view(), "f");
  EXPECT_EQ(GetAttr(fv, S("__doc__").get()).value().as<Str>()->view(), "doc");
  EXPECT_TRUE(GetAttr(Value(NewFunction("g")), S("__doc__").get()).value().IsNone());
  f->SetAttrLocal("custom", Value::Int(1));

  auto c = MakeClass("C");
  Value obj(NewInstance(c.get()));
  Value m(NewBoundMethod(obj, fv));
  EXPECT_TRUE(GetAttr(m, S("__func__").get()).value().Identical(fv));
  EXPECT_TRUE(GetAttr(m, S("__self__").get()).value().Identical(obj));
  EXPECT_EQ(GetAttr(m, S("__name__").get()).value().as<Str>()->view(), "f");
  EXPECT_EQ(GetAttr(m, S("custom").get()).value().AsSmallInt(), 1);
  EXPECT_EQ(GetAttr(m, S("__doc__").get()).value().as<Str>()->view(), "doc");

  Value sm(New<StaticMethod>(fv));
  EXPECT_TRUE(GetAttr(sm, S("__func__").get()).value().Identical(fv));
  EXPECT_TRUE(GetAttr(Value(New<ClassMethod>(fv)), S("__wrapped__").get()).value().Identical(fv));
  EXPECT_TRUE(GetAttr(Value(New<ClassMethod>(fv)), S("__name__").get()).value().Identical(n1));

  Value native = Method([](Args) { return Result<Value>(Value()); }, "append");
  EXPECT_EQ(GetAttr(native, S("__name__").get()).value().as<Str>()->view(), "append");
  Value unbound(New<BuiltinMethod>(Value(), native.as<BuiltinMethod>()->fn, "x"));
  EXPECT_EQ(ErrText(GetAttr(unbound, S("__self__").get())),
            "AttributeError: 'builtin_function_or_method' object has no attribute '__self__'");
}

}  // namespace
}  // namespace object::testing
