#include "object/functions/function.h"

#include <gtest/gtest.h>

#include "object/containers/dict.h"
#include "object/core/hooks.h"
#include "object/namespaces/module.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace object {
namespace {

TEST(Function, TypeAndRepr) {
  auto f = NewFunction("f");
  EXPECT_EQ(TypeName(Value(f)), "function");
  EXPECT_EQ(Repr(Value(f)), "<function f>");
}

TEST(Function, AttributesMoveIntoTheDictOnceAndStayThere) {
  auto f = NewFunction("f");
  EXPECT_EQ(f->GetAttrLocal("a"), nullptr);
  f->SetAttrLocal("a", Value::Int(1));
  ASSERT_NE(f->GetAttrLocal("a"), nullptr);
  EXPECT_TRUE(f->attrsD.IsNone());  // never asked for __dict__: light map

  Value dict = f->AttrDict();
  EXPECT_TRUE(f->AttrDict().Identical(dict));  // the same dict every time
  EXPECT_FALSE(f->attrs);
  f->SetAttrLocal("b", Value::Int(2));
  EXPECT_EQ(Repr(dict), "{'a': 1, 'b': 2}");
  ASSERT_NE(f->GetAttrLocal("b"), nullptr);
  EXPECT_EQ(f->GetAttrLocal("b")->AsSmallInt(), 2);

  // A store through __dict__ is an attribute.
  ASSERT_TRUE(dict.as<Dict>()->Set(Value(NewStr("c")), Value::Int(3)).ok());
  ASSERT_NE(f->GetAttrLocal("c"), nullptr);
  EXPECT_EQ(f->GetAttrLocal("c")->AsSmallInt(), 3);
  EXPECT_EQ(f->GetAttrLocal("missing"), nullptr);
}

TEST(Function, LocalsAreScannedOnce) {
  auto f = NewFunction("g");
  EXPECT_EQ(f->Locals(), nullptr);
  f->ScanLocals({"x", "y"});
  ASSERT_NE(f->Locals(), nullptr);
  EXPECT_EQ(*f->Locals(), (std::vector<std::string>{"x", "y"}));
}

TEST(Function, DefaultsMarkMissingEntries) {
  auto f = NewFunction("h");
  // The names outlive the record, as a code record's do.
  static const std::vector<std::string> names{"a", "b"};
  f->params = names;
  f->defaults = {Value::Unbound(), Value::None()};
  EXPECT_FALSE(f->HasDefault(0));
  EXPECT_TRUE(f->HasDefault(1));  // an explicit None default
  EXPECT_FALSE(f->HasDefault(2));
}

TEST(GlobalsDict, IsASnapshotOfTheRunningModule) {
  Hooks saved = hooks();
  auto globals = NewEnv();
  globals->Set("x", Value::Int(1));
  hooks().current_globals = globals;
  Value d = GlobalsDict();
  EXPECT_EQ(Repr(d), "{'x': 1}");
  ASSERT_TRUE(d.as<Dict>()->Set(Value(NewStr("y")), Value::Int(2)).ok());
  EXPECT_EQ(globals->Get("y"), nullptr);
  globals->Set("z", Value::Int(3));
  EXPECT_EQ(d.as<Dict>()->size(), 2);
  hooks() = saved;
  hooks().current_globals = nullptr;
  EXPECT_EQ(Repr(GlobalsDict()), "{}");
  hooks() = saved;
}

}  // namespace
}  // namespace object
