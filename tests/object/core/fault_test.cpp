/*
 * Runs small bodies through GuardInternalFaults: a returned status or value comes out as it was,
 * while a thrown exception or failed MUST becomes a RuntimeError status.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "object/core/fault.h"

namespace object {
namespace {

Status FailsSoftly() { return Err("ValueError", "soft"); }

TEST(InternalFaults, BecomeRuntimeErrorsAtTheBoundary) {
  struct Case {
    std::function<Status()> body;
    std::string want;  // prefix of the error text; empty for success
  } cases[] = {
      {[] { return Ok(); }, ""},
      {[] { return FailsSoftly(); }, "ValueError: soft"},
      {[]() -> Status { throw std::runtime_error("boom"); }, "RuntimeError: internal interpreter error: boom"},
      {[]() -> Status {
         // The expected text quotes this argument as written, so renaming FailsSoftly means
         // changing the string too.
         MUST(FailsSoftly());
         return Ok();
       },
       "RuntimeError: internal interpreter error: MUST failed: FailsSoftly()"},
      {[]() -> Status { throw 7; }, "RuntimeError: internal interpreter error: unknown fault"},
  };
  for (auto& c : cases) {
    Status s = GuardInternalFaults(c.body);
    if (c.want.empty()) {
      EXPECT_TRUE(s.ok());
    } else {
      ASSERT_TRUE(s.is_error());
      // Compares only as many characters as `want` has, 16 for "ValueError: soft"; longer text
      // still passes.
      EXPECT_EQ(s.error().text().substr(0, c.want.size()), c.want);
    }
  }
  // The explicit return type makes the body yield a Result<int>, not a plain int.
  Result<int> r = GuardInternalFaults([]() -> Result<int> { return 3; });
  EXPECT_EQ(r.value(), 3);
}

}  // namespace
}  // namespace object
