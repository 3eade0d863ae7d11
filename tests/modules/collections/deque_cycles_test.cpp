// Reference cycles through a native deque are found by the cycle collector:
// the deque's record reports the items it holds. Each case builds garbage
// cycles and checks that a full collection brings the count of live records
// back to where it was.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "modules/nativemodules.h"
#include "eval/interp.h"
#include "eval/stack.h"
#include "object/core/collector.h"
#include "object/exceptions/exc.h"
#include "parser/parser.h"

namespace {

using namespace object;

class Sink final : public OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

std::string run(eval::Interp& interp, const std::string& source) {
  auto prog = parser::ParseSource(source);
  if (prog.is_error()) return prog.error().text();
  auto r = interp.Run(prog.value(), "cycles.py");
  return r.ok() ? "" : ErrorText(r.error());
}

struct CycleCase {
  const char* name;
  const char* make;  // the body of make(), which builds and drops one cycle
};

const CycleCase kCycles[] = {
    {"deque containing itself", "d = deque([1, 2])\n    d.append(d)"},
    {"deque and an instance", "o = C()\n    o.d = deque([o], maxlen=3)"},
    {"subclass instance whose field holds it", "s = Sub()\n    s.me = s"},
    {"subclass holding itself as an item", "s = Sub()\n    s.appendleft([s])"},
};

class DequeCycles : public ::testing::TestWithParam<CycleCase> {};

TEST_P(DequeCycles, FullCollectionFreesEveryRecord) {
  builtins::RegisterNativeModules();
  eval::RunOnScriptStack([] {
    Sink out;
    eval::Interp interp(out);
    std::string program = std::string(
                              "from _collections import deque\n"
                              "class C:\n"
                              "    pass\n"
                              "class Sub(deque):\n"
                              "    pass\n"
                              "def make():\n    ") +
                          GetParam().make +
                          "\n    return None\n"
                          "def many(n):\n"
                          "    for i in range(n):\n"
                          "        make()\n"
                          "many(3)\n";
    bool was = SetAutomaticCollection(false);
    ASSERT_EQ(run(interp, program), "");
    CollectCycles();
    int64_t start = LiveRecords();
    ASSERT_EQ(run(interp, "many(50)\n"), "");
    EXPECT_GT(LiveRecords(), start) << "the case builds no cycle";
    CollectCycles();
    EXPECT_EQ(LiveRecords(), start);
    SetAutomaticCollection(was);
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, DequeCycles, ::testing::ValuesIn(kCycles),
                         [](const ::testing::TestParamInfo<CycleCase>& info) {
                           std::string n;
                           for (char c : std::string(info.param.name)) n += std::isalnum(c) ? c : '_';
                           return n;
                         });

}  // namespace
