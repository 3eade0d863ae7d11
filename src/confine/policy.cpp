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

struct Policy {
  Beside root;
  HostRules rules;
};

namespace {

std::mutex g_mu;
std::shared_ptr<const Policy> g_policy;  // null: off
std::atomic<bool> g_active{false};
std::atomic<int> g_user_runs{0};

}  // namespace

UserRun::UserRun() { g_user_runs.fetch_add(1); }
UserRun::~UserRun() { g_user_runs.fetch_sub(1); }
bool InUserRun() { return g_user_runs.load() > 0; }

namespace {

std::shared_ptr<const Policy> Current() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_policy;
}

// The folder of the policy that contains the resolved path: the root
// first, then the folders beside it; null when none does.
const Beside* AreaOf(const Policy& p, const std::string& resolved) {
  if (!p.root.folder->resolved().empty() && Contains(p.root.folder->resolved(), resolved)) return &p.root;
  for (const Beside& b : p.rules.beside)
    if (!b.folder->resolved().empty() && Contains(b.folder->resolved(), resolved) && !(b.host_only && InUserRun()))
      return &b;
  return nullptr;
}

// Whether the resolved path lies in a folder beside the root that did not
// exist when the policy was made.
bool InAbsentFolder(const Policy& p, const std::string& resolved) {
  for (const Beside& b : p.rules.beside)
    if (!b.absent.empty() && Contains(b.absent, resolved) && !(b.host_only && InUserRun())) return true;
  return false;
}

std::string ProcName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

Scope::Scope(std::string_view root) : Scope([&] {
  auto r = std::make_shared<Root>();
  r->Open(root);  // a root that did not open contains nothing
  return std::shared_ptr<const Root>(std::move(r));
}()) {}

Scope::Scope(std::shared_ptr<const Root> r) : Scope(std::move(r), HostRules{}) {}

Scope::Scope(std::shared_ptr<const Root> r, HostRules rules) {
  auto p = std::make_shared<Policy>();
  p->root.folder = r ? std::move(r) : std::make_shared<Root>();
  for (Beside& b : rules.beside)
    if (!b.folder) b.folder = std::make_shared<Root>();
  p->rules = std::move(rules);
  std::lock_guard<std::mutex> lock(g_mu);
  previous_ = std::move(g_policy);
  g_policy = std::move(p);
  g_active = true;
}

Scope::~Scope() {
  std::lock_guard<std::mutex> lock(g_mu);
  g_policy = std::move(previous_);
  g_active = g_policy != nullptr;
}

bool Active() { return g_active.load(std::memory_order_relaxed); }

std::string RefusalText(std::string_view path) {
  std::shared_ptr<const Policy> p = Current();
  if (!p || p->rules.refusal.empty()) return "";
  std::string text = p->rules.refusal;
  if (size_t at = text.find("%p"); at != std::string::npos) text.replace(at, 2, path);
  return text;
}


std::shared_ptr<const std::vector<std::pair<std::string, std::string>>> UserEnvironment() {
  std::shared_ptr<const Policy> p = Current();
  return p ? p->rules.environment : nullptr;
}

std::string UserWorkingFolder() {
  if (!InUserRun()) return "";
  std::shared_ptr<const Policy> p = Current();
  return p ? p->root.folder->resolved() : "";
}

std::string NetworkRefusal() {
  std::shared_ptr<const Policy> p = Current();
  return !p || p->rules.network ? "" : p->rules.network_off;
}

int Grant(std::string_view path, Use use, Granted* out) {
  out->held_ = Fd();
  out->open_flags_ = 0;
  if (!Active()) {
    out->path_.assign(path);
    return 0;
  }
  std::shared_ptr<const Policy> policy = Current();
  if (!policy) {
    out->path_.assign(path);
    return 0;
  }
  if (path.empty()) return ENOENT;
  if (path.find('\0') != std::string_view::npos) return EINVAL;
  std::string from_root;
  if (path.front() != '/' && InUserRun()) {
    if (policy->root.folder->resolved().empty()) return EACCES;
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
  if (!resolved) return ELOOP;
  const Beside* area = AreaOf(*policy, *resolved);
  if (area == nullptr) return InAbsentFolder(*policy, *resolved) ? ENOENT : EACCES;
  if (area->lookups_only && use != Use::kObject) return EACCES;
  const Root* root = area->folder.get();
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
