#include "builtins/osfd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "builtins/osstat.h"
#include "builtins/ospathtext.h"
#include "confine/door.h"
#include "object/confined_path.h"
#include "object/classes/attr.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/namespaces/intern.h"
#include "object/exceptions/oserror.h"
#include "object/operators/truth.h"

namespace builtins {

using namespace object;

namespace {

// The open flags as scripts see them, and what each means on this
// platform: the one place where a flag word of a script becomes the
// platform's. The values are fixed so that a combination means the same on
// every machine. O_NONBLOCK and O_NDELAY share O_EXCL's value and act as it.
struct OpenFlag {
  const char* name;
  int64_t value;
  int native;
};
constexpr OpenFlag kOpenFlags[] = {
    {"O_RDONLY", 0, O_RDONLY},       {"O_WRONLY", 1, O_WRONLY},     {"O_RDWR", 2, O_RDWR},
    {"O_APPEND", 8, O_APPEND},       {"O_CREAT", 512, O_CREAT},     {"O_EXCL", 2048, O_EXCL},
    {"O_TRUNC", 1024, O_TRUNC},      {"O_SYNC", 128, O_SYNC},       {"O_NONBLOCK", 2048, O_EXCL},
    {"O_NDELAY", 2048, O_EXCL},      {"O_CLOEXEC", 524288, O_CLOEXEC},
};

// A script's flag word as the platform's: the two low bits choose the access
// mode, each named bit above them its flag; other bits are dropped.
int nativeFlags(int64_t word) {
  int flags = 0;
  switch (word & 3) {
    case 1: flags = O_WRONLY; break;
    case 2:
    case 3: flags = O_RDWR; break;
    default: flags = O_RDONLY;
  }
  for (const OpenFlag& f : kOpenFlags)
    if (f.value > 3 && (word & f.value)) flags |= f.native;
  return flags | O_CLOEXEC;
}

struct FdTable {
  std::mutex mu;
  std::unordered_map<int64_t, std::string> paths;
};

FdTable& fdTable() {
  static FdTable* t = new FdTable();
  return *t;
}

Error badFd() { return RaiseOSError(EBADF); }

// The descriptor argument; anything but an int or a bool is -1, never in
// the table.
int64_t fdArg(Args args) {
  int64_t fd = -1;
  if (args.empty() || !AsInt(args[0], fd)) return -1;
  return fd;
}

// The path a table entry was opened with, or the bad-descriptor error.
Result<std::string> lookupFd(int64_t fd) {
  FdTable& t = fdTable();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.paths.find(fd);
  if (it == t.paths.end()) return badFd();
  return it->second;
}

int64_t fdIntArg(Args args, size_t i, int64_t dflt) {
  int64_t v = dflt;
  if (i < args.size() && !AsInt(args[i], v)) v = dflt;
  return v;
}

Result<Value> osOpen(const Value&, Args args) {
  FsPath p = TRY(NeedFsPath(args, 0, "TypeError: open() needs a path"));
  int64_t word = fdIntArg(args, 1, 0);
  int64_t mode = 0666;
  if (args.size() > 2 && !AsInt(args[2], mode)) mode = 0666;
  int flags = nativeFlags(word);
  confine::Fd opened;
  if (auto o = confine::Open(p.text, flags, mode_t(mode & 0777), &opened); !o.ok())
    return RaisePathError(o, PathValue(p.text, p.bytes));
  int fd = opened.release();
  FdTable& t = fdTable();
  std::lock_guard<std::mutex> lock(t.mu);
  t.paths[fd] = std::move(p.text);
  return Value::Int(fd);
}

Result<Value> osClose(const Value&, Args args) {
  int64_t fd = fdArg(args);
  TRY(lookupFd(fd));
  {
    FdTable& t = fdTable();
    std::lock_guard<std::mutex> lock(t.mu);
    t.paths.erase(fd);
  }
  // The descriptor is gone whatever close answers (Linux frees it also on
  // EINTR), so it is never closed twice.
  if (::close(int(fd)) != 0 && errno != EINTR) return RaiseOSError(errno);
  return Value();
}

// The most one read asks for at once: a larger count reads less, as a read
// may, instead of allocating what the script asked for.
constexpr int64_t kMaxRead = int64_t(64) << 20;

Result<Value> osRead(const Value&, Args args) {
  int64_t fd = fdArg(args);
  std::string path = TRY(lookupFd(fd));
  int64_t count = fdIntArg(args, 1, 0);
  if (count < 0) return RaiseOSError(EINVAL);
  if (count == 0) return Value(NewBytes(""));
  std::string buf(size_t(std::min(count, kMaxRead)), '\0');
  ssize_t n;
  do n = ::read(int(fd), buf.data(), buf.size());
  while (n < 0 && errno == EINTR);
  if (n < 0) return RaiseOSError(errno, Value(NewStr(path)));
  buf.resize(size_t(n));
  return Value(NewBytes(std::move(buf)));
}

Result<Value> osWrite(const Value&, Args args) {
  int64_t fd = fdArg(args);
  std::string path = TRY(lookupFd(fd));
  std::string text;
  std::string_view data;
  if (args.size() > 1) {
    if (auto b = BytesLike(args[1])) {
      data = *b;
    } else if (auto s = ArgStr(args, 1)) {
      text = std::move(*s);
      data = text;
    } else {
      return Err("TypeError", "a bytes-like object is required, not '" + std::string(TypeName(args[1])) + "'");
    }
  } else {
    return Err("TypeError", "write() needs the data to write");
  }
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(int(fd), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return RaiseOSError(errno, Value(NewStr(path)));
    }
    done += size_t(n);
  }
  return Value::Int(int64_t(done));
}

Result<Value> osLseek(const Value&, Args args) {
  int64_t fd = fdArg(args);
  std::string path = TRY(lookupFd(fd));
  int64_t pos = fdIntArg(args, 1, 0), whence = fdIntArg(args, 2, 0);
  if (whence < 0 || whence > 2) return RaiseOSError(EINVAL, Value(NewStr(path)));
  off_t r = ::lseek(int(fd), off_t(pos), int(whence));
  if (r < 0) return RaiseOSError(errno, Value(NewStr(path)));
  return Value::Int(int64_t(r));
}

Result<Value> osFstat(const Value&, Args args) {
  int64_t fd = fdArg(args);
  std::string path = TRY(lookupFd(fd));
  struct stat st;
  if (::fstat(int(fd), &st) != 0) return RaiseOSError(errno, Value(NewStr(path)));
  return StatValue(st);
}

// fsync(fd) accepts any descriptor (an int or an object's fileno()):
// syncing touches no data, and a file object's descriptor is not in the
// table of os.open.
Result<Value> osFsync(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "fsync() missing required argument 'fd' (pos 1)");
  Value fdv = args[0];
  int64_t fd = -1;
  if (!AsInt(fdv, fd)) {
    static const Ref<Str> kFileno = Intern("fileno");
    auto r = CallMethod(fdv, kFileno.get(), {});
    if (r.is_error()) {
      if (!isAttributeErr(r.error())) return r.take_error();
      return Err("TypeError", "argument must be an int, or have a fileno() method.");
    }
    if (!AsInt(r.value(), fd)) return Err("TypeError", "fileno() returned a non-integer");
  }
  if (fd < 0 || fd > INT32_MAX)
    return Err("ValueError", "file descriptor cannot be a negative integer (" + std::to_string(fd) + ")");
  int rc;
  do rc = ::fsync(int(fd));
  while (rc != 0 && errno == EINTR);
  if (rc != 0) return RaiseOSError(errno);
  return Value();
}

}  // namespace

Result<FdFile> TakeFdFile(int64_t fd) {
  FdTable& t = fdTable();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.paths.find(fd);
  if (it == t.paths.end()) return badFd();
  FdFile f{int(fd), std::move(it->second)};
  t.paths.erase(it);
  return f;
}

void AddOpenFlags(ModuleBuilder& b) {
  for (const OpenFlag& f : kOpenFlags) b.value(f.name, Value::Int(f.value));
}

void AddFdOps(ModuleBuilder& b) {
  b.fn("open", osOpen).fn("close", osClose).fn("read", osRead).fn("write", osWrite).fn("lseek", osLseek).fn(
      "fstat", osFstat).fn("fsync", osFsync);
}

}  // namespace builtins
