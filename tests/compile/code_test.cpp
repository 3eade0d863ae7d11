// Code objects, the stack-depth walk and the listing, on hand-built code
// where the exact instructions matter.
#include <gtest/gtest.h>

#include "code/code.h"
#include "object/numbers/int.h"

namespace {

using code::Code;
using code::Op;

// The worked "step" function: a test, a sum, a return on each path.
Code stepCode() {
  Code c;
  c.name = "step";
  c.params = {"n"};
  c.nlocals = 1;
  c.localNames = {"n"};
  c.firstLine = 1;
  c.consts.push_back({object::MakeInt(1), nullptr, nullptr});
  c.consts.push_back({object::Value::None(), nullptr, nullptr});
  c.instrs = {{Op::LOAD_FAST, 0}, {Op::POP_JUMP_IF_FALSE, 6}, {Op::LOAD_FAST, 0}, {Op::LOAD_CONST, 0},
              {Op::BINARY, 45},   {Op::RETURN, 0},            {Op::LOAD_CONST, 1}, {Op::RETURN, 0}};
  c.lines = {2, 2, 2, 2, 2, 2, 3, 3};
  c.maxStack = code::MaxStackDepth(c);
  return c;
}

TEST(CodeTest, ListingOfStep) {
  Code c = stepCode();
  EXPECT_EQ(c.maxStack, 3);
  EXPECT_EQ(code::Listing(c),
            "Disassembly of step:\n"
            "  args (n), 1 locals, stack 3, line 1\n"
            "\n"
            "  line    idx  opcode                     arg  meaning\n"
            "    2       0  LOAD_FAST                    0  (n)\n"
            "            1  POP_JUMP_IF_FALSE            6  (to 6)\n"
            "            2  LOAD_FAST                    0  (n)\n"
            "            3  LOAD_CONST                   0  (1)\n"
            "            4  BINARY                      45  (+)\n"
            "            5  RETURN\n"
            "    3 >>    6  LOAD_CONST                   1  (None)\n"
            "            7  RETURN\n"
            "\n");
}

TEST(CodeTest, OpNames) {
  EXPECT_EQ(code::OpName(63), "IMPORT_STAR");
  EXPECT_EQ(code::OpName(64), "OP(64)");
  EXPECT_EQ(code::OpName(255), "OP(255)");
  auto names = code::SortedOpNames();
  EXPECT_EQ(names.front(), "AWAIT");
  EXPECT_EQ(names.back(), "YIELD_FROM");
  EXPECT_LT(std::find(names.begin(), names.end(), "BINARY"), std::find(names.begin(), names.end(), "BINARY_FC"));
}

TEST(CodeTest, PositionsAndSlots) {
  Code c;
  c.name = "<module>";
  EXPECT_EQ(c.Repr(), "<code object <module>>");
  c.instrs = {{Op::LOAD_CONST, 0}, {Op::RETURN, 0}};
  c.lines = {3, 3};
  c.cols = {1, 0};
  c.endCols = {8, 0};
  EXPECT_EQ(c.LineOf(-1), 0);
  EXPECT_EQ(c.LineOf(2), 0);
  EXPECT_EQ(c.LineOf(1), 3);
  auto span = c.ColsOf(0);
  EXPECT_TRUE(span.found);
  EXPECT_EQ(span.start, 1);
  EXPECT_EQ(span.end, 8);
  EXPECT_FALSE(c.ColsOf(1).found);
  EXPECT_FALSE(c.ColsOf(2).found);

  Code f;  // def f(a, b=1, *args, c, **kw)
  f.params = {"a", "b", "c"};
  f.varArg = "args";
  f.kwArg = "kw";
  f.kwOnly = 1;
  f.defaultIdx = {1};
  f.ndefaults = 1;
  EXPECT_EQ(f.LocalSlot("args"), 3);
  EXPECT_EQ(f.LocalSlot("kw"), 4);
  EXPECT_EQ(f.LocalSlot("b"), 1);
  EXPECT_EQ(f.LocalSlot("x"), -1);
  EXPECT_FALSE(f.Simple());
  Code g;
  g.params = {"a", "b"};
  EXPECT_TRUE(g.Simple());
  g.varArg = "";
  g.kwArg = "kw";  // no * parameter: ** follows the others directly
  EXPECT_EQ(g.LocalSlot("kw"), 2);
}

TEST(CodeTest, Signatures) {
  struct Case {
    std::vector<std::string> params;
    int64_t posOnly, kwOnly;
    std::string varArg, kwArg, want;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, 2, 0, "", "", "(a, b, /, c)"},
      {{"a", "b"}, 2, 0, "", "", "(a, b, /)"},
      {{"a", "k"}, 0, 1, "", "", "(a, *, k)"},
      {{"a", "k"}, 0, 1, "args", "kw", "(a, *args, k, **kw)"},
      {{}, 0, 0, "", "", "()"},
  };
  for (const Case& k : cases) {
    Code c;
    c.params = k.params;
    c.posOnly = k.posOnly;
    c.kwOnly = k.kwOnly;
    c.varArg = k.varArg;
    c.kwArg = k.kwArg;
    EXPECT_EQ(code::Signature(c), k.want);
  }
}

TEST(CodeTest, StackDepthPaths) {
  // Unreachable code after a return is not counted.
  Code a;
  a.instrs = {{Op::LOAD_CONST, 0}, {Op::RETURN, 0}, {Op::LOAD_CONST, 0}, {Op::LOAD_CONST, 0}, {Op::BUILD_TUPLE, 2},
              {Op::RETURN, 0}};
  EXPECT_EQ(code::MaxStackDepth(a), 2);
  // A raise counts one above the depth where it stands.
  Code r;
  r.instrs = {{Op::LOAD_CONST, 0}, {Op::RAISE, 0}};
  EXPECT_EQ(code::MaxStackDepth(r), 3);
  // The handler of a protected block starts with the exception pushed.
  Code t;
  t.instrs = {{Op::SETUP_EXCEPT, 3}, {Op::POP_BLOCK, 0}, {Op::JUMP, 5}, {Op::DUP_TOP, 0}, {Op::POP, 0},
              {Op::LOAD_CONST, 0}, {Op::RETURN, 0}};
  EXPECT_EQ(code::MaxStackDepth(t), 3);
  // The exhausted FOR_ITER drops the iterator; the body holds it and the item.
  Code f;
  f.instrs = {{Op::LOAD_CONST, 0}, {Op::GET_ITER, 0}, {Op::FOR_ITER, 5}, {Op::STORE_FAST, 0}, {Op::JUMP, 2},
              {Op::LOAD_CONST, 0}, {Op::RETURN, 0}};
  EXPECT_EQ(code::MaxStackDepth(f), 3);
  // An empty code object still gets 1; a jump out of range ends its path.
  Code e;
  EXPECT_EQ(code::MaxStackDepth(e), 1);
  Code j;
  j.instrs = {{Op::JUMP, -1}, {Op::LOAD_CONST, 0}};
  EXPECT_EQ(code::MaxStackDepth(j), 1);
}

TEST(CodeTest, ListingGuardsTables) {
  Code c;
  c.name = "";
  c.isModule = true;
  c.consts.push_back({object::Value::None(), nullptr, nullptr});
  // Out-of-range operands give no hint; free-variable DEREF operands only
  // their number; BINARY_FF with a wide right slot pushes the hint right.
  c.localNames = {"a"};
  c.instrs = {{Op::LOAD_CONST, 7}, {Op::LOAD_DEREF, 0}, {Op::BINARY, 64}, {Op::BINARY_FF, (12LL << 20) | 45},
              {Op::JUMP, 5}, {Op::CALL, 0}, {Op::BUILD_TUPLE, 1}};
  std::string text = code::Listing(c);
  EXPECT_NE(text.find("Disassembly of <module>:\n  0 locals, stack 0\n"), std::string::npos);
  EXPECT_NE(text.find("       0  LOAD_CONST                   7\n"), std::string::npos);
  EXPECT_NE(text.find("       1  LOAD_DEREF                   0\n"), std::string::npos);
  EXPECT_NE(text.find("       2  BINARY                      64  (?)\n"), std::string::npos);
  EXPECT_NE(text.find("       3  BINARY_FF              12582957  (a + )\n"), std::string::npos);
  EXPECT_NE(text.find(">>    5  CALL                         0  (0 args)\n"), std::string::npos);
  EXPECT_NE(text.find("       6  BUILD_TUPLE                  1  (1 item)\n"), std::string::npos);
}

}  // namespace
