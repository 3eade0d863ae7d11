// The RLE / bit-packed hybrid that carries definition levels, dictionary
// indices and RLE-encoded booleans, and the little-endian bit unpacking it
// shares with the delta encodings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace parquet {

// A read cursor over a page's bytes; never moves past `end`.
struct ByteCursor {
  const uint8_t* p;
  const uint8_t* end;
  size_t left() const { return static_cast<size_t>(end - p); }
  bool varint(uint64_t& v);
};

// Value i of `count` values of `width` bits (0..64) packed LSB first from
// src, which holds at least ceil(count * width / 8) bytes.
uint64_t UnpackAt(const uint8_t* src, size_t src_len, int width, size_t i);

// Appends `count` values of the hybrid at `width` bits (0..32) to out;
// false when the runs end early or a run's header is malformed. A run
// longer than what is still wanted is cut, so a run length cannot make
// the output grow past `count`.
bool DecodeHybrid(ByteCursor& in, int width, size_t count, std::vector<uint32_t>& out);

// Appends the hybrid encoding of n values that are each 0 or 1 (width 1):
// one repeated run when all are equal, else one bit-packed run.
void EncodeHybridBits(const uint8_t* values, size_t n, std::string& out);

}  // namespace parquet
