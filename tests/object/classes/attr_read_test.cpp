// Attribute reads: instances, classes, modules, descriptors and the
// instance hooks, through a stand-in evaluator.
#include <optional>

#include "object/attr_fixture.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/namespaces/module.h"
#include "object/containers/tuple.h"

namespace object::testing {
namespace {

using AttrRead = AttrTest;

// Every receiver kind is asked for the same missing name twice. GetAttr has to fail with a text
// that fits the kind of receiver, while GetAttrOpt has to succeed with an empty optional, so
// callers can tell an absent attribute from a real failure without reading error text.
TEST_F(AttrRead, MissesNameTheReceiverKind) {
  auto c = MakeClass("Point");
  Value inst(NewInstance(c.get()));
  auto mod = NewModule("geo");
  struct Case {
    Value recv;
    const char* text;
  } cases[] = {
      {inst, "AttributeError: 'Point' object has no attribute 'zz'"},
      {V(c), "AttributeError: type object 'Point' has no attribute 'zz'"},
      {Value(mod), "AttributeError: module 'geo' has no attribute 'zz'"},
      {Value::Int(5), "AttributeError: 'int' object has no attribute 'zz'"},
      {Value(New<Property>()), "AttributeError: 'property' object has no attribute 'zz'"},
      {Value(New<Super>(inst, c)), "AttributeError: 'super' object has no attribute 'zz'"},
  };
  for (auto& k : cases) {
    // ErrText gives "" for a successful read, so a name that was wrongly found shows up here as a
    // text mismatch.
    EXPECT_EQ(ErrText(GetAttr(k.recv, S("zz").get())), k.text);
    auto opt = GetAttrOpt(k.recv, S("zz").get());
    ASSERT_TRUE(opt.ok());
    EXPECT_FALSE(opt.value().has_value());
  }
}

// The lookup order on a plain instance: x reads 1 from the class until the instance gets a field
// x, then 2. A method value found on the class comes back bound to the instance.
TEST_F(AttrRead, FieldShadowsClassAttributeAndMethodsBindToTheInstance) {
  // This closure is not called in the test; it is only a value whose binding and identity can be
  // checked.
  Value m = Method([](Args a) { return a[0]; });
  auto c = MakeClass("C", {}, {{"x", Value::Int(1)}, {"m", m}});
  auto inst = NewInstance(c.get());
  Value iv(inst);
  EXPECT_EQ(GetAttr(iv, S("x").get()).value().AsSmallInt(), 1);
  inst->SetField("x", Value::Int(2));
  EXPECT_EQ(GetAttr(iv, S("x").get()).value().AsSmallInt(), 2);

  Value bound = GetAttr(iv, S("m").get()).value();
  ASSERT_TRUE(bound.Is(Kind::BoundMethod));
  EXPECT_TRUE(bound.as<BoundMethod>()->self.Identical(iv));
  // A new method value on every read; through the class the raw value.
  EXPECT_FALSE(GetAttr(iv, S("m").get()).value().Identical(bound));
  // A read through the class does no binding, so the very object stored in the namespace comes
  // back.
  EXPECT_TRUE(GetAttr(V(c), S("m").get()).value().Identical(m));
  EXPECT_TRUE(GetAttr(iv, S("__class__").get()).value().Identical(V(c)));
}

// A descriptor with __set__ takes over writes to its name, so no field appears. One with only
// __get__ lets the write create a field, and that field wins afterwards: n reads 20, then 4 once 4
// is assigned.
TEST_F(AttrRead, DataDescriptorTakesWritesAndNonDataDescriptorYieldsToFields) {
  std::vector<std::string> log;
  auto data = MakeClass("Data", {},
                        {{"__get__", Method([&](Args a) {
                            // The method value is bound to the descriptor, so a[0] is the
                            // descriptor itself and a[1] the instance being read, which is None
                            // when the read goes through the class.
                            log.push_back(a[1].IsNone() ? "get via class" : "get");
                            return Result<Value>(Value::Int(10));
                          })},
                         {"__set__", Method([&](Args a) {
                            // Here a[1] is the instance and a[2] the assigned value. The setter
                            // only logs, so nothing is stored unless the write bypasses it.
                            log.push_back("set " + std::to_string(a[2].AsSmallInt()));
                            return Result<Value>(Value());
                          })}});
  auto nondata = MakeClass("NonData", {}, {{"__get__", Method([](Args) { return Result<Value>(Value::Int(20)); })}});
  auto c = MakeClass("C", {}, {{"d", Value(NewInstance(data.get()))}, {"n", Value(NewInstance(nondata.get()))}});
  auto inst = NewInstance(c.get());
  Value iv(inst);

  ASSERT_TRUE(SetAttr(iv, S("d").get(), Value::Int(3)).ok());
  EXPECT_EQ(inst->FindField("d"), nullptr);
  EXPECT_EQ(GetAttr(iv, S("d").get()).value().AsSmallInt(), 10);
  // Both reads give 10 although 3 was assigned, because the getter returns a constant; the log
  // tells the two routes apart.
  EXPECT_EQ(GetAttr(V(c), S("d").get()).value().AsSmallInt(), 10);
  EXPECT_EQ(log, (std::vector<std::string>{"set 3", "get", "get via class"}));

  EXPECT_EQ(GetAttr(iv, S("n").get()).value().AsSmallInt(), 20);
  ASSERT_TRUE(SetAttr(iv, S("n").get(), Value::Int(4)).ok());
  EXPECT_EQ(GetAttr(iv, S("n").get()).value().AsSmallInt(), 4);
}

// A value that is already in the instance dictionary wins over a property of the same name, and
// the getter must not run at all.
TEST_F(AttrRead, FieldPlantedThroughDictShadowsAProperty) {
  int getterRuns = 0;
  auto p = New<Property>();
  p->getter = Method([&](Args) {
    ++getterRuns;
    return Result<Value>(Value::Int(1));
  });
  auto c = MakeClass("C", {}, {{"x", Value(p)}});
  auto inst = NewInstance(c.get());
  // SetAttr could not plant this value: the property takes the write, and without a setter it
  // would fail. Going through the dictionary object avoids the property.
  ASSERT_TRUE(inst->Dict().as<Dict>()->Set(Value(NewStr("x")), Value::Int(7)).ok());
  EXPECT_EQ(GetAttr(Value(inst), S("x").get()).value().AsSmallInt(), 7);
  EXPECT_EQ(getterRuns, 0);
}

TEST_F(AttrRead, GetattributeThenGetattr) {
  // The hook fails for every name, with KeyError for "key" and AttributeError for the rest, so the
  // test can see which kind of failure leads on to __getattr__.
  auto c = MakeClass("C", {}, {{"__getattribute__", Method([](Args a) -> Result<Value> {
                                  std::string_view n = a[1].as<Str>()->view();
                                  if (n == "key") return Err("KeyError", "'key'");
                                  return Err("AttributeError", "nope");
                                })}});
  Value iv(NewInstance(c.get()));
  EXPECT_EQ(ErrText(GetAttr(iv, S("a").get())), "AttributeError: nope");
  // The fallback is added after the instance was made and read, so the next read has to notice the
  // new class entry.
  c->attrs.Set(Intern("__getattr__"), Method([](Args) { return Result<Value>(Value::Int(42)); }));
  EXPECT_EQ(GetAttr(iv, S("a").get()).value().AsSmallInt(), 42);
  // Only an AttributeError hands over to __getattr__; the KeyError passes through unchanged even
  // though a fallback now exists.
  EXPECT_EQ(ErrText(GetAttr(iv, S("key").get())), "KeyError: 'key'");
  // The raw read skips __getattribute__ but still reaches __getattr__.
  EXPECT_EQ(rawGetAttr(iv, S("a").get()).value().AsSmallInt(), 42);
  // A class's own reads never consult it.
  EXPECT_EQ(ErrText(GetAttr(V(c), S("a").get())), "AttributeError: type object 'C' has no attribute 'a'");
}

// These names are answered by the class although no test code put them in its namespace.
TEST_F(AttrRead, ClassFallbackNames) {
  auto a = MakeClass("A");
  // The class name carries its module prefix. __name__ and __qualname__ drop it, but the error
  // text at the end keeps the whole dotted name.
  auto b = MakeClass("json.JSONDecodeError", {a});
  b->module = "json";
  Value bv = V(b);
  EXPECT_EQ(GetAttr(bv, S("__name__").get()).value().as<Str>()->view(), "JSONDecodeError");
  EXPECT_EQ(GetAttr(bv, S("__qualname__").get()).value().as<Str>()->view(), "JSONDecodeError");
  EXPECT_EQ(GetAttr(bv, S("__module__").get()).value().as<Str>()->view(), "json");
  EXPECT_TRUE(GetAttr(bv, S("__doc__").get()).value().IsNone());
  EXPECT_TRUE(GetAttr(bv, S("__call__").get()).value().Identical(bv));
  auto mro = GetAttr(bv, S("__mro__").get()).value();
  // The order is the class, its base A, then the root object class, which gives three entries.
  ASSERT_EQ(mro.as<Tuple>()->items().size(), 3u);
  EXPECT_TRUE(mro.as<Tuple>()->items()[2].Identical(Value(static_cast<Obj*>(ObjectClass()))));
  // A was made with an empty base list yet reports one base; the root object class is the one that
  // reports none.
  Value bases = GetAttr(V(a), S("__bases__").get()).value();
  ASSERT_EQ(bases.as<Tuple>()->items().size(), 1u);
  Value none = GetAttr(Value(static_cast<Obj*>(ObjectClass())), S("__bases__").get()).value();
  EXPECT_EQ(none.as<Tuple>()->items().size(), 0u);
  EXPECT_EQ(ErrText(GetAttr(bv, S("zz").get())),
            "AttributeError: type object 'json.JSONDecodeError' has no attribute 'zz'");

  // __new__ from the namespace fallback makes a bare instance.
  Value newFn = GetAttr(bv, S("__new__").get()).value();
  // The class is passed explicitly, since __new__ read through a class does not bind to it. The
  // result must belong to b, the class given as the argument.
  Value made = CallAny(newFn, std::vector<Value>{bv}, {}).value();
  ASSERT_TRUE(made.Is(Kind::Instance));
  EXPECT_EQ(made.as<Instance>()->cls(), b.get());
}

// A name missing from the class is looked up on its metaclass, with the class in the role of the
// instance: self of the bound method is C.
TEST_F(AttrRead, MetaclassAttributesBindToTheClass) {
  auto meta = MakeClass("Meta", {}, {{"describe", Method([](Args a) { return Result<Value>(a[0]); })}});
  auto c = MakeClass("C");
  c->meta = V(meta);
  Value bound = GetAttr(V(c), S("describe").get()).value();
  ASSERT_TRUE(bound.Is(Kind::BoundMethod));
  EXPECT_TRUE(bound.as<BoundMethod>()->self.Identical(V(c)));
}

TEST_F(AttrRead, ModuleNamespaceAndSubmoduleImport) {
  auto pkg = NewModule("pkg");
  pkg->Ns()["a"] = Value::Int(1);
  EXPECT_EQ(GetAttr(Value(pkg), S("a").get()).value().AsSmallInt(), 1);
  EXPECT_EQ(GetAttr(Value(pkg), S("__name__").get()).value().as<Str>()->view(), "pkg");

  int imports = 0;
  // Counts its calls, so the test can prove that a submodule is imported once and then remembered.
  auto countingImport = [&](std::string_view name, OutputSink*) -> Result<Value> {
    ++imports;
    if (name == "pkg.sub") return Value(NewModule("pkg.sub"));
    return Err("ModuleNotFoundError", "No module named '" + std::string(name) + "'");
  };
  // The hook is built from the closure's address, so countingImport must stay alive for every read
  // below. TearDown puts the saved hooks back.
  hooks().import = decltype(hooks().import)::Of(&countingImport);
  pkg->isPkg = true;
  Value sub = GetAttr(Value(pkg), S("sub").get()).value();
  EXPECT_TRUE(GetAttr(Value(pkg), S("sub").get()).value().Identical(sub));
  // This count is checked before the read of "nope", which may call the hook again.
  EXPECT_EQ(imports, 1);
  // The hook's ModuleNotFoundError must not reach the caller; it becomes the ordinary missing
  // attribute error of the package.
  EXPECT_EQ(ErrText(GetAttr(Value(pkg), S("nope").get())), "AttributeError: module 'pkg' has no attribute 'nope'");
}

// The same instance is read after every class change, so a remembered lookup that was not dropped
// shows up as a stale value. The value of v goes 1, 3, 4, 3 and then missing.
TEST_F(AttrRead, ClassLookupSeesNamespaceChangesThroughTheCache) {
  auto base = MakeClass("Base", {}, {{"v", Value::Int(1)}});
  auto derived = MakeClass("Derived", {base});
  Value dv(NewInstance(derived.get()));
  EXPECT_EQ(GetAttr(dv, S("v").get()).value().AsSmallInt(), 1);
  // This miss comes before w exists, so that a remembered miss has to be dropped as well as a
  // remembered value.
  EXPECT_EQ(ErrText(GetAttr(dv, S("w").get())), "AttributeError: 'Derived' object has no attribute 'w'");
  ASSERT_TRUE(SetAttr(V(base), S("w").get(), Value::Int(2)).ok());  // a new key in a base
  EXPECT_EQ(GetAttr(dv, S("w").get()).value().AsSmallInt(), 2);
  ASSERT_TRUE(SetAttr(V(base), S("v").get(), Value::Int(3)).ok());  // rebinding in place
  EXPECT_EQ(GetAttr(dv, S("v").get()).value().AsSmallInt(), 3);
  ASSERT_TRUE(SetAttr(V(derived), S("v").get(), Value::Int(4)).ok());  // shadowed in the subclass
  EXPECT_EQ(GetAttr(dv, S("v").get()).value().AsSmallInt(), 4);
  // Deleting the subclass entry uncovers the base's current 3, not the 1 that was first read.
  ASSERT_TRUE(DelAttr(V(derived), S("v").get()).ok());
  EXPECT_EQ(GetAttr(dv, S("v").get()).value().AsSmallInt(), 3);
  ASSERT_TRUE(DelAttr(V(base), S("v").get()).ok());
  EXPECT_EQ(ErrText(GetAttr(dv, S("v").get())), "AttributeError: 'Derived' object has no attribute 'v'");
}

// LookupMethod returns the raw callable plus self_first, which tells the caller to put the
// receiver in front of the arguments. That saves building a bound method for a call.
TEST_F(AttrRead, LookupMethodMakesNoBoundMethodForClassFunctions) {
  Value m = Method([](Args a) { return Result<Value>(Value::Int(int64_t(a.size()))); });
  auto c = MakeClass("C", {}, {{"m", m}, {"k", Value::Int(1)}});
  auto inst = NewInstance(c.get());
  Value iv(inst);
  auto r = LookupMethod(iv, S("m").get()).value();
  EXPECT_TRUE(r.self_first);
  EXPECT_TRUE(r.callable.Identical(m));
  // One argument is passed and the closure counts two, because the instance goes first.
  EXPECT_EQ(CallMethod(iv, S("m").get(), std::vector<Value>{Value::Int(1)}).value().AsSmallInt(), 2);
  // A field of the same name is what the call sees.
  inst->SetField("m", Value::Int(5));
  r = LookupMethod(iv, S("m").get()).value();
  EXPECT_FALSE(r.self_first);
  EXPECT_EQ(r.callable.AsSmallInt(), 5);
  // A class attribute that does not bind, here an int, also leaves self_first false.
  EXPECT_FALSE(LookupMethod(iv, S("k").get()).value().self_first);
}

TEST_F(AttrRead, LookupSpecialReadsTheClassNotTheInstance) {
  auto c = MakeClass("C", {}, {{"__len__", Method([](Args) { return Result<Value>(Value::Int(3)); })}});
  auto inst = NewInstance(c.get());
  // An ordinary read would find this 9. The special lookup has to skip it and bind the class's
  // method instead.
  inst->SetField("__len__", Value::Int(9));
  auto got = LookupSpecial(Value(inst), S("__len__").get());
  ASSERT_TRUE(got.ok() && got.value().has_value());
  EXPECT_TRUE(got.value()->Is(Kind::BoundMethod));
  // An absent special method is a successful, empty result, both for an instance and for an int.
  EXPECT_FALSE(LookupSpecial(Value(inst), S("__iter__").get()).value().has_value());
  EXPECT_FALSE(LookupSpecial(Value::Int(1), S("__len__").get()).value().has_value());
}

TEST_F(AttrRead, AttributeErrorTests) {
  auto sub = MakeClass("MyAttrError", {Ref<Class>(FindExceptionClass("AttributeError"))});
  EXPECT_TRUE(isAttributeErr(Err("AttributeError", "x")));
  // A raised instance of a subclass counts too, so the check must follow the class chain and not
  // compare names.
  EXPECT_TRUE(isAttributeErr(Error::Raised(Value(NewInstance(sub.get())))));
  EXPECT_FALSE(isAttributeErr(Err("KeyError", "x")));
  // The ImportError class alone does not decide this; the "No module named" text does, as the next
  // line shows with another message.
  EXPECT_TRUE(isModuleNotFound(Err("ImportError", "No module named 'x'")));
  EXPECT_FALSE(isModuleNotFound(Err("ImportError", "cannot import name 'x'")));
}

}  // namespace
}  // namespace object::testing
