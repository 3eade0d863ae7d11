#include "array/store.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <new>
#include <utility>
#include <vector>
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
  // And the room under the process's data limit (the server's heap bound):
  // the limit less the private writable memory mapped now.
  rlimit lim{};
  if (getrlimit(RLIMIT_DATA, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
    std::ifstream statm("/proc/self/statm");  // the kernel's own record, no script path
    int64_t size, resident, shared, text, lib, data;
    if (statm >> size >> resident >> shared >> text >> lib >> data)
      avail = std::min<int64_t>(avail, static_cast<int64_t>(lim.rlim_cur) - data * sysconf(_SC_PAGESIZE));
  }
  return avail;
}

constexpr int64_t kSmallBytes = int64_t(64) << 20;

}  // namespace

namespace {

constexpr size_t kHuge = size_t(2) << 20;
constexpr size_t kLarge = 2 * kHuge;
// From this size the C allocator maps fresh pages for every block (until
// its own threshold has grown): such blocks are cached here too.
constexpr size_t kCached = size_t(256) << 10;

// Recently freed blocks of kCached bytes or more: at most eight, at most
// 512 MiB together. A request takes the smallest block that holds it and
// is at most twice its size. Stores are freed on the script thread and on kernel threads alike,
// hence the lock.
struct BlockCache {
  std::mutex lock;
  std::vector<std::pair<void*, size_t>> blocks;
  size_t bytes = 0;
};

BlockCache& cache() {
  static BlockCache* c = new BlockCache;  // never destroyed: stores may outlive statics
  return *c;
}

// Frees the cached blocks; false when there were none.
bool dropCache() {
  BlockCache& c = cache();
  std::lock_guard<std::mutex> g(c.lock);
  if (c.blocks.empty()) return false;
  for (auto& [p, n] : c.blocks) std::free(p);
  c.blocks.clear();
  c.bytes = 0;
  return true;
}

}  // namespace

void* AllocBytes(size_t bytes) {
  void* p = nullptr;
  if (bytes >= kCached) {
    {
      BlockCache& c = cache();
      std::lock_guard<std::mutex> g(c.lock);
      size_t best = c.blocks.size();
      for (size_t i = 0; i < c.blocks.size(); i++) {
        size_t have = c.blocks[i].second;
        if (have >= bytes && have / 2 <= bytes && (best == c.blocks.size() || have < c.blocks[best].second)) best = i;
      }
      if (best < c.blocks.size()) {
        p = c.blocks[best].first;
        c.bytes -= c.blocks[best].second;
        c.blocks.erase(c.blocks.begin() + static_cast<std::ptrdiff_t>(best));
        return p;
      }
    }
    if (bytes < kLarge) {
      p = std::malloc(bytes);
    } else {
      if (posix_memalign(&p, kHuge, bytes) != 0) p = nullptr;
      if (p) madvise(p, bytes, MADV_HUGEPAGE);
    }
  } else {
    p = std::malloc(bytes);
  }
  if (!p && bytes >= kCached && dropCache()) return AllocBytes(bytes);
  // Past CheckCount only the data limit (the server's heap bound) or a
  // machine out of memory refuses: a MemoryError where the caller stands.
  if (!p) throw std::bad_alloc();
  return p;
}

void FreeBytes(void* p, size_t bytes) {
  if (!p) return;
  if (bytes >= kCached) {
    // A cached block keeps its full size: a later request may use it whole.
    BlockCache& c = cache();
    std::lock_guard<std::mutex> g(c.lock);
    constexpr size_t kMaxBlocks = 8, kMaxBytes = size_t(512) << 20;
    if (bytes <= kMaxBytes) {
      while (!c.blocks.empty() && (c.blocks.size() >= kMaxBlocks || c.bytes + bytes > kMaxBytes)) {
        std::free(c.blocks.front().first);
        c.bytes -= c.blocks.front().second;
        c.blocks.erase(c.blocks.begin());
      }
      c.blocks.push_back({p, bytes});
      c.bytes += bytes;
      return;
    }
  }
  std::free(p);
}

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
