// Half-precision words (binary16 and bfloat16) and the k-quant super-blocks
// (Q4_K, Q6_K) that buffers may hold: the bit-level codecs and the block
// dequantisers. Integer bit operations only, no tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "array/store.h"

namespace array {

float F16To32(uint16_t h);
uint16_t F32To16(float f);
float Bf16To32(uint16_t h);
uint16_t F32ToBf16(float f);
// f32to16, or the bfloat16 encoder when bf16.
inline uint16_t F2H(float f, bool bf16) { return bf16 ? F32ToBf16(f) : F32To16(f); }
inline float H2F(uint16_t h, bool bf16) { return bf16 ? Bf16To32(h) : F16To32(h); }
// Decodes n words into dst.
void HalfToFloat32(const uint16_t* src, float* dst, size_t n, bool bf16);

// Bytes of one super-block of 256 weights: 144 for "Q4_K", 210 for "Q6_K";
// otherwise the unsupported-quantisation ValueError.
Res<size_t> QuantBlockBytes(std::string_view dtype);
// Writes weights 0..n-1 of the blocks in bytes[0..len) into dst (room for n).
ErrText DequantQ4K(const uint8_t* bytes, size_t len, float* dst, int64_t n);
ErrText DequantQ6K(const uint8_t* bytes, size_t len, float* dst, int64_t n);
ErrText DequantTo(std::string_view dtype, const uint8_t* bytes, size_t len, float* dst, int64_t n);

// A text written as a double-quoted string with backslash escapes.
std::string Quoted(std::string_view s);

}  // namespace array
