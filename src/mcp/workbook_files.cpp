// See workbook_files.h.
#include "mcp/workbook_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace mcp {
namespace {

constexpr size_t kChunk = size_t{1} << 20;
constexpr size_t kKernelChunk = size_t{1} << 30;

// The plain copy through a buffer of this process: left uninitialised, as
// only what `read` fills is ever written out.
int CopyByBuffer(int in, int out, uint64_t limit) {
  auto buf = std::make_unique_for_overwrite<char[]>(kChunk);
  uint64_t total = 0;
  for (;;) {
    ssize_t n = ::read(in, buf.get(), kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    total += static_cast<uint64_t>(n);
    if (total > limit) return EFBIG;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf.get() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += w;
    }
  }
}

// Copies `in` to `out` to the end of `in`; EFBIG once more than `limit`
// bytes have come. The kernel copies file to file where it can, so no
// buffer of ours is filled and faulted in; where it cannot (another kind of
// file system, an older kernel) or copies nothing at the start (files whose
// size the kernel does not know), the buffer copy does the rest.
int CopyAll(int in, int out, uint64_t limit) {
  uint64_t total = 0;
  for (;;) {
    // One byte past the bound is asked for, so a file that grew shows.
    size_t want = static_cast<size_t>(std::min<uint64_t>(limit - total, kKernelChunk - 1) + 1);
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, want, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && total == 0 &&
        (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM))
      return CopyByBuffer(in, out, limit);
    if (n < 0) return errno;
    if (n == 0) return total == 0 ? CopyByBuffer(in, out, limit) : 0;
    total += static_cast<uint64_t>(n);
    if (total > limit) return EFBIG;
  }
}

}  // namespace

int SnapshotFile(const confine::Place& from, const std::string& to) {
  confine::Fd in(::openat(from.dir.get(), from.name.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!in.valid()) return errno;
  struct stat st;
  if (::fstat(in.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (static_cast<uint64_t>(st.st_size) > kMaxWorkbookBytes) return EFBIG;
  confine::Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out.valid()) return errno;
  // The bound holds again while copying: the file may grow after fstat.
  int err = CopyAll(in.get(), out.get(), kMaxWorkbookBytes);
  if (err != 0) ::unlink(to.c_str());
  return err;
}

int ReplaceFile(const std::string& from, const confine::Place& to) {
  int dir = to.dir.get();
  std::string tmp = to.name + ".tmp";
  if (::unlinkat(dir, tmp.c_str(), 0) != 0 && errno != ENOENT) return errno;
  confine::Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return errno;
  int out = ::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (out < 0) return errno;
  int err = CopyAll(in.get(), out, UINT64_MAX);
  if (err == 0 && ::fsync(out) != 0) err = errno;
  if (::close(out) != 0 && err == 0) err = errno;
  if (err == 0 && ::renameat(dir, tmp.c_str(), dir, to.name.c_str()) != 0) err = errno;
  if (err != 0) ::unlinkat(dir, tmp.c_str(), 0);
  return err;
}

}  // namespace mcp
