// The result objects of the os module (stat results, directory entries and
// their scandir iterator, terminal sizes) and the folder reading behind
// listdir, scandir and walk.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "builtins/ospathtext.h"
#include "confine/door.h"
#include "object/classes/class.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins {

// The process-wide classes, made on first use: "os.stat_result",
// "posix.DirEntry", "posix.ScandirIterator", "os.terminal_size".
object::Class* StatResultClass();
object::Class* DirEntryClass();
object::Class* TerminalSizeClass();

// A stat result of a status record: permission bits plus one type code,
// whole-second modification time in all three time fields.
object::Value StatValue(const struct stat& st);
// The status of a path, following links or not; a failure raised with the
// path as filename.
object::Result<object::Value> StatPath(const FsPath& p, bool follow);

object::Value MakeTerminalSize(int64_t columns, int64_t lines);

// The platform's d_type rides along; DT_UNKNOWN when not told.
using FolderEntry = confine::FolderEntry;
// The entries of a folder without "." and "..", sorted by the bytes of their
// names. 0, or the errno of the failure (nothing is returned then).
int ReadFolder(const std::string& path, std::vector<FolderEntry>& out);

// listdir, scandir and walk over a path already read.
object::Result<object::Value> ListFolder(const FsPath& p);
object::Result<object::Value> ScanFolder(const FsPath& p);
object::Value WalkTree(const FsPath& top, bool topdown);

}  // namespace builtins
