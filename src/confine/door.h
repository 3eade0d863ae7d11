// The one doorway through which native modules reach a user's path.
//
// Every function of the runtime that takes a path from a script (open, the
// os module, images, plots, arrays, tables, Parquet, SQLite) calls one of
// these instead of the system call itself. With the path policy off
// (policy.h) each is the plain system call on the path; while a Scope is
// alive the path is first judged and walked beneath the root, and the call
// acts on the descriptor the walk reached, so no link swapped in between
// leads outside. A bare ::open, fopen, stat or opendir of a path that came
// from a script is therefore a fault: it skips the policy.
//
// Results are errno values (0 for success) with a flag for a refusal by
// the policy, so a caller can tell "outside the root" from what the system
// said of a path it was allowed to use. Descriptors are opened O_CLOEXEC,
// and calls interrupted by a signal are retried.
#pragma once

#include <dirent.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <vector>

#include "confine/beneath.h"
#include "confine/policy.h"

namespace confine {

// What a doorway call met.
struct Outcome {
  int error = 0;         // 0, or the errno to raise for the path
  bool outside = false;  // refused by the policy (error is then EACCES)
  bool ok() const { return error == 0; }
};

// How a path is taken.
enum class Use {
  kObject,  // what the path names, links followed; it must exist
  kCreate,  // as kObject when it exists; else its folder and last name
  kEntry,   // the folder and last name, the last element not followed
};

// A name a library may open by itself (SQLite takes a file name, not a
// descriptor): it leads to what the walk reached and is valid while this
// lives. Prefer the calls below; this is for the libraries that cannot.
class Granted {
 public:
  const char* path() const { return path_.c_str(); }
  // Flags an open must add: O_NOFOLLOW when the name ends in an entry
  // that a link may have replaced since the walk.
  int open_flags() const { return open_flags_; }

 private:
  friend Outcome Grant(std::string_view, Use, Granted*);
  std::string path_;
  Fd held_;
  int open_flags_ = 0;
};

// The name for `path` (the path itself while the policy is off).
Outcome Grant(std::string_view path, Use use, Granted* out);
// What Grant would meet for `path`, without keeping the name: a caller that
// must name one of two paths in its error checks each first.
Outcome Check(std::string_view path, Use use);

// open(2): an existing file, or one O_CREAT may create.
Outcome Open(std::string_view path, int flags, mode_t mode, Fd* out);
// stat(2), or lstat(2) when `follow` is false.
Outcome Stat(std::string_view path, bool follow, struct stat* out);

// One name of a folder listing ("." and ".." left out), with its d_type.
struct FolderEntry {
  std::string name;
  unsigned char type;
};
// The folder's names in the order the system gives them.
Outcome ListFolder(std::string_view path, std::vector<FolderEntry>* out);

Outcome MakeFolder(std::string_view path, mode_t mode);
Outcome RemoveFile(std::string_view path);
Outcome RemoveFolder(std::string_view path);
Outcome Rename(std::string_view from, std::string_view to);
Outcome ChangeMode(std::string_view path, mode_t mode);
// utimensat(2) with `times` as it takes them (null: now).
Outcome SetTimes(std::string_view path, const struct timespec times[2]);

}  // namespace confine
