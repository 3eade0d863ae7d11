// One flat column held in memory: what the reader produces and the writer
// consumes. Values of present rows only are stored, in row order; `defined`
// says which rows are present (empty for a required column, where every
// row is).
//
// Fixed-width values (booleans as one byte 0 or 1, INT32, INT64, INT96,
// FLOAT, DOUBLE, FIXED_LEN_BYTE_ARRAY) sit back to back in `fixed`, each
// `width` bytes in little-endian order as in the file; byte arrays are
// `bytes` cut at `offsets` (one more offset than values).
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "modules/parquet/metadata.h"

namespace parquet {

// The failure of a page that would take the column past its byte_limit.
inline constexpr const char* kBeyondBudget = "column expands beyond the memory allowed for this file";

struct Column {
  PhysicalType type = PhysicalType::Int64;
  size_t width = 8;  // bytes per fixed-width value; unused for byte arrays
  bool optional = false;
  std::vector<uint8_t> defined;  // per row, 1 present, 0 null; empty if required
  std::string fixed;
  std::string bytes;
  std::vector<uint64_t> offsets{0};
  // The reader's cap on the bytes the column holds (held()) together with
  // the ones a page is about to take, its temporary level and index vectors
  // included: every encoding can expand (dictionary indices, delta and RLE
  // runs of width 0 give any number of values from a few bytes), so a small
  // page could otherwise ask for far more memory than the file holds.
  size_t byte_limit = SIZE_MAX;

  size_t held() const { return fixed.size() + bytes.size() + defined.size() + offsets.size() * sizeof(uint64_t); }
  bool wouldExceed(size_t more) const { return more > byte_limit || held() > byte_limit - more; }
  // The same for n items of `each` bytes, without overflow.
  bool wouldExceed(size_t n, size_t each) const { return each && n > SIZE_MAX / each ? true : wouldExceed(n * each); }

  size_t valueCount() const {
    return type == PhysicalType::ByteArray ? offsets.size() - 1 : (width ? fixed.size() / width : 0);
  }
  size_t rowCount() const { return optional ? defined.size() : valueCount(); }
  std::string_view byteArray(size_t i) const {
    return std::string_view(bytes).substr(offsets[i], offsets[i + 1] - offsets[i]);
  }
  const char* fixedAt(size_t i) const { return fixed.data() + i * width; }
};

// Bytes per value of a fixed-width physical type (1 for booleans, the
// declared length for FIXED_LEN_BYTE_ARRAY); 0 for BYTE_ARRAY.
size_t FixedWidth(PhysicalType type, int32_t type_length);

}  // namespace parquet
