// Generators dropped unfinished release their fibers and everything their
// frames hold, without running their finally clauses; live generator
// records and fibers are counted, so the test needs no timing or memory
// figures.
#include <gtest/gtest.h>

#include <string>

#include "eval/fiber.h"
#include "eval/generator.h"
#include "eval/interp.h"
#include "object/exc.h"
#include "parser/parser.h"

namespace {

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
}

TEST(GeneratorMemory, SuspendedGeneratorsHoldTheirFibersUntilDropped) {
  Sink out;
  eval::Interp interp(out);
  size_t fibers = eval::Fiber::LiveCount();
  EXPECT_EQ(run(interp, R"(
def gen():
    yield 1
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

}  // namespace
