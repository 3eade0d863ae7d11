// The runtime's one path policy: a confinement a host switches on around a
// call (the server around a macro), off by default, so `korvo run` and the
// application's own editor see the file system unchanged.
//
// While a Scope is alive, every function of the runtime that takes a path
// asks Grant for the name to hand to its system call. Grant judges the path
// as the server's root-folder rule does (links followed, then containment
// in the root), walks it beneath the root by descriptors (beneath.h), and
// answers a /proc/self/fd name of what it reached: the object itself
// (kObject), or its folder and last name (kEntry). Such a name leads to the
// descriptor, not back through the path, so a link swapped in afterwards
// cannot redirect the call. Starting processes is refused outright
// (ProcessesAllowed), since a child is not bound by any of this.
//
// The state is process-wide (worker threads of the datatable loads ask
// too); a Scope is made and ended on the script thread by the host.
// Test hook: `korvo run` switches the policy on for the whole run when the
// environment variable KORVO_CONFINE_ROOT names a folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "confine/beneath.h"

namespace confine {

class Scope {
 public:
  // Switches the policy on with `root` as the folder paths must stay in.
  // A root that cannot be opened leaves every path refused.
  explicit Scope(std::string_view root);
  // The same with a root opened before; null leaves every path refused.
  explicit Scope(std::shared_ptr<const Root> root);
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

enum class Use {
  kObject,  // what the path names, links followed; it must exist
  kCreate,  // as kObject when it exists; else its folder and last name
  kEntry,   // the folder and last name, the last element not followed
};

// The name to hand to the system call, valid while this lives.
class Granted {
 public:
  const char* path() const { return path_.c_str(); }
  // Flags an open must add: O_NOFOLLOW when the name ends in an entry
  // that a link may have replaced since the walk.
  int open_flags() const { return open_flags_; }

 private:
  friend int Grant(std::string_view, Use, Granted*);
  std::string path_;
  Fd held_;
  int open_flags_ = 0;
};

// 0, or the errno the caller raises for `path`: EACCES when it leads out of
// the root, else what the walk met. With the policy off, `path` unchanged.
int Grant(std::string_view path, Use use, Granted* out);

}  // namespace confine
