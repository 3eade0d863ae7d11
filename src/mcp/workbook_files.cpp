// See workbook_files.h.
#include "mcp/workbook_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mcp {
namespace {

// Copies `in` to `out` to the end of `in`; EFBIG once more than `limit`
// bytes have come.
int CopyAll(int in, int out, uint64_t limit) {
  std::vector<char> buf(1 << 20);
  uint64_t total = 0;
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    total += static_cast<uint64_t>(n);
    if (total > limit) return EFBIG;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += w;
    }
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
