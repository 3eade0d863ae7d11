// The runtime's one path policy: a confinement a host switches on (the
// server around macros), off by default, so `korvo run` and the
// application's own editor see the file system unchanged.
//
// While a Scope is alive, every function of the runtime that takes a path
// reaches it through the doorway (door.h), which judges the path as the
// server's root-folder rule does (links followed, then containment in the
// root), walks it beneath the root by descriptors (beneath.h), and acts on
// what the walk reached. Starting processes is refused outright
// (ProcessesAllowed), since a child is not bound by any of this.
//
// The state is process-wide (worker threads of the datatable loads ask
// too); a Scope is made and ended on the script thread by the host.
// Test hook: `korvo run` switches the policy on for the whole run when the
// environment variable KORVO_CONFINE_ROOT names a folder.
#pragma once

#include <memory>
#include <string_view>

#include "confine/beneath.h"

namespace confine {

class Scope {
 public:
  // Switches the policy on with `root` as the folder paths must stay in.
  // A root that cannot be opened leaves every path refused.
  explicit Scope(std::string_view root);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  std::shared_ptr<const Root> previous_;
};

// Whether a Scope is alive.
bool Active();

// Whether a process may be started (not while confined).
inline bool ProcessesAllowed() { return !Active(); }

// The root of the live Scope, or null while the policy is off; the
// doorway's calls judge paths against it.
std::shared_ptr<const Root> ActiveRoot();

}  // namespace confine
