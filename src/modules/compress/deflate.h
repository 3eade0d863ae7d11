// Whole-buffer deflate and inflate over zlib, shared by the zlib and gzip
// modules: one complete input in, one complete output out. Both stop early
// once the run bound's deadline has passed (deadline/deadline.h); callers
// then report the bound's failure (object::BoundAfterKernel) instead of the
// partial result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace builtins {

// Window-bits selectors of zlib: 15 reads and writes the zlib framing
// (RFC 1950), -15 raw deflate data (RFC 1951).
inline constexpr int kZlibWindow = 15;
inline constexpr int kRawWindow = -15;

// Compresses all of data at level -1 (default) or 0..9, ending with a final
// block. The level must already be checked.
std::string deflateAll(std::string_view data, int level, int window_bits);

// Inflates one stream from the start of data up to its final block (and,
// for the zlib framing, its checksum). At most max_out bytes are produced:
// output beyond that is not inflated and the stream need not be complete.
// nullopt on invalid or truncated data. *consumed, when given, receives the
// number of input bytes the stream took.
std::optional<std::string> inflateAll(std::string_view data, int window_bits, size_t max_out = SIZE_MAX,
                                      size_t* consumed = nullptr);

// The standard CRC-32 (zlib, gzip, ZIP) continued from crc.
uint32_t crc32Of(std::string_view data, uint32_t crc = 0);

}  // namespace builtins
