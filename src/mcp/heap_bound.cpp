/*
 * Turns a memory setting into a byte count and installs it as the process's soft data limit. The
 * arithmetic takes the setting and the machine's size as arguments and touches no process state;
 * its 0 marks an unusable setting, on which the caller computes again without one and returns a
 * note.
 */
#include "mcp/heap_bound.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace mcp {

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kDefaultCapMiB = 4096;

// Gives 0 when either figure is unavailable; the default cap is then not compared with the
// machine.
uint64_t MachineBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return uint64_t(pages) * uint64_t(size);
}

}  // namespace

uint64_t HeapBoundBytes(const char* setting, uint64_t machine_bytes) {
  if (setting == nullptr || *setting == '\0') {
    uint64_t mib = kDefaultCapMiB;
    // With 6144 MiB of memory, half is 3072, which beats 4096. Half of a tiny machine may round to
    // 0, so the next line keeps at least 1 MiB, as 0 means a bad setting.
    if (machine_bytes > 0) mib = std::min(mib, machine_bytes / 2 / kMiB);
    return std::max<uint64_t>(mib, 1) * kMiB;
  }
  const std::string_view text(setting);
  uint64_t mib = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), mib);
  // The end check refuses trailing text such as "512MB"; the shifted maximum keeps the
  // multiplication below from wrapping.
  if (ec != std::errc() || end != text.data() + text.size() || mib == 0 || mib > (UINT64_MAX >> 20)) return 0;
  return mib * kMiB;
}

std::string ApplyHeapBound() {
#ifdef KORVO_ASAN
  // AddressSanitizer's shadow memory is private writable memory of many
  // gigabytes: under a data limit nothing could be allocated. Its own
  // allocator reports exhaustion instead.
  return {};
#endif
  const char* setting = std::getenv("SARNET_MCP_MEMORY_MB");
  uint64_t bytes = HeapBoundBytes(setting, MachineBytes());
  std::string note;
  if (bytes == 0) {
    note = "SARNET_MCP_MEMORY_MB must be a whole number of MiB above zero; the default bound holds";
    bytes = HeapBoundBytes(nullptr, MachineBytes());
  }
  rlimit lim{};
  if (::getrlimit(RLIMIT_DATA, &lim) != 0) return std::string("the heap bound: ") + std::strerror(errno);
  rlim_t want = bytes;
  // Existing limits can only tighten the bound: a soft limit above the hard one would be refused.
  if (lim.rlim_max != RLIM_INFINITY) want = std::min<rlim_t>(want, lim.rlim_max);
  if (lim.rlim_cur != RLIM_INFINITY) want = std::min<rlim_t>(want, lim.rlim_cur);
  lim.rlim_cur = want;
  if (::setrlimit(RLIMIT_DATA, &lim) != 0) return std::string("the heap bound: ") + std::strerror(errno);
  return note;
}

}  // namespace mcp
