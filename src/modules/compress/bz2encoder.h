// The bzip2 encoder of our own: whole input in, one complete bzip2 stream
// (format version "h") out. Decoding goes through libbz2.
//
// Where the format leaves a choice the encoder takes the simplest one: one
// Huffman code per block, built from the block's symbol counts and sent as
// both of the two tables the format requires, every selector choosing the
// first; no table refinement and no block randomisation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace builtins {

// MSB-first bit output: n (1..32) low bits of v, most significant first.
class Bz2BitWriter {
 public:
  void writeBits(int n, uint32_t v) {
    acc_ = (acc_ << n) | (v & (n == 32 ? 0xFFFFFFFFu : ((1u << n) - 1)));
    pending_ += n;
    while (pending_ >= 8) {
      pending_ -= 8;
      out.push_back(char((acc_ >> pending_) & 0xFF));
    }
  }
  // Pads the pending bits with zeros up to a byte boundary.
  void flush() {
    if (pending_ > 0) writeBits(8 - pending_, 0);
  }
  std::string out;

 private:
  uint64_t acc_ = 0;
  int pending_ = 0;
};

// CRC-32/BZIP2 continued over data; start from 0xFFFFFFFF and complement at
// the end.
uint32_t bz2CrcUpdate(uint32_t crc, std::string_view data);

// The initial run-length encoding: runs of 4 to 255 equal bytes become four
// copies and a count byte (run length - 4).
std::string bz2RLE1(std::string_view block);

// The Burrows-Wheeler transform of a non-empty block taken as cyclic: the
// last column of the sorted rotations and the sorted position of rotation 0.
struct Bz2Transform {
  std::string last;
  uint32_t origin = 0;
};
Bz2Transform bz2BWT(std::string_view block);

// Length-limited Huffman code lengths (each 1..max_len) for the counts.
std::vector<uint8_t> bz2MakeCodeLengths(const std::vector<uint32_t>& freq, int max_len);

// Appends one block (raw input bytes, at most the level's block size, whose
// run-length form fits 100000 x level bytes) to the writer.
void bz2CompressBlock(Bz2BitWriter& w, std::string_view block, uint32_t block_crc);

// The whole stream at level 1..9 (other levels are clamped).
std::string bz2Compress(std::string_view data, int64_t level);

}  // namespace builtins
