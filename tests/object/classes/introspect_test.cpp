/*
 * Checks the functions behind looking into a value: the names it offers, its id and its length.
 * Name lists are joined into one string, so a comparison covers order and duplicates along with
 * content. Method names for built-in values come from the method registry, which the test fills
 * with names of its own first.
 */
#include "object/classes/introspect.h"

#include <gtest/gtest.h>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/functions/methodregistry.h"
#include "object/namespaces/module.h"
#include "object/containers/range.h"
#include "object/text/str.h"

namespace object {
namespace {

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  // The space goes before a name only once something has been written, so there is none at either
  // end.
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

TEST(DirNames, ModulesClassesAndInstances) {
  auto m = NewModule("m");
  m->Ns()["b"] = Value::Int(1);
  m->Ns()["A"] = Value::Int(2);
  m->Ns()["_x"] = Value::Int(3);
  // The order is by character code: "A" is 65, "_" is 95 and "b" is 98.
  EXPECT_EQ(Join(DirNames(Value(m))), "A _x b");

  auto base = New<Class>("B", std::vector<Ref<Class>>{});
  base->attrs.Set(Intern("shared"), Value());
  base->attrs.Set(Intern("from_b"), Value());
  // The base is listed twice, and "shared" is defined in both classes, yet each name must come out
  // once.
  auto cls = New<Class>("C", std::vector<Ref<Class>>{base, base});
  cls->attrs.Set(Intern("shared"), Value());
  cls->attrs.Set(Intern("own"), Value());
  EXPECT_EQ(Join(DirNames(Value(cls))), "from_b own shared");

  auto inst = NewInstance(cls.get());
  inst->SetField("field", Value::Int(1));
  inst->SetField("gone", Value::Int(1));
  // A deleted field must vanish from the names, even though the instance once had it.
  inst->DeleteField(Intern("gone").get());
  EXPECT_EQ(Join(DirNames(Value(inst))), "field from_b own shared");
  inst->Dict();  // the names now come from the dictionary
  // Set after the switch to the dictionary, so it shows that later fields are still found.
  inst->SetField("later", Value::Int(1));
  EXPECT_EQ(Join(DirNames(Value(inst))), "field from_b later own shared");
}

TEST(DirNames, BuiltInValuesListRegistryNames) {
  RegisterBuiltinMethods("int", {{"dir_test_int", +[](const Value& r, Args) -> Result<Value> { return r; }}});
  RegisterBuiltinKwMethods("int", {{"dir_test_kw", +[](const Value& r, Args, Kwargs) -> Result<Value> { return r; }}});
  auto five = DirNames(Value::Int(5));
  EXPECT_NE(std::find(five.begin(), five.end(), "dir_test_int"), five.end());
  EXPECT_NE(std::find(five.begin(), five.end(), "dir_test_kw"), five.end());
  auto t = DirNames(Value::Bool(true));
  // A bool lists the positional int methods, not the keyword ones.
  EXPECT_NE(std::find(t.begin(), t.end(), "dir_test_int"), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), "dir_test_kw"), t.end());
  // Asked by type name, "bool" has nothing of its own. The int methods listed for True above are
  // added by DirNames, not by this lookup.
  EXPECT_TRUE(TypeMethodNames("bool").empty());
  EXPECT_TRUE(TypeMethodNames("no-such-type").empty());
  for (const auto& n : DirNames(Value(NewList()))) EXPECT_NE(n.substr(0, 2), "__");
}

TEST(IdOf, StableAndDistinct) {
  // Both lists stay alive for the whole test, so neither can reuse the other's address.
  Value a(NewList()), b(NewList());
  // Ids may be big ints, so they are compared through their decimal text.
  EXPECT_EQ(IntToString(IdOf(a)), IntToString(IdOf(a)));
  EXPECT_NE(IntToString(IdOf(a)), IntToString(IdOf(b)));
  EXPECT_EQ(IntToString(IdOf(Value::Int(1))), IntToString(IdOf(Value::Int(1))));
  // Inline values of different kinds or payloads never share an id.
  Value inline_values[] = {Value::Int(0), Value::Int(1), Value::Int(-1), Value::Bool(false), Value::Bool(true),
                           Value(),       Value::Float(0.0), Value::Float(-0.0), Value::Int(INT64_MIN)};
  // Compares every ordered pair and skips a value against itself by address. The close pairs
  // matter most: 0 and False, 1 and True, 0.0 and -0.0.
  for (const Value& x : inline_values)
    for (const Value& y : inline_values)
      if (&x != &y) {
        EXPECT_NE(IntToString(IdOf(x)), IntToString(IdOf(y)));
      }
  EXPECT_NE(IntToString(IdOf(Value::Int(0))), IntToString(IdOf(a)));
}

// range(0, 10, 3) yields 0, 3, 6, 9 and so has length 4. A step that leads away from the end gives
// 0. Text counts characters, not bytes: the accented letter takes two bytes, yet the length is 5.
// An int gives 0 rather than an error.
TEST(BuiltinLen, Kinds) {
  struct Case {
    Value v;
    int64_t want;
  } cases[] = {
      {Value(NewRange(0, 10, 3)), 4},  {Value(NewRange(10, 0, -3)), 4}, {Value(NewRange(5, 5, 1)), 0},
      {Value(NewRange(0, 5, -1)), 0},  {Value(NewStr("h\xc3\xa9llo")), 5}, {Value(NewStr("abc")), 3},
      {Value(NewStr("")), 0},          {Value::Int(5), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BuiltinLen(c.v).value(), c.want);
  // This range has 2 to the power 64 minus 1 elements, more than an int64_t can hold, so an error
  // is expected instead of a wrapped number.
  EXPECT_TRUE(BuiltinLen(Value(NewRange(INT64_MIN, INT64_MAX, 1))).is_error());
}

}  // namespace
}  // namespace object
