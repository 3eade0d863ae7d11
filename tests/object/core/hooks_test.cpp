#include <gtest/gtest.h>

#include "object/core/hooks.h"

namespace object {
namespace {

TEST(Hooks, ScopeRestoresInterpreterBoundHooksOnly) {
  Hooks& h = hooks();
  const Hooks saved = h;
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
  h = saved;
}

// The three ways an entry is installed reach the same call: a plain
// function, a function with its owner as context, a callable by address.
int64_t twice(int64_t n) { return 2 * n; }

TEST(Hooks, EntryCallsWhatWasInstalled) {
  struct Owner {
    int64_t base;
  } owner{10};
  int64_t offset = 5;
  auto add = [&](int64_t n) { return n + offset; };
  using Entry = Hook<int64_t(int64_t)>;
  struct Case {
    Entry entry;
    int64_t want;
  } cases[] = {
      {Entry(&twice), 42},
      {Entry([](void* o, int64_t n) { return static_cast<Owner*>(o)->base + n; }, &owner), 31},
      {Entry::Of(&add), 26},
  };
  for (Case& c : cases) {
    ASSERT_TRUE(c.entry);
    EXPECT_EQ(c.entry(21), c.want);
  }
  EXPECT_FALSE(Entry());
  EXPECT_FALSE(Entry(nullptr));
  Entry a(&twice), b;
  a.swap(b);
  EXPECT_FALSE(a);
  EXPECT_EQ(b(4), 8);
}

}  // namespace
}  // namespace object
