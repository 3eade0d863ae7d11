// Value encodings of data and dictionary pages: decoders that append to a
// Column and the PLAIN encoder the writer uses. Every decoder checks its
// input length before it reads and appends exactly the count asked for, so
// the page's declared value count, which the page reader bounds, caps what
// a page can add.
#pragma once

#include <string>
#include <vector>

#include "modules/parquet/column.h"
#include "modules/parquet/levels.h"

namespace parquet {

// Each appends n values of col's type to col, or returns false with err.
bool DecodePlain(ByteCursor& in, size_t n, Column& col, std::string& err);
// Booleans as a 4-byte length and a one-bit hybrid run list.
bool DecodeRleBooleans(ByteCursor& in, size_t n, Column& col, std::string& err);
bool DecodeDeltaBinaryPacked(ByteCursor& in, size_t n, Column& col, std::string& err);
bool DecodeDeltaLengthByteArray(ByteCursor& in, size_t n, Column& col, std::string& err);
bool DecodeDeltaByteArray(ByteCursor& in, size_t n, Column& col, std::string& err);
bool DecodeByteStreamSplit(ByteCursor& in, size_t n, Column& col, std::string& err);
// The dictionary's entries at the given indices.
bool AppendDictionaryValues(const Column& dict, const std::vector<uint32_t>& indices, Column& col,
                            std::string& err);

// PLAIN bytes of values [first, first + count) of col.
void EncodePlain(const Column& col, size_t first, size_t count, std::string& out);

}  // namespace parquet
