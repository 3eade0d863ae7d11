// Reading a whole Parquet file into flat columns: the footer, the schema
// check, and every row group's column chunks, read with pread so that only
// one chunk's bytes are held at a time besides the growing columns.
//
// Memory is bounded by what the file can justify: the footer must fit in
// the file, every chunk must lie inside it, the declared rows times the
// columns are capped relative to the file's size, and each column's
// materialised bytes are capped the same way (see kCellsPerByte).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "modules/parquet/column.h"

namespace parquet {

struct FileContents {
  std::vector<std::string> names;  // top-level fields, in schema order
  std::vector<Column> columns;     // one per name
  std::vector<std::pair<std::string, std::string>> key_value;
};

struct ReadFailure {
  enum Kind { NotParquet, BadData } kind = NotParquet;
  std::string text;
};

// Reads the open file descriptor fd. On failure `failure` says whether the
// file is not a Parquet file at all (magic, footer, schema) or a row group
// could not be read.
bool ReadParquet(int fd, FileContents& out, ReadFailure& failure);

}  // namespace parquet
