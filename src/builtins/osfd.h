// The descriptor table of the os module: the real descriptors that os.open
// handed out and that os.close, os.read, os.write, os.lseek and os.fstat
// act on. The builtin open() takes a descriptor out of it with TakeFdFile.
//
// The table maps the platform's own descriptor numbers to the path each was
// opened with (named by errors on it). Descriptors the process holds
// otherwise (the standard streams, files of file objects) are not in it, so
// the operations refuse them with "[Errno 9] Bad file descriptor". One mutex
// guards the table, held only for single reads, inserts and removals.
#pragma once

#include <cstdint>
#include <string>

#include "builtins/modulebuilder.h"
#include "object/core/result.h"

namespace builtins {

struct FdFile {
  int fd;
  std::string path;
};

// Removes the descriptor from the table and hands it over: the caller owns
// it from then on and must close it. A number not in the table gives the
// raised "OSError: [Errno 9] Bad file descriptor".
object::Result<FdFile> TakeFdFile(int64_t fd);

// The open-flag constants (O_RDONLY ... O_CLOEXEC), with their fixed values.
void AddOpenFlags(ModuleBuilder& b);
// os.open, close, read, write, lseek and fstat.
void AddFdOps(ModuleBuilder& b);

}  // namespace builtins
