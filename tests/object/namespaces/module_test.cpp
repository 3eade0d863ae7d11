/*
 * Checks which names StarNames picks from a module, with and without a list in __all__, and that a
 * module built on an Env shares that Env's variables.
 */
#include "object/namespaces/module.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace {

// Used where names come from the namespace map, so those tests do not depend on its order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Module, StarNamesFollowAllWhenItIsAList) {
  auto m = NewModule("m");
  m->Ns()["a"] = Value::Int(1);
  m->Ns()["b"] = Value::Int(2);
  m->Ns()["__all__"] = Value(NewList({Value(NewStr("b")), Value::Int(1), Value(NewStr("a")),
                                      Value(NewStr("missing"))}));
  // The list's own order is kept, the non-string entry is skipped, and "missing" stays although
  // the module does not bind it.
  EXPECT_EQ(StarNames(*m), (std::vector<std::string>{"b", "a", "missing"}));
}

TEST(Module, StarNamesWithoutAListAllAreThePublicNames) {
  auto m = NewModule("m");
  m->Ns()["x"] = Value::Int(1);
  m->Ns()["_y"] = Value::Int(2);
  m->Ns()["__z"] = Value::Int(3);
  m->Ns()[""] = Value::Int(4);
  EXPECT_EQ(Sorted(StarNames(*m)), (std::vector<std::string>{"", "x"}));
  m->Ns()["__all__"] = Value(NewTuple({Value(NewStr("_y"))}));  // not a list: ignored
  EXPECT_EQ(Sorted(StarNames(*m)), (std::vector<std::string>{"", "x"}));
}

TEST(Module, NamespaceIsTheGlobalsMapItself) {
  auto globals = NewEnv();
  auto m = NewModule("app", globals);
  globals->Set("late", Value::Int(5));
  // The name was set through the Env after the module was made, so a copied map would not have it.
  ASSERT_EQ(m->Ns().count("late"), 1u);
  EXPECT_EQ(m->Repr(), "<module 'app'>");
  EXPECT_EQ(TypeName(Value(m)), "module");
}

}  // namespace
}  // namespace object
