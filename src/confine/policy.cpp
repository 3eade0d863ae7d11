// See policy.h.
#include "confine/policy.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "confine/resolve.h"

namespace confine {
namespace {

std::mutex g_mu;
std::shared_ptr<const Root> g_root;  // null: off
std::atomic<bool> g_active{false};

std::shared_ptr<const Root> Current() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_root;
}

std::string ProcName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

Scope::Scope(std::string_view root) : Scope([&] {
  auto r = std::make_shared<Root>();
  r->Open(root);  // a root that did not open contains nothing
  return std::shared_ptr<const Root>(std::move(r));
}()) {}

Scope::Scope(std::shared_ptr<const Root> r) {
  if (!r) r = std::make_shared<Root>();
  std::lock_guard<std::mutex> lock(g_mu);
  previous_ = std::move(g_root);
  g_root = std::move(r);
  g_active = true;
}

Scope::~Scope() {
  std::lock_guard<std::mutex> lock(g_mu);
  g_root = std::move(previous_);
  g_active = g_root != nullptr;
}

bool Active() { return g_active.load(std::memory_order_relaxed); }

int Grant(std::string_view path, Use use, Granted* out) {
  out->held_ = Fd();
  out->open_flags_ = 0;
  if (!Active()) {
    out->path_.assign(path);
    return 0;
  }
  std::shared_ptr<const Root> root = Current();
  if (!root) {
    out->path_.assign(path);
    return 0;
  }
  if (path.empty()) return ENOENT;
  if (path.find('\0') != std::string_view::npos) return EINVAL;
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
  if (!resolved) return ELOOP;
  if (root->resolved().empty() || !Contains(root->resolved(), *resolved)) return EACCES;
  // The judgement resolved every link, so the walk follows none unless one
  // was swapped in since; the last element is then taken as the use asks.
  Place place;
  int err = root->Walk(*resolved, use != Use::kEntry, &place);
  if (err == EXDEV) return EACCES;
  if (err != 0) return err;
  if (use != Use::kEntry) {
    int fd = place.name.empty()
                 ? ::fcntl(place.dir.get(), F_DUPFD_CLOEXEC, 0)
                 : ::openat(place.dir.get(), place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      Fd held(fd);
      struct stat st;
      // A link swapped in after the walk: refuse rather than follow it.
      if (::fstat(fd, &st) != 0) return errno;
      if (S_ISLNK(st.st_mode)) return ELOOP;
      out->path_ = ProcName(fd);
      out->held_ = std::move(held);
      return 0;
    }
    if (use == Use::kObject || errno != ENOENT) return errno;
  }
  out->path_ = ProcName(place.dir.get());
  if (!place.name.empty()) out->path_ += "/" + place.name;
  out->held_ = std::move(place.dir);
  out->open_flags_ = O_NOFOLLOW;
  return 0;
}

}  // namespace confine
