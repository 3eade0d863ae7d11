// Attribute writes and deletes, properties without accessors and __slots__.
#include "object/attr_fixture.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/functions/function.h"
#include "object/containers/list.h"
#include "object/namespaces/module.h"
#include "object/containers/tuple.h"

namespace object::testing {
namespace {

using AttrWrite = AttrTest;

// A property without accessors still owns its name: reads, writes and deletes fail with their own
// texts and do not fall through to the instance's fields.
TEST_F(AttrWrite, PropertyWithoutAccessorsFailsWithItsTexts) {
  auto c = MakeClass("C", {}, {{"x", Value(New<Property>())}});
  Value iv(NewInstance(c.get()));
  EXPECT_EQ(ErrText(GetAttr(iv, S("x").get())), "AttributeError: property 'x' of 'C' object has no getter");
  EXPECT_EQ(ErrText(SetAttr(iv, S("x").get(), Value::Int(1))), "AttributeError: can't set attribute 'x'");
  EXPECT_EQ(ErrText(DelAttr(iv, S("x").get())), "AttributeError: can't delete attribute 'x'");
  // An explicit None accessor counts as missing, never as a callee.
  auto p = New<Property>();
  p->getter = Value();
  p->setter = Value();
  // The property goes straight into the namespace of a class whose instance already exists, and
  // that instance must see it.
  c->attrs.Set(Intern("y"), Value(p));
  EXPECT_EQ(ErrText(GetAttr(iv, S("y").get())), "AttributeError: property 'y' of 'C' object has no getter");
  EXPECT_EQ(ErrText(SetAttr(iv, S("y").get(), Value::Int(1))), "AttributeError: can't set attribute 'y'");
  // The property itself through the class.
  EXPECT_TRUE(GetAttr(V(c), S("x").get()).value().Is(Kind::Property));
}

TEST_F(AttrWrite, PropertyWithoutInterpreter) {
  auto p = New<Property>();
  p->getter = Method([](Args) { return Result<Value>(Value::Int(1)); });
  // One closure fills both roles. With no call hook neither is run, so its result does not matter.
  p->setter = p->getter;
  auto c = MakeClass("C", {}, {{"x", Value(p)}});
  Value iv(NewInstance(c.get()));
  // Only the plain call hook is cleared. The accessors exist, so the failure must name the missing
  // interpreter, not a missing accessor. The fixture saved the hooks in SetUp and restores them in
  // TearDown.
  hooks().call = nullptr;
  EXPECT_EQ(ErrText(GetAttr(iv, S("x").get())), "RuntimeError: no interpreter to evaluate property");
  EXPECT_EQ(ErrText(SetAttr(iv, S("x").get(), Value::Int(1))), "RuntimeError: no interpreter to evaluate property setter");
}

TEST_F(AttrWrite, PropertyAccessorsRunWithTheInstance) {
  std::vector<std::string> log;
  auto p = New<Property>();
  p->getter = Method([&](Args a) {
    log.push_back("get");
    // Returns its argument count, so the 1 read below proves that a getter is given the instance
    // and nothing else.
    return Result<Value>(Value::Int(int64_t(a.size())));
  });
  p->setter = Method([&](Args a) {
    // The arguments are the instance, then the assigned value.
    log.push_back("set " + std::to_string(a[1].AsSmallInt()));
    return Result<Value>(Value());
  });
  p->deleter = Method([&](Args) {
    log.push_back("del");
    return Result<Value>(Value());
  });
  auto c = MakeClass("C", {}, {{"x", Value(p)}});
  auto inst = NewInstance(c.get());
  Value iv(inst);
  EXPECT_EQ(GetAttr(iv, S("x").get()).value().AsSmallInt(), 1);
  ASSERT_TRUE(SetAttr(iv, S("x").get(), Value::Int(5)).ok());
  ASSERT_TRUE(DelAttr(iv, S("x").get()).ok());
  // The setter stored nothing, so a field here would mean that the write had bypassed the
  // property.
  EXPECT_EQ(inst->FindField("x"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"get", "set 5", "del"}));
}

// When the whole chain of script classes declares __slots__, instances accept the declared names
// and have no __dict__. One class without the declaration, or "__dict__" among the slots, brings
// the dictionary back.
TEST_F(AttrWrite, SlotsDecideWhetherInstancesHaveADict) {
  auto slotted = MakeClass("P", {}, {{"__slots__", Value(NewTuple({Value(NewStr("a"))}))}});
  Value pv(NewInstance(slotted.get()));
  ASSERT_TRUE(SetAttr(pv, S("a").get(), Value::Int(1)).ok());
  EXPECT_EQ(GetAttr(pv, S("a").get()).value().AsSmallInt(), 1);
  EXPECT_EQ(ErrText(SetAttr(pv, S("b").get(), Value::Int(1))),
            "AttributeError: 'P' object has no attribute 'b' and no __dict__ for setting new attributes");
  EXPECT_EQ(ErrText(GetAttr(pv, S("__dict__").get())), "AttributeError: 'P' object has no attribute '__dict__'");
  ASSERT_TRUE(DelAttr(pv, S("a").get()).ok());
  // The slot is still declared but now empty, so a second delete fails like any missing attribute.
  EXPECT_EQ(ErrText(DelAttr(pv, S("a").get())), "AttributeError: 'P' object has no attribute 'a'");

  // A slotted class over a base without __slots__ keeps a dictionary.
  auto open = MakeClass("Open");
  // A string declares one slot. The name b is not declared, yet the write below succeeds, because
  // the base Open gives its instances a dictionary.
  auto mixed = MakeClass("Mixed", {open}, {{"__slots__", Value(NewStr("a"))}});
  Value mv(NewInstance(mixed.get()));
  EXPECT_TRUE(SetAttr(mv, S("b").get(), Value::Int(1)).ok());
  EXPECT_TRUE(GetAttr(mv, S("__dict__").get()).value().Is(Kind::Dict));

  // Declarations: a string, a list (non-strings ignored), a dict's keys,
  // "__dict__" among them.
  struct Case {
    // Asking the lists for "1" must give false: the int 1 inside them is skipped, not turned into
    // a name. A declaration that is itself an int declares nothing.
    Value decl;
    const char* name;
    bool declares;
  } cases[] = {
      {Value(NewStr("x")), "x", true},
      {Value(NewStr("x")), "y", false},
      {Value(NewList({Value::Int(1), Value(NewStr("y"))})), "y", true},
      {Value(NewList({Value::Int(1), Value(NewStr("y"))})), "1", false},
      {Value::Int(3), "x", false},
  };
  for (auto& k : cases) {
    auto cls = MakeClass("K", {}, {{"__slots__", k.decl}});
    EXPECT_EQ(classDeclaresSlot(cls.get(), S(k.name).get()), k.declares) << k.name;
  }
  auto d = NewDict();
  // The key alone declares the slot; its value, None here, plays no part.
  ASSERT_TRUE(d->Set(Value(NewStr("k")), Value()).ok());
  EXPECT_TRUE(classDeclaresSlot(MakeClass("K", {}, {{"__slots__", Value(d)}}).get(), S("k").get()));
  auto withDict = MakeClass("W", {}, {{"__slots__", Value(NewTuple({Value(NewStr("__dict__"))}))}});
  EXPECT_FALSE(classFullySlotted(withDict.get()));
}

// When a class both declares a slot and holds a property under one name, the write goes to the
// slot and the setter does not run.
TEST_F(AttrWrite, SlotNameBypassesAProperty) {
  int setterRuns = 0;
  auto p = New<Property>();
  p->setter = Method([&](Args) {
    ++setterRuns;
    return Result<Value>(Value());
  });
  auto c = MakeClass("C", {}, {{"__slots__", Value(NewStr("x"))}, {"x", Value(p)}});
  auto inst = NewInstance(c.get());
  ASSERT_TRUE(SetAttr(Value(inst), S("x").get(), Value::Int(3)).ok());
  EXPECT_EQ(setterRuns, 0);
  // A slot's value is found through FindField like any other field, so this is the place to check
  // that 3 was really stored.
  EXPECT_EQ(inst->FindField("x")->AsSmallInt(), 3);
}

// SetAttr on an instance goes through the class's __setattr__, and rawSetAttr is how the hook does
// the actual store.
TEST_F(AttrWrite, SetattrHookAndRawWrite) {
  std::vector<std::string> seen;
  auto c = MakeClass("C", {}, {{"__setattr__", Method([&](Args a) -> Result<Value> {
                                  seen.emplace_back(a[1].as<Str>()->view());
                                  // Calling SetAttr here would enter this same hook again without
                                  // end; the raw write does not consult it.
                                  Status st = rawSetAttr(a[0], a[1].as<Str>(), a[2]);
                                  // The raw write reports a Status while the hook returns a
                                  // Result, so an error has to be moved across by hand or it would
                                  // be lost.
                                  if (st.is_error()) return st.take_error();
                                  return Value();
                                })}});
  auto inst = NewInstance(c.get());
  ASSERT_TRUE(SetAttr(Value(inst), S("a").get(), Value::Int(1)).ok());
  EXPECT_EQ(inst->FindField("a")->AsSmallInt(), 1);
  ASSERT_TRUE(SetAttr(V(c), S("b").get(), Value::Int(2)).ok());  // the class itself: no hook
  EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
}

TEST_F(AttrWrite, DeletesByReceiverKind) {
  auto base = MakeClass("Base", {}, {{"v", Value::Int(1)}});
  auto derived = MakeClass("Derived", {base});
  // A delete looks at the class's own namespace. A read of v would find it in Base, but deleting
  // it through Derived must fail and leave Base alone.
  EXPECT_EQ(ErrText(DelAttr(V(derived), S("v").get())), "AttributeError: class 'Derived' has no attribute 'v'");
  auto mod = NewModule("m");
  mod->Ns()["x"] = Value::Int(1);
  // Here x is present in the module's namespace, and the delete is refused all the same.
  EXPECT_EQ(ErrText(DelAttr(Value(mod), S("x").get())), "AttributeError: 'module' object has no attribute 'x'");
  EXPECT_EQ(ErrText(SetAttr(Value::Int(1), S("x").get(), Value())), "AttributeError: 'int' object has no attribute 'x'");
  // A property's accessors cannot be replaced through attribute writes, whereas its __doc__ can be
  // written.
  EXPECT_EQ(ErrText(SetAttr(Value(New<Property>()), S("fget").get(), Value())),
            "AttributeError: 'property' object has no attribute 'fget'");
  EXPECT_TRUE(SetAttr(Value(New<Property>()), S("__doc__").get(), Value()).ok());
  ASSERT_TRUE(SetAttr(Value(mod), S("y").get(), Value::Int(2)).ok());
  EXPECT_EQ(GetAttr(Value(mod), S("y").get()).value().AsSmallInt(), 2);
}

// Writes to a function's attributes land beside the record, except __kwdefaults__, which rewrites
// the defaults that calls use.
TEST_F(AttrWrite, FunctionAttributesAndKeywordDefaults) {
  auto fn = NewFunction("f");
  // The names outlive the record, as a code record's do.
  static const std::vector<std::string> names{"a", "k", "j"};
  fn->params = names;
  // The last two parameters, k and j, are keyword-only.
  fn->kwOnly = 2;
  // The defaults run parallel to the parameters: a has none, which Unbound marks, k has 1 and j
  // has 2.
  fn->defaults = {Value::Unbound(), Value::Int(1), Value::Int(2)};
  Value fv(fn);
  ASSERT_TRUE(SetAttr(fv, S("custom").get(), Value::Int(7)).ok());
  EXPECT_EQ(GetAttr(fv, S("custom").get()).value().AsSmallInt(), 7);
  ASSERT_TRUE(SetAttr(fv, S("__name__").get(), Value(NewStr("g"))).ok());
  EXPECT_EQ(fn->name, "f");  // only shadowed

  auto d = NewDict();
  ASSERT_TRUE(d->Set(Value(NewStr("k")), Value::Int(9)).ok());
  // The dict replaces the whole set of keyword defaults and is not merged: k becomes 9, and j,
  // which the dict lacks, loses its 2.
  ASSERT_TRUE(SetAttr(fv, S("__kwdefaults__").get(), Value(d)).ok());
  EXPECT_EQ(fn->defaults[1].AsSmallInt(), 9);
  EXPECT_TRUE(fn->defaults[2].IsUnbound());
  // None clears the keyword defaults. A value that is neither None nor a dict, such as the list
  // below, is a TypeError.
  ASSERT_TRUE(SetAttr(fv, S("__kwdefaults__").get(), Value()).ok());
  EXPECT_TRUE(fn->defaults[1].IsUnbound());
  EXPECT_EQ(ErrText(SetAttr(fv, S("__kwdefaults__").get(), Value(NewList()))),
            "TypeError: __kwdefaults__ must be set to a dict object");
  // The custom attribute was set above and can be read, but functions refuse the delete.
  EXPECT_EQ(ErrText(DelAttr(fv, S("custom").get())), "AttributeError: 'function' object has no attribute 'custom'");
}

}  // namespace
}  // namespace object::testing
