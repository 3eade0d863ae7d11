// See door.h.
#include "confine/door.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "confine/policy.h"
#include "confine/resolve.h"

namespace confine {
namespace {

std::string ProcName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

Outcome Failed(int err) { return Outcome{err, false}; }
Outcome Refused() { return Outcome{EACCES, true}; }
Outcome FromErrno(int rc) { return rc == 0 ? Outcome{} : Failed(errno); }

// The system call on the granted name, retried while a signal cuts it.
template <class Call>
Outcome OnGranted(std::string_view path, Use use, Call call) {
  Granted g;
  if (Outcome o = Grant(path, use, &g); !o.ok()) return o;
  int rc;
  do rc = call(g);
  while (rc < 0 && errno == EINTR);
  return FromErrno(rc < 0 ? -1 : 0);
}

}  // namespace

Outcome Grant(std::string_view path, Use use, Granted* out) {
  out->held_ = Fd();
  out->open_flags_ = 0;
  std::shared_ptr<const Policy> policy = ActivePolicy();
  if (!policy) {
    out->path_.assign(path);
    return {};
  }
  if (path.empty()) return Failed(ENOENT);
  if (path.find('\0') != std::string_view::npos) return Failed(EINVAL);
  // User code's relative paths start at the root; the working folder is
  // the host's own.
  std::string from_root;
  if (path.front() != '/' && InUserRun()) {
    if (policy->root.folder->resolved().empty()) return Refused();
    from_root = policy->root.folder->resolved() + "/" + std::string(path);
    path = from_root;
  }
  // An entry is judged without its last element followed: removing or
  // renaming a link acts on the link.
  std::optional<std::string> resolved;
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (use == Use::kEntry && !last.empty() && last != "." && last != "..") {
    std::string_view dir = slash == std::string_view::npos ? std::string_view(".") : path.substr(0, slash);
    resolved = ResolvePath(dir.empty() ? std::string_view("/") : dir);
    if (resolved) *resolved = (*resolved == "/" ? "" : *resolved) + "/" + std::string(last);
  } else {
    resolved = ResolvePath(path);
  }
  if (!resolved) return Failed(ELOOP);
  const Beside* area = AreaOf(*policy, *resolved);
  if (area == nullptr) return InAbsentFolder(*policy, *resolved) ? Failed(ENOENT) : Refused();
  if (area->lookups_only && use != Use::kObject) return Refused();
  const Root* root = area->folder.get();
  // The judgement resolved every link, so the walk follows none unless one
  // was swapped in since; the last element is then taken as the use asks.
  Place place;
  int err = root->Walk(*resolved, use != Use::kEntry, &place);
  if (err == EXDEV) return Refused();
  if (err != 0) return Failed(err);
  if (use != Use::kEntry) {
    int fd = place.name.empty()
                 ? ::fcntl(place.dir.get(), F_DUPFD_CLOEXEC, 0)
                 : ::openat(place.dir.get(), place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      Fd held(fd);
      struct stat st;
      // A link swapped in after the walk: refuse rather than follow it.
      if (::fstat(fd, &st) != 0) return Failed(errno);
      if (S_ISLNK(st.st_mode)) return Failed(ELOOP);
      out->path_ = ProcName(fd);
      out->held_ = std::move(held);
      return {};
    }
    if (use == Use::kObject || errno != ENOENT) return Failed(errno);
  }
  out->path_ = ProcName(place.dir.get());
  if (!place.name.empty()) out->path_ += "/" + place.name;
  out->held_ = std::move(place.dir);
  out->open_flags_ = O_NOFOLLOW;
  return {};
}

Outcome Check(std::string_view path, Use use) {
  Granted g;
  return Grant(path, use, &g);
}

// A use that changes what the path names is taken as kCreate, which is
// kObject for what exists: a folder the policy lets through for reading
// only (lookups_only) then refuses it.
Outcome Open(std::string_view path, int flags, mode_t mode, Fd* out) {
  const bool changes = (flags & (O_CREAT | O_TRUNC | O_APPEND)) || (flags & O_ACCMODE) != O_RDONLY;
  return OnGranted(path, changes ? Use::kCreate : Use::kObject, [&](const Granted& g) {
    int fd = ::open(g.path(), flags | g.open_flags() | O_CLOEXEC, mode);
    if (fd >= 0) *out = Fd(fd);
    return fd;
  });
}

Outcome Stat(std::string_view path, bool follow, struct stat* out) {
  return OnGranted(path, follow ? Use::kObject : Use::kEntry,
                   [&](const Granted& g) { return follow ? ::stat(g.path(), out) : ::lstat(g.path(), out); });
}

Outcome ListFolder(std::string_view path, std::vector<FolderEntry>* out) {
  out->clear();
  Granted g;
  if (Outcome o = Grant(path, Use::kObject, &g); !o.ok()) return o;
  DIR* d = ::opendir(g.path());
  if (!d) return Failed(errno);
  errno = 0;
  while (struct dirent* de = ::readdir(d)) {
    const char* n = de->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    out->push_back(FolderEntry{n, de->d_type});
  }
  int err = errno;
  ::closedir(d);
  if (err) out->clear();
  return Failed(err);
}

Outcome MakeFolder(std::string_view path, mode_t mode) {
  return OnGranted(path, Use::kEntry, [&](const Granted& g) { return ::mkdir(g.path(), mode); });
}

Outcome RemoveFile(std::string_view path) {
  return OnGranted(path, Use::kEntry, [&](const Granted& g) { return ::unlink(g.path()); });
}

Outcome RemoveFolder(std::string_view path) {
  return OnGranted(path, Use::kEntry, [&](const Granted& g) { return ::rmdir(g.path()); });
}

Outcome Rename(std::string_view from, std::string_view to) {
  Granted target;
  if (Outcome o = Grant(to, Use::kEntry, &target); !o.ok()) return o;
  return OnGranted(from, Use::kEntry, [&](const Granted& g) { return ::rename(g.path(), target.path()); });
}

Outcome ChangeMode(std::string_view path, mode_t mode) {
  return OnGranted(path, Use::kCreate, [&](const Granted& g) { return ::chmod(g.path(), mode); });
}

Outcome SetTimes(std::string_view path, const struct timespec times[2]) {
  return OnGranted(path, Use::kCreate, [&](const Granted& g) { return ::utimensat(AT_FDCWD, g.path(), times, 0); });
}

}  // namespace confine
