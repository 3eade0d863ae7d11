// The server's own reads and writes of the workbook files the tools name.
//
// The application never touches a path inside the root: an open hands it a
// private snapshot of the file, read through the descriptor the root walk
// opened (only a regular file, at most kMaxWorkbookBytes, never blocking on
// a pipe or a device); a save has it write a private file, which is then
// copied into the target's folder under the fixed name target + ".tmp"
// (created exclusively, links not followed, a stale one from a killed save
// removed first) and renamed over the target within that folder. The
// private files live in the engine's own working folder, which no one else
// can write.
#pragma once

#include <cstdint>
#include <string>

#include "confine/beneath.h"

namespace mcp {

// Larger than any real workbook; a bound on what one open may read.
constexpr uint64_t kMaxWorkbookBytes = uint64_t{256} << 20;

// Copies the regular file at `from` into a new private file `to`.
// 0 or an errno (EFBIG past the bound, EINVAL for anything but a regular file).
int SnapshotFile(const confine::Place& from, const std::string& to);

// Puts the private file `from` in place of `to` as described above.
// 0 or an errno.
int ReplaceFile(const std::string& from, const confine::Place& to);

}  // namespace mcp
