// See policy.h.
#include "confine/policy.h"

#include <atomic>
#include <mutex>

#include "confine/resolve.h"

namespace confine {

namespace {

// Holds the process-wide path policy and answers what the runtime asks of it. A Scope swaps its
// policy in under the mutex and keeps the one it displaced, so scopes nest and must end in the
// reverse order of their making. Readers copy the shared_ptr, so a policy in use outlives its
// Scope.
std::mutex g_mu;
std::shared_ptr<const Policy> g_policy;  // null: off
std::atomic<bool> g_active{false};
// A count, so when the inner of two nested runs ends, 1 is left and user rules stay in force.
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

}  // namespace

std::shared_ptr<const Policy> ActivePolicy() {
  if (!Active()) return nullptr;
  // May still be null: the Scope can end between the flag's read and the lock.
  return Current();
}

const Beside* AreaOf(const Policy& p, const std::string& resolved) {
  // Contains("", "/etc") would be true, since index 0 holds "/"; the emptiness test keeps a folder
  // without a resolved path from admitting everything.
  if (!p.root.folder->resolved().empty() && Contains(p.root.folder->resolved(), resolved)) return &p.root;
  for (const Beside& b : p.rules.beside)
    if (!b.folder->resolved().empty() && Contains(b.folder->resolved(), resolved) && !(b.host_only && InUserRun()))
      return &b;
  return nullptr;
}

bool InAbsentFolder(const Policy& p, const std::string& resolved) {
  for (const Beside& b : p.rules.beside)
    if (!b.absent.empty() && Contains(b.absent, resolved) && !(b.host_only && InUserRun())) return true;
  return false;
}

Scope::Scope(std::string_view root) : Scope([&] {
  auto r = std::make_shared<Root>();
  r->Open(root);  // a root that did not open contains nothing
  return std::shared_ptr<const Root>(std::move(r));
}()) {}

Scope::Scope(std::shared_ptr<const Root> r) : Scope(std::move(r), HostRules{}) {}

Scope::Scope(std::shared_ptr<const Root> r, HostRules rules) {
  auto p = std::make_shared<Policy>();
  // Never left null, because AreaOf and UserWorkingFolder dereference the folder unchecked.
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
  // Stays true when an outer Scope's policy was just restored.
  g_active = g_policy != nullptr;
}

bool Active() { return g_active.load(std::memory_order_relaxed); }

std::string RefusalText(std::string_view path) {
  std::shared_ptr<const Policy> p = Current();
  if (!p || p->rules.refusal.empty()) return "";
  std::string text = p->rules.refusal;
  // Only the first "%p" is replaced, and one inside the path itself is not expanded.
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
  // Reads as (!p || network) ? "" : network_off.
  return !p || p->rules.network ? "" : p->rules.network_off;
}

}  // namespace confine
