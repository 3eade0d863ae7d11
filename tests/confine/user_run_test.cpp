// A user run (sys._user_run, the runtime side of a macro's run) through
// `korvo run`: the code imports module instances of its own, what it
// patches in them and puts on sys.path goes with the run, and it cannot
// read the namespaces of the module instances made before it.
#include <gtest/gtest.h>

#include "mcp/child_process.h"
#include "mcp/temp_folder.h"

namespace confine {
namespace {

using mcp::testing::RunChild;
using mcp::testing::TempFolder;

const char kScript[] = R"py(import sys, statistics
host_mean = statistics.mean
sys.path.append("/nonexistent-a")

def globals_of(f):
    try:
        return "given" if isinstance(f.__globals__, dict) else "odd"
    except AttributeError:
        return "refused"

def run():
    import statistics as mine
    print("fresh", mine is not statistics)
    mine.mean = None
    sys.path.append("/nonexistent-b")
    print("host", globals_of(host_mean), "own", globals_of(mine.median), "the host's", globals_of(run))
    return 7

print("result", sys._user_run(run))
import statistics as again
print("patch gone", again is statistics, statistics.mean is host_mean, statistics.mean([1, 3]))
print("path", sys.path[-1])
print("after the run", globals_of(host_mean))
)py";

const char kExpected[] = R"(fresh True
host refused own given the host's refused
result 7
patch gone True True 2
path /nonexistent-a
after the run given
)";

TEST(UserRun, ModulesOfItsOwn) {
  TempFolder tmp;
  tmp.Write("script.py", kScript);
  auto r = RunChild({"/usr/bin/timeout", "-s", "KILL", "60", KORVO_BIN, "run", tmp / "script.py"}, "", {});
  EXPECT_EQ(r.out, kExpected) << r.err;
}

}  // namespace
}  // namespace confine
