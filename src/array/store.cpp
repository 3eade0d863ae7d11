#include "array/store.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace array {

namespace {

int64_t physicalBytes() {
  static const int64_t bytes = [] {
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return INT64_MAX;
    return static_cast<int64_t>(pages) * size;
  }();
  return bytes;
}

// Memory the machine can still give: MemAvailable, and the room left under
// the control group's limit when one is set. Read only for large arrays.
int64_t availableBytes() {
  int64_t avail = physicalBytes();
  std::ifstream info("/proc/meminfo");
  std::string key;
  int64_t kb;
  while (info >> key >> kb) {
    if (key == "MemAvailable:") {
      avail = kb * 1024;
      break;
    }
    info.ignore(256, '\n');
  }
  std::ifstream maxf("/sys/fs/cgroup/memory.max"), curf("/sys/fs/cgroup/memory.current");
  std::string max;
  int64_t cur;
  if (maxf >> max && max != "max" && curf >> cur) avail = std::min<int64_t>(avail, std::stoll(max) - cur);
  return avail;
}

constexpr int64_t kSmallBytes = int64_t(64) << 20;

}  // namespace

ErrText CheckCount(int64_t count, size_t elemBytes) {
  bool tooMany = count > kMaxElements;
  if (!tooMany && count > 0 && elemBytes > 0) tooMany = count > physicalBytes() / static_cast<int64_t>(elemBytes);
  // An array that would take the machine's last free memory is refused
  // rather than left to the out-of-memory killer.
  if (!tooMany && count > kSmallBytes / static_cast<int64_t>(std::max<size_t>(elemBytes, 1)))
    tooMany = count > availableBytes() / static_cast<int64_t>(std::max<size_t>(elemBytes, 1));
  if (!tooMany) return {};
  return "MemoryError: Unable to allocate array with " + std::to_string(count) + " elements";
}

}  // namespace array
