#include "array/store.h"

#include <unistd.h>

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

}  // namespace

ErrText CheckCount(int64_t count, size_t elemBytes) {
  bool tooMany = count > kMaxElements;
  if (!tooMany && count > 0 && elemBytes > 0) tooMany = count > physicalBytes() / static_cast<int64_t>(elemBytes);
  if (!tooMany) return {};
  return "MemoryError: Unable to allocate array with " + std::to_string(count) + " elements";
}

}  // namespace array
