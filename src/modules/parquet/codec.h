// Page compression through Debian's codec libraries. Decompression writes
// into a buffer of the page's declared size and fails when the data holds
// more or fewer bytes than declared, so a lying header costs at most the
// declared size, which the page reader bounds first.
#pragma once

#include <string>
#include <string_view>

#include "modules/parquet/metadata.h"

namespace parquet {

// out becomes the `size` bytes `in` decodes to; false with `err` set for an
// unknown codec, corrupt data or a size other than declared.
bool Decompress(Codec codec, std::string_view in, size_t size, std::string& out, std::string& err);

// Compresses with a codec the writer uses (uncompressed or snappy).
void Compress(Codec codec, std::string_view in, std::string& out);

}  // namespace parquet
