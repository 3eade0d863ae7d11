// Generators dropped unfinished release their fibers and everything their
// frames hold, without running their finally clauses; live generator
// records and fibers are counted, so the test needs no timing or memory
// figures.
#include <gtest/gtest.h>

#include <string>

#include "eval/fiber.h"
#include "eval/generator.h"
#include "eval/interp.h"
#include "eval/stepgen.h"
#include "object/exceptions/exc.h"
#include "parser/parser.h"

namespace generator_test {

using namespace object;

class Sink final : public OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

std::string run(eval::Interp& interp, const char* source) {
  auto prog = parser::ParseSource(source);
  if (prog.is_error()) return prog.error().text();
  auto r = interp.Run(prog.value(), "gen.py");
  return r.ok() ? "" : ErrorText(r.error());
}

TEST(GeneratorMemory, AbandonedGeneratorsLeaveNothingBehind) {
  Sink out;
  eval::Interp interp(out);
  size_t gens = eval::FiberGenerator::LiveCount(), fibers = eval::Fiber::LiveCount();
  size_t walked = eval::StepGenerator::LiveCount();
  EXPECT_EQ(run(interp, R"(
def gen(n):
    payload = [n] * 100
    try:
        for i in range(n):
            yield i
    finally:
        print("finally ran")

def nested(n):
    yield from gen(n)

def drop(k):
    for i in range(k):
        for x in gen(5):
            break
        for x in (y * 2 for y in range(5)):
            break
        for x in nested(3):
            break
        g = gen(3)

drop(10000)
print("done")
)"),
            "");
  EXPECT_EQ(out.text, "done\n");  // no finally clause ran
  EXPECT_EQ(eval::FiberGenerator::LiveCount(), gens);
  EXPECT_EQ(eval::Fiber::LiveCount(), fibers);
  EXPECT_EQ(eval::StepGenerator::LiveCount(), walked);
}

TEST(GeneratorMemory, SuspendedGeneratorsHoldTheirFibersUntilDropped) {
  Sink out;
  eval::Interp interp(out);
  size_t fibers = eval::Fiber::LiveCount();
  // A yield inside try needs the fiber.
  EXPECT_EQ(run(interp, R"(
def gen():
    try:
        yield 1
    finally:
        pass
    yield 2

held = []
for i in range(1000):
    held = held + [gen()]
for g in held:
    for x in g:
        break
)"),
            "");
  EXPECT_EQ(eval::Fiber::LiveCount(), fibers + 1000);
  EXPECT_EQ(run(interp, "held = g = None\n"), "");
  EXPECT_EQ(eval::Fiber::LiveCount(), fibers);
}

// Bodies whose yields are whole statements in if/while/for blocks are
// walked on the resumer's stack: suspended ones hold no fiber, and dropped
// ones release their loop cursors and frames.
TEST(GeneratorMemory, WalkedGeneratorsNeedNoFiber) {
  Sink out;
  eval::Interp interp(out);
  size_t fibers = eval::Fiber::LiveCount(), walked = eval::StepGenerator::LiveCount();
  EXPECT_EQ(run(interp, R"(
def gen(n):
    payload = [n] * 100
    for i in range(n):
        while i:
            x = yield i
            i -= 1
    yield payload

held = []
for i in range(1000):
    g = gen(3)
    next(g)
    next(g)
    held.append(g)
)"),
            "");
  EXPECT_EQ(eval::Fiber::LiveCount(), fibers);
  EXPECT_EQ(eval::StepGenerator::LiveCount(), walked + 1000);
  EXPECT_EQ(run(interp, "held = g = None\n"), "");
  EXPECT_EQ(eval::StepGenerator::LiveCount(), walked);
}

}  // namespace generator_test
