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
// Beside the root a host may name folders of its own that stay reachable
// (the server's private work folder, in full; its macro module folder, for
// looking up and reading what is there only; its settings folder, outside
// user runs only), and the text a refusal gives. While user code runs (a UserPaths is alive), relative paths are
// taken from the root rather than from the working folder, which is the
// host's own.
//
// The state is process-wide (worker threads of the datatable loads ask
// too); a Scope is made and ended on the script thread by the host.
// Test hook: `korvo run` switches the policy on for the whole run when the
// environment variable KORVO_CONFINE_ROOT names a folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "confine/beneath.h"

namespace confine {

// A folder beside the root that the policy lets through.
struct Beside {
  std::shared_ptr<const Root> folder;
  bool lookups_only = false;  // only kObject uses: no entry made, removed or renamed
  bool host_only = false;     // not while a UserRun is alive
  // The folder's path when it could not be opened (it did not exist): what
  // lies in it is missing (ENOENT) rather than refused.
  std::string absent;
};

// What a host adds to the root.
struct HostRules {
  std::vector<Beside> beside;
  // The refusal text, "%p" standing for the path; "" keeps the system's own.
  std::string refusal;
  // What user code sees as its environment (os.environ); null: the live one.
  std::shared_ptr<const std::vector<std::pair<std::string, std::string>>> environment;
  bool network = true;  // whether user code may reach the network
  std::string network_off;  // the refusal text when it may not
};

// The policy a Scope holds: its root and the host's rules.
struct Policy {
  Beside root;
  HostRules rules;
};

class Scope {
 public:
  // Switches the policy on with `root` as the folder paths must stay in.
  // A root that cannot be opened leaves every path refused.
  explicit Scope(std::string_view root);
  // The same with a root opened before; null leaves every path refused.
  explicit Scope(std::shared_ptr<const Root> root);
  // The host's form, with its rules.
  Scope(std::shared_ptr<const Root> root, struct HostRules rules);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  std::shared_ptr<const Policy> previous_;
};

// Whether a Scope is alive.
bool Active();

// The refusal text of the live Scope for `path`; "" when it has none.
std::string RefusalText(std::string_view path);

// While alive, the code running is user code (a macro's run): relative
// paths are taken from the root of the live Scope, and what is made now
// for it (module instances) follows the host's rules for user code.
class UserRun {
 public:
  UserRun();
  ~UserRun();
  UserRun(const UserRun&) = delete;
  UserRun& operator=(const UserRun&) = delete;
};

// Whether a UserRun is alive.
bool InUserRun();

// Where user code's relative paths start: the root of the live Scope while
// a UserRun is alive, else "".
std::string UserWorkingFolder();

// The environment user code sees under the live Scope; null for the live
// one.
std::shared_ptr<const std::vector<std::pair<std::string, std::string>>> UserEnvironment();

// "" when user code may reach the network, else the refusal text.
std::string NetworkRefusal();

// Whether a process may be started (not while confined).
inline bool ProcessesAllowed() { return !Active(); }

// The root of the live Scope, or null while the policy is off; the
// doorway's calls judge paths against it.
// The live Scope's policy, null when none is alive (the doorway's view).
std::shared_ptr<const Policy> ActivePolicy();
// The folder of the policy that holds the resolved path: the root first,
// then the folders beside it (a host-only one not during a user run); null
// when none does.
const Beside* AreaOf(const Policy& p, const std::string& resolved);
// Whether the resolved path lies in a folder beside the root that did not
// exist when the policy was made: missing, not refused.
bool InAbsentFolder(const Policy& p, const std::string& resolved);

}  // namespace confine
