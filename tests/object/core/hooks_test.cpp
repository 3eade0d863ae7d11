#include <gtest/gtest.h>

#include "object/core/hooks.h"

namespace object {
namespace {

TEST(Hooks, ScopeRestoresInterpreterBoundHooksOnly) {
  Hooks& h = hooks();
  auto outer_env = NewEnv();
  h.call = [](const Value&, Args) -> Result<Value> { return Value::Int(1); };
  h.current_globals = outer_env;
  h.parse_source = [](std::string_view) { return Ok(); };
  {
    InterpreterHooksScope scope;
    h.call = [](const Value&, Args) -> Result<Value> { return Value::Int(2); };
    h.current_globals = NewEnv();
    h.parse_source = nullptr;  // not saved around module loads
    EXPECT_EQ(h.call(Value(), {}).value().AsSmallInt(), 2);
  }
  EXPECT_EQ(h.call(Value(), {}).value().AsSmallInt(), 1);
  EXPECT_EQ(h.current_globals.get(), outer_env.get());
  EXPECT_FALSE(h.parse_source);
  h = Hooks();
}

}  // namespace
}  // namespace object
