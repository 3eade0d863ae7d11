// See policy.h.
#include "confine/policy.h"

#include <atomic>
#include <mutex>

namespace confine {
namespace {

std::mutex g_mu;
std::shared_ptr<const Root> g_root;  // null: off
std::atomic<bool> g_active{false};

}  // namespace

Scope::Scope(std::string_view root) {
  auto r = std::make_shared<Root>();
  r->Open(root);  // a root that did not open contains nothing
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

std::shared_ptr<const Root> ActiveRoot() {
  if (!Active()) return nullptr;
  std::lock_guard<std::mutex> lock(g_mu);
  return g_root;
}

}  // namespace confine
