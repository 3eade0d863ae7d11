/*
 * Writes through a uniquely named sibling file: the path is checked, the sibling is created, the
 * caller's callback fills its descriptor, and close and rename finish the job. Each step that
 * fails records itself in `failure` and returns false, and once the sibling exists those exits
 * also unlink it.
 */
#include "modules/parquet/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace parquet {

std::string SystemErrorText(const std::string& op, const std::string& path, int err) {
  std::string msg = std::strerror(err);
  // tolower is undefined for negative values, so the char passes through unsigned char first.
  if (!msg.empty()) msg[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(msg[0])));
  return op + " " + path + ": " + msg;
}

bool ReplaceFile(const std::string& path, const std::function<bool(int fd, std::string& err)>& fill,
                 ReplaceFailure& failure) {
  // An embedded NUL would end c_str() early and make the system calls act on a shorter path.
  if (path.find('\0') != std::string::npos || path.empty() || path.back() == '/') {
    failure = {ReplaceFailure::Open, SystemErrorText("open", path, path.empty() ? ENOENT : EINVAL)};
    if (!path.empty() && path.back() == '/') failure.text = SystemErrorText("open", path, EISDIR);
    return false;
  }
  struct stat st;
  // Caught here, a directory target fails before fill has done its work rather than at the rename.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    failure = {ReplaceFailure::Open, SystemErrorText("open", path, EISDIR)};
    return false;
  }
  // A name no other writer in this process or another can pick: the pid and
  // a per-process counter, created exclusively.
  static std::atomic<uint64_t> counter{0};
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Path "/x/t.parquet" with pid 71 gives "/x/.t.parquet.tmp71-0" on the first call.
  std::string tmp = dir + "." + base + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    failure = {ReplaceFailure::Open, SystemErrorText("open", path, errno)};
    return false;
  }
  std::string err;
  if (!fill(fd, err)) {
    ::close(fd);
    ::unlink(tmp.c_str());
    failure = {ReplaceFailure::Write, err};
    return false;
  }
  if (::close(fd) != 0) {
    // The text is built before unlink, which may overwrite errno.
    failure = {ReplaceFailure::Close, SystemErrorText("close", path, errno)};
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    failure = {ReplaceFailure::Close, SystemErrorText("rename", path, errno)};
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace parquet
