// Saving files by replacement: the data goes to a new file beside the
// target, which is renamed over it only after a complete write and a clean
// close. Permission bits are 0666 before the process's umask, as for a
// file created in place.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "modules/datatable/dt_table.h"

namespace builtins::dt {

namespace {
constexpr size_t kWriteBuf = 1 << 20;
std::atomic<uint64_t> g_tmpSeq{0};
}  // namespace

ReplaceFile::ReplaceFile(std::string path) : path_(std::move(path)) {}

ReplaceFile::~ReplaceFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !tmp_.empty()) ::unlink(tmp_.c_str());
}

bool ReplaceFile::open() {
  // The temporary file and the rename go through the target's folder as
  // the path policy grants it, so neither can be sent out of the root.
  if (confine::Outcome o = confine::Grant(path_, confine::Use::kEntry, &target_); !o.ok()) {
    err_ = SysErrText("open", path_, o.error);
    return false;
  }
  const std::string target = target_.path();
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; attempt++) {
    tmp_ = dir + "." + base + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_tmpSeq.fetch_add(1));
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    if (errno != EEXIST) break;
  }
  if (fd_ < 0) {
    int e = errno;
    tmp_.clear();
    err_ = SysErrText("open", path_, e);
    return false;
  }
  buf_.reserve(kWriteBuf);
  return true;
}

void ReplaceFile::writeAll(std::string_view data) {
  size_t off = 0;
  while (err_.empty() && off < data.size()) {
    ssize_t k = ::write(fd_, data.data() + off, data.size() - off);
    if (k < 0) {
      if (errno == EINTR) continue;
      err_ = SysErrText("write", path_, errno);
      break;
    }
    off += static_cast<size_t>(k);
  }
}

void ReplaceFile::flush() {
  writeAll(buf_);
  buf_.clear();
}

void ReplaceFile::write(std::string_view data) {
  if (data.size() >= kWriteBuf) {  // large pieces skip the buffer
    flush();
    writeAll(data);
    return;
  }
  buf_.append(data);
  flushIfFull();
}

void ReplaceFile::flushIfFull() {
  if (buf_.size() >= kWriteBuf) flush();
}

bool ReplaceFile::commit() {
  flush();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && err_.empty()) err_ = SysErrText("close", path_, errno);
  if (!err_.empty()) return false;
  if (::rename(tmp_.c_str(), target_.path()) != 0) {
    err_ = SysErrText("rename", path_, errno);
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace builtins::dt
