#include "object/namespaces/env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace object {
namespace {

int64_t IntAt(const Env& e, std::string_view name) {
  const Value* v = e.Get(name);
  return v && v->IsSmallInt() ? v->AsSmallInt() : -999;
}

TEST(Env, LookupWalksOutwardsAndDeleteUncoversOuterBinding) {
  auto module = NewEnv();
  module->Set("x", Value::Int(1));
  auto fn = NewEnv(module);
  fn->Set("x", Value::Int(2));
  EXPECT_EQ(IntAt(*fn, "x"), 2);
  EXPECT_TRUE(fn->Delete("x"));
  EXPECT_EQ(IntAt(*fn, "x"), 1);
  EXPECT_TRUE(fn->Delete("x"));  // the module's
  EXPECT_EQ(fn->Get("x"), nullptr);
  EXPECT_FALSE(fn->Delete("x"));
}

TEST(Env, GlobalDeclarationBindsInTheGlobalScope) {
  auto module = NewEnv();
  auto fn = NewEnv(module);
  fn->Declare("x", Env::kGlobal);
  ASSERT_TRUE(fn->AssignName("x", Value::Int(7)).ok());
  EXPECT_EQ(IntAt(*module, "x"), 7);
  EXPECT_EQ(fn->Vars().count("x"), 0u);

  // Under exec() with a globals dict the marked Env is the global scope,
  // not the outermost one.
  auto outer = NewEnv();
  auto root = NewEnv(outer);
  root->isModuleRoot = true;
  auto inner = NewEnv(root);
  inner->Declare("y", Env::kGlobal);
  ASSERT_TRUE(inner->AssignName("y", Value::Int(3)).ok());
  EXPECT_EQ(IntAt(*root, "y"), 3);
  EXPECT_EQ(outer->Vars().count("y"), 0u);
}

TEST(Env, NonlocalBindsInTheNearestEnclosingFunction) {
  auto module = NewEnv();
  module->Set("x", Value::Int(0));
  auto outerFn = NewEnv(module);
  outerFn->Set("x", Value::Unbound());  // bound but not yet assigned still counts
  auto innerFn = NewEnv(outerFn);
  innerFn->Declare("x", Env::kNonlocal);
  ASSERT_TRUE(innerFn->AssignName("x", Value::Int(5)).ok());
  EXPECT_EQ(IntAt(*outerFn, "x"), 5);
  EXPECT_EQ(IntAt(*module, "x"), 0);

  // Only the module binds z: the module is never a nonlocal target.
  auto fn = NewEnv(module);
  module->Set("z", Value::Int(1));
  fn->Declare("z", Env::kNonlocal);
  auto st = fn->AssignName("z", Value::Int(9));
  ASSERT_TRUE(st.is_error());
  EXPECT_EQ(st.error().text(), "SyntaxError: no binding for nonlocal 'z' found");
  EXPECT_EQ(IntAt(*module, "z"), 1);
  EXPECT_EQ(fn->Vars().count("z"), 0u);
}

TEST(Env, LaterDeclarationReplacesEarlier) {
  auto module = NewEnv();
  auto fn = NewEnv(module);
  fn->Declare("x", Env::kGlobal);
  fn->Declare("x", Env::kLocal);
  ASSERT_TRUE(fn->AssignName("x", Value::Int(1)).ok());
  EXPECT_EQ(fn->Vars().count("x"), 1u);
  EXPECT_EQ(module->Vars().count("x"), 0u);
}

TEST(Env, NamesListsNearerScopesFirstWithoutRepeats) {
  auto module = NewEnv();
  module->Set("a", Value::Int(1));
  module->Set("shared", Value::Int(1));
  auto fn = NewEnv(module);
  fn->Set("shared", Value::Int(2));
  fn->Set("b", Value::Unbound());
  auto names = fn->Names();
  ASSERT_EQ(names.size(), 3u);
  auto pos = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(pos("shared"), pos("a"));
  EXPECT_LT(pos("b"), pos("a"));
}

TEST(Env, WalrusHostFollowsTheComprehensionChain) {
  auto fn = NewEnv();
  auto comp = NewEnv(fn);
  comp->compHost = fn;
  auto nested = NewEnv(comp);
  nested->compHost = comp;
  EXPECT_EQ(nested->WalrusHost(), fn.get());
  EXPECT_EQ(fn->WalrusHost(), fn.get());
}

TEST(Env, LoweringNames) {
  for (const char* n : {"slice", "set", "repr", "ascii", "str", "format", "type", "AssertionError",
                        "BaseException", "__with_lookup__"})
    EXPECT_TRUE(IsLoweringBuiltinName(n)) << n;
  EXPECT_FALSE(IsLoweringBuiltinName("print"));
}

// A call's captured names live outside the map until it is asked for; the
// places a name cache holds by position must follow the values into it,
// for the inline few and for a longer list alike.
TEST(Env, CellsKeepTheirPlacesWhenTheMapIsMade) {
  static const std::string_view names[] = {"a", "b", "c", "d", "e", "f"};
  for (size_t n : {size_t(2), size_t(6)}) {
    auto module = NewEnv();
    module->Set("g", Value::Int(7));
    auto fn = NewEnv(module);
    Value slots[] = {Value::Int(9), Value::Int(0), Value::Int(1), Value::Int(2), Value::Int(3), Value::Int(4),
                     Value::Int(5)};
    const uint32_t at[] = {1, 2, 3, 4, 5, 6};
    fn->BindCells(names, at, n, slots, nullptr);
    fn->shape = names;
    fn->shapeStamp = fn->KeyStamp();
    EXPECT_EQ(IntAt(*fn, "b"), 1);
    EXPECT_EQ(IntAt(*fn, "g"), 7);
    *fn->cells[1] = Value::Int(42);  // a write by position, seen by name
    EXPECT_EQ(IntAt(*fn, "b"), 42);
    fn->Set("a", Value::Int(5));  // a known name: no map yet
    EXPECT_EQ(fn->cells[0]->AsSmallInt(), 5);
    const uint64_t before = fn->KeyStamp();
    EXPECT_EQ(fn->Vars().size(), n);
    EXPECT_NE(fn->KeyStamp(), before);  // caches holding raw places miss
    EXPECT_TRUE(fn->Shaped());          // caches holding positions still hit
    EXPECT_EQ(fn->cells[1], fn->Find("b"));
    EXPECT_EQ(fn->cells[1]->AsSmallInt(), 42);
    fn->Set("new", Value::Int(1));  // a new key ends the layout
    EXPECT_FALSE(fn->Shaped());
    EXPECT_EQ(IntAt(*fn, "a"), 5);
  }
}

}  // namespace
}  // namespace object
