// See beneath.h.
#include "confine/beneath.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "confine/resolve.h"

namespace confine {
namespace {

// The text of the link `name` in `dir`; EINVAL when it is not a link.
int ReadLinkAt(int dir, const std::string& name, std::string* out) {
  struct stat st;
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISLNK(st.st_mode)) return EINVAL;
  // One byte more than the reported size makes growth visible: a 10-byte link gets 11 bytes, so a
  // result of 11 means the text no longer fits. A reported size of 0 falls back to 4096.
  std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
  ssize_t n = ::readlinkat(dir, name.c_str(), buf.data(), buf.size());
  if (n < 0) return errno;
  // Changed between the two calls: treat as a loop rather than guess.
  if (static_cast<size_t>(n) >= buf.size()) return ELOOP;
  out->assign(buf.data(), static_cast<size_t>(n));
  return 0;
}

// The rest of `target` after `base` when it names base or lies beneath it.
bool Beneath(const std::string& base, std::string_view target, std::string_view* rest) {
  // given_ is empty when the root was given as a relative path; without this check an empty base
  // would be a prefix of any target.
  if (base.empty()) return false;
  if (base == "/") {
    *rest = target;
    return true;
  }
  if (!target.starts_with(base)) return false;
  // The match must end at an element boundary: with base "/srv/a", "/srv/a/x" leaves "/x", but
  // "/srv/ab" is refused.
  if (target.size() > base.size() && target[base.size()] != '/') return false;
  *rest = target.substr(base.size());
  return true;
}

// Inserted in reverse, so the path's first element ends up at the front, ahead of what was still
// pending.
void PushFront(std::deque<std::string>& pending, std::string_view path) {
  std::vector<std::string_view> parts = SplitPath(path);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) pending.emplace_front(*it);
}

}  // namespace

Fd& Fd::operator=(Fd&& o) noexcept {
  // Without this test, self-assignment would close the descriptor it is meant to keep.
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

int Root::Open(std::string_view root) {
  std::optional<std::string> resolved = ResolvePath(root);
  if (!resolved) return ELOOP;
  int fd = ::open(resolved->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  fd_ = Fd(fd);
  resolved_ = std::move(*resolved);
  // Kept so that Walk can also accept absolute links written with the root's unresolved spelling.
  given_ = root.starts_with('/') ? CleanPath(root) : std::string();
  return 0;
}

int Root::Walk(std::string_view path, bool follow_last, Place* out) const {
  std::string_view rest;
  if (!fd_.valid() || !Beneath(resolved_, path, &rest)) return EXDEV;
  std::deque<std::string> pending;
  PushFront(pending, rest);
  std::vector<Fd> dirs;
  // dirs is the stack of open folders from the root down. It starts with a duplicate, because the
  // walk may move its last entry into the result while fd_ must stay with the Root.
  dirs.emplace_back(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
  if (!dirs.back().valid()) return errno;
  int follows = 0;
  while (!pending.empty()) {
    std::string part = std::move(pending.front());
    pending.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // Only the root is left, so ".." would climb out. Elsewhere it drops back to the folder the
      // walk came through, without asking the file system.
      if (dirs.size() == 1) return EXDEV;
      dirs.pop_back();
      continue;
    }
    bool last = pending.empty();
    int top = dirs.back().get();
    if (last && !follow_last) {
      *out = Place{std::move(dirs.back()), std::move(part)};
      return 0;
    }
    if (!last) {
      int fd = ::openat(top, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        dirs.emplace_back(fd);
        continue;
      }
      // A link opened with these flags fails with one of these two errors, so only they lead on to
      // reading it as a link.
      if (errno != ENOTDIR && errno != ELOOP) return errno;
    }
    std::string target;
    int err = ReadLinkAt(top, part, &target);
    if (err == EINVAL || err == ENOENT) {
      // A missing or ordinary last element is a valid result, which lets callers create it;
      // earlier in the path it is an error.
      if (!last) return err == EINVAL ? ENOTDIR : ENOENT;
      *out = Place{std::move(dirs.back()), std::move(part)};
      return 0;
    }
    if (err != 0) return err;
    if (++follows > kMaxLinkFollows) return ELOOP;
    if (target.starts_with('/')) {
      std::string_view inside;
      if (!Beneath(resolved_, target, &inside) && !Beneath(given_, target, &inside)) return EXDEV;
      // An absolute target starts again at the root, so the folders opened below it are closed.
      dirs.resize(1);
      PushFront(pending, inside);
    } else {
      PushFront(pending, target);
    }
  }
  *out = Place{std::move(dirs.back()), std::string()};
  return 0;
}

}  // namespace confine
