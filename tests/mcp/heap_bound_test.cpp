// The heap bound's setting: the default follows the machine, a setting is a
// whole number of MiB above zero, anything else is no setting.
#include <gtest/gtest.h>

#include "mcp/heap_bound.h"

namespace mcp {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20, kGiB = uint64_t{1} << 30;

TEST(HeapBound, DefaultAndSettings) {
  struct Case {
    const char* setting;
    uint64_t machine;
    uint64_t bytes;
  } cases[] = {
      {nullptr, 64 * kGiB, 4096 * kMiB},  // capped at 4096 MiB
      {"", 6 * kGiB, 3 * kGiB},            // half of a small machine
      {nullptr, 0, 4096 * kMiB},           // the machine's size unknown
      {"512", 64 * kGiB, 512 * kMiB},
      {"100000", 6 * kGiB, 100000 * kMiB},  // a setting is taken as given
      {"0", 6 * kGiB, 0},
      {"-5", 6 * kGiB, 0},
      {"12x", 6 * kGiB, 0},
      {" 12", 6 * kGiB, 0},
      {"99999999999999999999", 6 * kGiB, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeapBoundBytes(c.setting, c.machine), c.bytes) << (c.setting ? c.setting : "(none)");
}

}  // namespace
}  // namespace mcp
