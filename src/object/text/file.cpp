#include "object/confined_path.h"
#include "object/text/file.h"

#include "confine/door.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "object/exceptions/exc.h"
#include "object/exceptions/oserror.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/text/textrepr.h"

namespace object {

namespace {

// Read-ahead and write-behind sizes.
constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kWriteChunk = 64 * 1024;

// The open files, so that pending writes reach the disk at process exit
// even when the file objects themselves are never released. Script code
// runs on one thread at a time, so the set needs no lock.
std::unordered_set<File*>& openFiles() {
  static auto* set = [] {
    std::atexit([] { File::FlushAll(); });
    return new std::unordered_set<File*>();
  }();
  return *set;
}

ssize_t writeAll(int fd, std::string_view data, int& err) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return -1;
    }
    done += size_t(n);
  }
  return ssize_t(done);
}

// Storage sync; descriptors that cannot be synced (pipes, terminals,
// character devices) have nothing to sync.
int syncFd(int fd) {
  if (::fsync(fd) == 0) return 0;
  int err = errno;
  return err == EINVAL || err == EROFS || err == ENOTSUP ? 0 : err;
}

}  // namespace

Result<FileMode> ParseFileMode(std::string_view mode) {
  FileMode m;
  char access = 'r';
  for (char c : mode) {
    switch (c) {
      case 'r':
      case 'w':
      case 'a':
      case 'x': access = c; break;
      case '+': m.plus = true; break;
      case 'b': m.binary = true; break;
      case 't': m.binary = false; break;
      default: return Err("ValueError", "invalid mode: '" + std::string(mode) + "'");
    }
  }
  m.read = access == 'r' || m.plus;
  m.write = access != 'r' || m.plus;
  m.create = access != 'r';
  m.truncate = access == 'w';
  m.append = access == 'a';
  m.exclusive = access == 'x';
  return m;
}

File::File(int fd, Value name, std::string mode, const FileMode& m)
    : Obj(kKind), fd_(fd), name_(std::move(name)), mode_text_(std::move(mode)), mode_(m) {
  openFiles().insert(this);
}

File::~File() {
  if (!closed()) (void)Close();
}

void File::FlushAll() {
  for (File* f : openFiles()) (void)f->writeOut();
}

std::string_view File::TypeName() const {
  if (!mode_.binary) return "TextIOWrapper";
  if (mode_text_.find('+') != std::string::npos) return "BufferedRandom";
  if (mode_text_.find_first_of("wax") != std::string::npos) return "BufferedWriter";
  return "BufferedReader";
}

void File::Traverse(Visitor& v) {
  if (name_.IsHeap()) v.Visit(name_.obj());
}

std::string File::Repr() const {
  std::string name = object::Repr(name_);
  std::string mode;
  AppendStrRepr(mode, mode_text_);
  if (mode_.binary) return "<_io." + std::string(TypeName()) + " name=" + name + ">";
  std::string enc;
  AppendStrRepr(enc, codec.name);
  return "<_io.TextIOWrapper name=" + name + " mode=" + mode + " encoding=" + enc + ">";
}

Error File::osError(int err) const { return RaiseOSError(err, name_.Is(Kind::Str) ? name_ : Value()); }

Status File::checkOpen() const {
  if (closed()) return Err("ValueError", "I/O operation on closed file.");
  return Ok();
}

Status File::writeOut() {
  if (wbuf_.empty() || closed()) return Ok();
  // The buffer keeps its capacity; what failed to go out is dropped, as
  // retrying it later would write it twice after a partial write.
  int err = 0;
  ssize_t done = writeAll(fd_, wbuf_, err);
  wbuf_.clear();
  if (done < 0) return osError(err);
  return Ok();
}

Status File::beforeRead() { return writeOut(); }

Status File::beforeWrite() {
  size_t unread = rlen_ - rpos_;
  if (unread > 0 && ::lseek(fd_, -off_t(unread), SEEK_CUR) < 0) return osError(errno);
  rlen_ = rpos_ = 0;
  eof_ = false;
  decoded.clear();
  decoded_pos = 0;
  return Ok();
}

Status File::fill() {
  if (!rbuf_) rbuf_ = std::make_unique<char[]>(kReadChunk);
  rlen_ = rpos_ = 0;
  for (;;) {
    ssize_t n = ::read(fd_, rbuf_.get(), kReadChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return osError(errno);
    rlen_ = size_t(n);
    eof_ = n == 0;
    return Ok();
  }
}

Status File::ReadLine(std::string& out) {
  TRY(checkOpen());
  TRY(beforeRead());
  for (;;) {
    if (rpos_ == rlen_) {
      TRY(fill());
      if (eof_) return Ok();
    }
    const char* start = rbuf_.get() + rpos_;
    auto* nl = static_cast<const char*>(std::memchr(start, '\n', rlen_ - rpos_));
    size_t take = nl ? size_t(nl - start) + 1 : rlen_ - rpos_;
    out.append(start, take);
    rpos_ += take;
    if (nl) return Ok();
  }
}

Status File::Read(size_t n, std::string& out) {
  TRY(checkOpen());
  TRY(beforeRead());
  while (n > 0) {
    if (rpos_ == rlen_) {
      TRY(fill());
      if (eof_) return Ok();
    }
    size_t take = std::min(n, rlen_ - rpos_);
    out.append(rbuf_.get() + rpos_, take);
    rpos_ += take;
    n -= take;
  }
  return Ok();
}

Status File::ReadUtf8Chars(size_t n, std::string& out) {
  TRY(checkOpen());
  TRY(beforeRead());
  // A character is a byte that is not a continuation byte and the
  // continuation bytes after it; stop at the lead byte of character n+1.
  for (;;) {
    if (rpos_ == rlen_) {
      TRY(fill());
      if (eof_) return Ok();
    }
    while (rpos_ < rlen_) {
      unsigned char c = static_cast<unsigned char>(rbuf_[rpos_]);
      if ((c & 0xC0) != 0x80) {
        if (n == 0) return Ok();
        n--;
      }
      out.push_back(char(c));
      rpos_++;
    }
  }
}

Status File::ReadAll(std::string& out) {
  TRY(checkOpen());
  TRY(beforeRead());
  if (rlen_ > rpos_) out.append(rbuf_.get() + rpos_, rlen_ - rpos_);
  rlen_ = rpos_ = 0;
  // Read what the file holds beyond the position in one piece when its
  // size is known, then to the real end (the file may still grow).
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    // Room for one more chunk, so the read that finds the end does not
    // move the whole text to a larger buffer.
    if (pos >= 0 && st.st_size > pos) out.reserve(out.size() + size_t(st.st_size - pos) + kReadChunk);
  }
  for (;;) {
    size_t at = out.size();
    size_t room = std::max(kReadChunk, out.capacity() - at);
    out.resize(at + room);
    ssize_t n = ::read(fd_, out.data() + at, room);
    if (n < 0 && errno == EINTR) {
      out.resize(at);
      continue;
    }
    if (n <= 0) {
      out.resize(at);
      if (n < 0) return osError(errno);
      eof_ = true;
      return Ok();
    }
    out.resize(at + size_t(n));
  }
}

Status File::Write(std::string_view data) {
  TRY(checkOpen());
  TRY(beforeWrite());
  if (wbuf_.capacity() < kWriteChunk) wbuf_.reserve(kWriteChunk);
  if (wbuf_.size() + data.size() > kWriteChunk) {
    TRY(writeOut());
    if (data.size() >= kWriteChunk) {
      int err = 0;
      if (writeAll(fd_, data, err) < 0) return osError(err);
      return Ok();
    }
  }
  wbuf_.append(data);
  return Ok();
}

Result<int64_t> File::Seek(int64_t offset, int whence) {
  TRY(checkOpen());
  TRY(writeOut());
  if (whence == SEEK_CUR) offset -= int64_t(rlen_ - rpos_);
  off_t pos = ::lseek(fd_, off_t(offset), whence);
  if (pos < 0) return osError(errno);
  rlen_ = rpos_ = 0;
  eof_ = false;
  decoded.clear();
  decoded_pos = 0;
  return int64_t(pos);
}

Result<int64_t> File::Tell() {
  if (closed()) {
    std::string name = name_.Is(Kind::Str) ? std::string(name_.as<Str>()->view()) : object::Repr(name_);
    return Err("OSError", "seek " + name + ": file already closed");
  }
  off_t pos = ::lseek(fd_, 0, SEEK_CUR);
  if (pos < 0) return osError(errno);
  return int64_t(pos) - int64_t(rlen_ - rpos_) + int64_t(wbuf_.size());
}

Status File::Flush() {
  if (closed()) return Ok();
  TRY(writeOut());
  if (mode_.write) {
    if (int err = syncFd(fd_)) return osError(err);
  }
  return Ok();
}

Status File::Close() {
  if (closed()) return Ok();
  // Closing writes out but does not sync (flush() does): a script that
  // writes many small files must not wait for the disk each time.
  Status pending = writeOut();
  int err = 0;
  if (::close(fd_) < 0 && errno != EINTR) err = errno;
  fd_ = -1;
  wbuf_.clear();
  rlen_ = rpos_ = 0;
  openFiles().erase(this);
  if (pending.is_error()) return pending;
  if (err) return osError(err);
  return Ok();
}

bool File::Seekable() const { return !closed() && ::lseek(fd_, 0, SEEK_CUR) >= 0; }

Result<Ref<File>> OpenFile(std::string_view path, std::string_view mode) {
  FileMode m = TRY(ParseFileMode(mode));
  int flags = O_CLOEXEC;
  flags |= m.read && m.write ? O_RDWR : m.write ? O_WRONLY : O_RDONLY;
  if (m.create) flags |= O_CREAT;
  if (m.truncate) flags |= O_TRUNC;
  if (m.append) flags |= O_APPEND;
  if (m.exclusive) flags |= O_EXCL;
  Value name(NewStr(path));
  std::string p(path);
  if (p.find('\0') != std::string::npos) return Err("ValueError", "embedded null byte");
  confine::Fd opened;
  if (auto o = confine::Open(p, flags, 0644, &opened); !o.ok()) return RaisePathError(o, name);
  int fd = opened.release();
  // A folder opens read-only on Linux; refuse it as the write would.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return RaiseOSError(EISDIR, name);
  }
  return New<File>(fd, std::move(name), std::string(mode), m);
}

Ref<File> FileFromDescriptor(int fd, Value name, std::string_view mode) {
  // The descriptor route does not check the letters; only "b" and "+"
  // matter for what the object does.
  FileMode m;
  if (auto parsed = ParseFileMode(mode); parsed.ok()) {
    m = parsed.value();
  } else {
    m.binary = mode.find('b') != std::string_view::npos;
    m.write = mode.find_first_of("wax+") != std::string_view::npos;
    m.read = mode.find_first_of("r+") != std::string_view::npos || !m.write;
  }
  return New<File>(fd, std::move(name), std::string(mode), m);
}

}  // namespace object
