// Writing flat columns as a Parquet file: data pages v1 with PLAIN values
// and RLE definition levels, compressed with Snappy (what common readers
// expect by default), a row group per WriteOptions::row_group_rows rows, pages of
// about WriteOptions::page_bytes before compression. The bytes go to the caller's sink, which
// keeps its own errors, so the writer itself cannot fail.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/parquet/column.h"

namespace parquet {

struct WriteField {
  std::string name;
  const Column* column;  // rowCount() >= the file's rows
  bool utf8 = false;     // a byte array column annotated as text
};

struct WriteOptions {
  Codec codec = Codec::Snappy;
  size_t row_group_rows = size_t{1} << 20;
  size_t page_bytes = size_t{1} << 20;
};

// Writes `rows` rows of the fields (in file order) under a root group named
// `root`, with the key-value metadata, as a sequence of pieces to `emit`.
using ByteSink = std::function<void(std::string_view)>;
void WriteParquet(const ByteSink& emit, const std::string& root, const std::vector<WriteField>& fields, size_t rows,
                  const std::vector<std::pair<std::string, std::string>>& key_value, const WriteOptions& options = {});

}  // namespace parquet
