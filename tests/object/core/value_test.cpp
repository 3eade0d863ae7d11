/*
 * Checks the type names of values built without a separate record, and how TRY hands an error up
 * through nested calls.
 */
#include <gtest/gtest.h>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {
namespace {

TEST(Value, InlineScalarsHaveTheirTypeNames) {
  struct Case { Value v; std::string_view type; } cases[] = {
      {Value::None(), "NoneType"}, {Value::Bool(true), "bool"}, {Value::Int(5), "int"},
      {Value::Float(1.5), "float"}, {Value::Ellipsis(), "ellipsis"},
      {Value::NotImplemented(), "NotImplementedType"}, {Value::Unbound(), "unbound"},
  };
  for (auto& c : cases) EXPECT_EQ(TypeName(c.v), c.type);
}

Result<int64_t> Half(int64_t x) {
  if (x % 2) return Err("ValueError", "odd");
  return x / 2;
}
// The inner Half runs first: 8 gives 4, then 2. For 6 it gives 3, which is odd, so the outer Half
// fails.
Result<int64_t> Quarter(int64_t x) { return TRY(Half(TRY(Half(x)))); }

TEST(Result, TryPropagatesTheFirstError) {
  EXPECT_EQ(Quarter(8).value(), 2);
  auto r = Quarter(6);
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "ValueError: odd");
}

}  // namespace
}  // namespace object
