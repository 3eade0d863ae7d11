// The server's heap bound: SARNET_MCP_MEMORY_MB, by default the smaller of
// 4096 MiB and half the machine's memory.
//
// A macro must not be able to take the machine's memory, and the server
// must go on answering when one tries. The bound is the process's data
// limit (RLIMIT_DATA): the kernel then refuses every private writable
// mapping past it (the heap, the arrays, thread stacks, the record slab as
// its pages open), so an allocation fails where it is asked for and ends as
// MemoryError (std::bad_alloc is caught at every try statement and at the
// engine's boundary; the array core's size check asks the limit too). The
// memory a failed macro held is freed when it ends. Only the server sets
// it: `korvo run` runs a user's own program, bounded by what the user's
// shell allows. The sanitizer build sets none (its shadow memory alone would
// pass any bound).
#pragma once

#include <cstdint>
#include <string>

namespace mcp {

// The bound in bytes the setting (or its absence: "") asks for; 0 when the
// setting is not a whole number of MiB above zero.
uint64_t HeapBoundBytes(const char* setting, uint64_t machine_bytes);

// Applies the bound; an empty text, or why it could not be applied.
std::string ApplyHeapBound();

}  // namespace mcp
