// Reading one column chunk: its pages (dictionary, data v1 and v2), their
// decompression, definition levels and value encodings, appended to a
// Column. Flat columns only: a top-level required or optional leaf, whose
// levels are 0 or 1 and whose every level is one row.
#pragma once

#include <string>
#include <string_view>

#include "modules/parquet/column.h"
#include "modules/parquet/metadata.h"

namespace parquet {

// Appends the `rows` rows of the chunk whose bytes are `chunk` (from its
// first page to its end) to col, whose type, width and optionality the
// caller set from the schema. False with err set on any fault.
bool ReadColumnChunk(std::string_view chunk, const ColumnMetaData& meta, int64_t rows, Column& col,
                     std::string& err);

}  // namespace parquet
