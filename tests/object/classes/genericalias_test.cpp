/*
 * Checks how generic aliases such as list[int] and unions such as int | None are built, named and
 * turned into text. The fixture replaces the hook that recognises built-in types, so that tagged
 * strings can play that part, and puts the saved hooks back after each test. Aliases and unions
 * are nested in one another, and Repr and ReprErr walk that nesting.
 */
#include "object/classes/genericalias.h"

#include <gtest/gtest.h>

#include <string>

#include "object/classes/class.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace {

// Built-in type objects are modelled here by strings tagged "builtin:";
// the builtins' name hook recognises them.
Value B(const char* name) { return Value(NewStr(std::string("builtin:") + name)); }

class Aliases : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks outlive a single test, so the whole table is copied here for TearDown to restore.
    saved_ = hooks();
    hooks().builtin_name = [](const Value& v) -> std::optional<std::string> {
      auto* s = v.dyn<Str>();
      // With start position 0, rfind matches at the front only. An untagged string gives nullopt
      // and so keeps its quoted form, as in list['x'].
      if (!s || s->view().rfind("builtin:", 0) != 0) return std::nullopt;
      // Skips the 8 characters of "builtin:", so "builtin:int" becomes "int".
      return std::string(s->view().substr(8));
    };
  }
  void TearDown() override { hooks() = saved_; }
  Hooks saved_;
};

Value GA(Value origin, Value args) { return Value(NewGenericAlias(std::move(origin), std::move(args))); }
Value Tup(std::vector<Value> items) { return Value(NewTuple(std::move(items))); }

TEST_F(Aliases, Texts) {
  auto userClass = New<Class>("C", std::vector<Ref<Class>>{});
  userClass->module = "app.models";  // aliases show the bare name
  Value intOrNone = Value(MakeUnion(B("int"), Value::None()));
  // The union rows show that nested unions print flat, that duplicates stay ("int | int") and that
  // None keeps its place instead of moving to the end.
  struct Row {
    Value v;
    const char* text;
  } rows[] = {
      {GA(B("list"), B("int")), "list[int]"},
      {GA(B("dict"), Tup({B("str"), GA(B("list"), B("int"))})), "dict[str, list[int]]"},
      {GA(B("tuple"), Tup({B("int"), Value::Ellipsis()})), "tuple[int, ...]"},
      {GA(Value(userClass), B("int")), "C[int]"},
      {GA(B("tuple"), Tup({})), "tuple[]"},
      {GA(B("list"), intOrNone), "list[int | None]"},
      {GA(B("list"), Value(NewStr("x"))), "list['x']"},
      {intOrNone, "int | None"},
      {Value(MakeUnion(intOrNone, B("str"))), "int | None | str"},
      {Value(MakeUnion(B("int"), B("int"))), "int | int"},
      {Value(MakeUnion(Value(MakeUnion(B("int"), B("str"))), Value::None())), "int | str | None"},
      {Value(MakeUnion(GA(B("list"), B("int")), Value(userClass))), "list[int] | C"},
  };
  // Both functions must agree as long as nothing fails.
  for (const auto& r : rows) {
    EXPECT_EQ(Repr(r.v), r.text);
    EXPECT_EQ(ReprErr(r.v).value(), r.text);
  }
}

TEST_F(Aliases, UnionsFlattenAndKeepOrder) {
  auto u = MakeUnion(Value(MakeUnion(B("a"), B("b"))), Value(MakeUnion(B("c"), B("a"))));
  // Two members from either side make 4: the second "a" is not dropped.
  ASSERT_EQ(u->args.size(), 4u);
  EXPECT_EQ(Repr(Value(u)), "a | b | c | a");
}

TEST_F(Aliases, TypeNames) {
  EXPECT_EQ(TypeName(GA(B("list"), B("int"))), "types.GenericAlias");
  EXPECT_EQ(TypeName(Value(MakeUnion(B("int"), Value::None()))), "types.UnionType");
}

TEST_F(Aliases, DeepAliasesEndInRecursionError) {
  Value v = B("int");
  // Each round wraps the previous alias, giving 50000 levels, deep enough for ReprErr to report an
  // error instead of text.
  for (int i = 0; i < 50000; ++i) v = GA(B("list"), v);
  auto r = ReprErr(v);
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text().rfind("RecursionError: ", 0), 0u);
  // Takes the chain apart one alias at a time, so that it is not left to unwind through deeply
  // nested destructors at the end of the test. The inner value is copied before v is cleared,
  // because g points into the alias that v holds.
  while (auto* g = v.dyn<GenericAlias>()) {
    Value next = g->args;
    v = Value();
    v = next;
  }
}

}  // namespace
}  // namespace object
