// What a syntax tree's arena holds on to. Trees of eval()'d one-liners live
// as long as the functions they define (a formula cache keeps thousands),
// so a small tree must not hold a full-size block.
#include <gtest/gtest.h>

#include "ast/ast.h"
#include "parser/parser.h"

namespace {

TEST(Arena, SmallTreeHoldsLittle) {
  auto p = parser::ParseSource("lambda ROW, COLUMN, SUM=SUM: (SUM(1, 2) + ROW())\n");
  ASSERT_TRUE(p.ok()) << p.error().text();
  EXPECT_LE(p.value()->arena.bytes_used(), 4096u);
}

}  // namespace
