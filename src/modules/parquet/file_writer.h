// Writing flat columns as a Parquet file: data pages v1 with PLAIN values
// and RLE definition levels, compressed with Snappy (what common readers
// expect by default), a row group per kRowGroupRows rows, pages of about
// kPageBytes before compression. Output goes through one buffer flushed
// with write(2), so the only failures are the system's.
#pragma once

#include <string>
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
// `root`, with the key-value metadata, to fd. False with err set to the
// system's text for a failed write.
bool WriteParquet(int fd, const std::string& root, const std::vector<WriteField>& fields, size_t rows,
                  const std::vector<std::pair<std::string, std::string>>& key_value, std::string& err,
                  const WriteOptions& options = {});

}  // namespace parquet
