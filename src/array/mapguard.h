// Reads of mapped files that cannot crash the process.
//
// A file mapped into memory can be truncated while the mapping lives (by
// the script that mapped it, or by any other program); touching a page
// beyond the file's new end raises SIGBUS, which ends the process. Every
// mapping of a file is registered here, and one SIGBUS handler, when the
// fault lies in a registered mapping, puts fresh zero pages over the rest
// of that mapping and marks it damaged, so the access completes (reading
// zeros) instead of killing the process. A fault anywhere else goes to the
// handler that was there before (the default: the process ends).
//
// Zero pages are no data: the users of a mapping ask MappedRegion::Intact
// (mapfile.h: the file still covers the mapping and no fault damaged it)
// before each kernel over it, and fail instead of computing on what the
// file no longer holds; a fault during a kernel (the file shrunk under it)
// fails the next use.
#pragma once

#include <cstddef>

namespace array {

// Registers [base, base + len); false when the table of mappings is full.
bool GuardMapping(const void* base, size_t len);
// Forgets the mapping at base (before it is unmapped).
void UnguardMapping(const void* base);
// Whether a fault put zero pages into the mapping at base.
bool MappingDamaged(const void* base);

}  // namespace array
