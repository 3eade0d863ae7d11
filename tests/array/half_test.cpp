/*
 * Pins the 16-bit float codecs and the block-quantised decoders to exact words, values and error
 * strings. The codec tests encode single floats, built from raw bits where a NaN payload matters,
 * and send each 16-bit word through binary16 decode and encode. The quantised tests set up block
 * bytes by hand and decode them into float arrays. Those decoders return a string, and an empty
 * one means success.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "array/half.h"

namespace array {
namespace {

float fromBits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

TEST(HalfCodec, Binary16EncodesWithTiesToEven) {
  // 65520 lies halfway between 65504 and 65536 and rounds to infinity, while 65519 still rounds
  // down. 1 + 2^-11 is a tie that goes to the even 0x3C00, and 1 + 3 * 2^-11 one that goes up to
  // 0x3C02. The NaN 0x7F800001 would lose its payload when narrowed, so a low bit is set to keep
  // it from reading as infinity.
  struct Case {
    float in;
    uint16_t want;
  } cases[] = {
      {65504.0f, 0x7BFF},         {65519.0f, 0x7BFF},          {65520.0f, 0x7C00},
      {std::ldexp(1.0f, -24), 0x0001}, {std::ldexp(1.0f, -25), 0x0000}, {1.5f * std::ldexp(1.0f, -25), 0x0001},
      {std::ldexp(1.0f, -14), 0x0400}, {1.0f + std::ldexp(1.0f, -11), 0x3C00},
      {1.0f + 3 * std::ldexp(1.0f, -11), 0x3C02}, {0.1f, 0x2E66}, {-0.0f, 0x8000}, {1.5f, 0x3E00},
      {fromBits(0x7F800001), 0x7C01}, {fromBits(0x7FC00000), 0x7E00}, {fromBits(0xFF800000), 0xFC00},
  };
  for (const auto& c : cases) EXPECT_EQ(F32To16(c.in), c.want) << c.in;
}

TEST(HalfCodec, Bfloat16EncodesWithTiesToEvenAndQuietNaN) {
  struct Case {
    uint32_t in;
    uint16_t want;
  } cases[] = {{0x3F808000, 0x3F80}, {0x3F818000, 0x3F82}, {0x7F7FFFFF, 0x7F80},
               {0x7F800001, 0x7FC0}, {0x7FC00001, 0x7FC0}};
  for (const auto& c : cases) EXPECT_EQ(F32ToBf16(fromBits(c.in)), c.want) << std::hex << c.in;
  // 0.1f is 0x3DCCCCCD; the dropped half 0xCCCD is above 0x8000, so 0x3DCC rounds up.
  EXPECT_EQ(F2H(0.1f, true), 0x3DCD);
}

TEST(HalfCodec, Binary16DecodesExactly) {
  EXPECT_EQ(F16To32(0x0001), std::ldexp(1.0f, -24));
  EXPECT_EQ(F16To32(0x7C00), INFINITY);
  float n = F16To32(0xFE00);
  EXPECT_TRUE(std::isnan(n));
  EXPECT_TRUE(std::signbit(n));
  // Every word survives a decode and re-encode (NaN payloads included).
  for (uint32_t h = 0; h < 0x10000; h++) ASSERT_EQ(F32To16(F16To32(static_cast<uint16_t>(h))), h) << h;
}

TEST(Quant, BlockSizesAndErrors) {
  EXPECT_EQ(QuantBlockBytes("Q4_K").value(), 144u);
  EXPECT_EQ(QuantBlockBytes("Q6_K").value(), 210u);
  EXPECT_EQ(QuantBlockBytes("Q5_K").error(), "ValueError: unsupported quantisation \"Q5_K\" (korvo reads Q4_K, Q6_K)");
  // 300 weights take two blocks of 256, hence 288 or 420 bytes; 287 is one short of the smaller
  // need.
  std::vector<uint8_t> bytes(287);
  std::vector<float> out(300);
  EXPECT_EQ(DequantQ4K(bytes.data(), bytes.size(), out.data(), 300),
            "ValueError: Q4_K needs 288 bytes for 300 weights, got 287");
  EXPECT_EQ(DequantQ6K(bytes.data(), bytes.size(), out.data(), 300),
            "ValueError: Q6_K needs 420 bytes for 300 weights, got 287");
  EXPECT_EQ(DequantTo("Q5_K", bytes.data(), bytes.size(), out.data(), 1), "ValueError: unsupported quantisation \"Q5_K\"");
}

TEST(Quant, ZeroScalesGiveZerosAndNaNScaleGivesNaNs) {
  std::vector<uint8_t> q4(288, 0xAB);
  q4[0] = q4[1] = q4[2] = q4[3] = 0;  // d = dmin = 0 in the first block
  std::vector<float> out(300, 7.0f);  // exactly the weight count: no write beyond it
  ASSERT_EQ(DequantQ4K(q4.data(), q4.size(), out.data(), 300), "");
  for (int i = 0; i < 256; i++) ASSERT_EQ(out[i], 0.0f) << i;
  std::vector<uint8_t> q6(210, 0x11);
  q6[208] = 0x00;
  q6[209] = 0x7E;  // d = binary16 NaN
  std::vector<float> w(256);
  ASSERT_EQ(DequantQ6K(q6.data(), q6.size(), w.data(), 256), "");
  for (float v : w) ASSERT_TRUE(std::isnan(v));
}

TEST(Quant, Q4KScalesAndMinimumsUnpack) {
  // One block: d = 1, dmin = 1; sub-block 0 scale 2 min 1; quant 3 -> 3*2-1.
  std::vector<uint8_t> q(144, 0);
  q[0] = 0x00, q[1] = 0x3C;  // d = 1.0
  q[2] = 0x00, q[3] = 0x3C;  // dmin = 1.0
  q[4 + 0] = 2;              // scale of sub-block 0
  q[4 + 4] = 1;              // minimum of sub-block 0
  q[4 + 8] = 0x53;           // sub-block 4: scale 3 (low 4 bits), min 5 (high 4 bits)
  // Bytes from 16 on hold the quants at two per byte; weight 128 starts 64 bytes further in.
  for (int l = 0; l < 32; l++) q[16 + l] = 0x03, q[16 + 64 + l] = 0x04;
  std::vector<float> w(256);
  ASSERT_EQ(DequantQ4K(q.data(), q.size(), w.data(), 256), "");
  EXPECT_EQ(w[0], 5.0f);           // 3 * 2 - 1
  EXPECT_EQ(w[128], 4 * 3.0f - 5); // sub-block 4: 4 * 3 - 5
}

}  // namespace
}  // namespace array
