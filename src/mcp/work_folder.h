// The server's private working folder, "sarnet-mcp-" plus digits in the
// system temporary folder.
//
// Each folder holds a lock file that its server keeps locked (flock) for
// its whole life, so a folder whose lock can be taken belongs to a server
// that no longer runs: a killed one, whose folder may still hold private
// copies of the books it had open. A starting server sweeps such folders
// away. A folder is never judged by its name alone: one without the lock
// file, or not a plain folder of this user, is left as it is.
//
// At its end a server removes its own folder, and the sweep a dead one's,
// whole, except for an autosave of unsaved changes: that file alone is
// kept, and so the folder with it.
#pragma once

#include <string>

#include "object/core/result.h"

namespace mcp {

inline constexpr char kWorkLockName[] = ".sarnet-mcp.lock";

struct WorkFolder {
  std::string path;
  int lock_fd = -1;  // held locked until the process ends
};

// The system temporary folder: TMPDIR, else "/tmp".
std::string SystemTempFolder();

// A fresh name in `dir`: `prefix` + random digits + `suffix`.
std::string RandomName(const std::string& prefix, const char* suffix, std::string dir);

// Removes the folders of servers that no longer run from `temp`.
void SweepWorkFolders(const std::string& temp);

// Creates a fresh folder in `temp` and takes its lock.
object::Result<WorkFolder> MakeWorkFolder(const std::string& temp);

// Removes a folder whose server has ended; the autosave file's path when
// it holds unsaved changes and is kept, else "".
std::string RemoveWorkFolder(const std::string& work);

}  // namespace mcp
