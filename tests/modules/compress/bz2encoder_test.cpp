// The bzip2 encoder's steps, checked where scripts cannot see them, and
// whole streams checked against libbz2's decoder.
#include "modules/compress/bz2encoder.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using builtins::bz2BWT;
using builtins::bz2Compress;
using builtins::bz2MakeCodeLengths;
using builtins::bz2RLE1;

std::string decode(const std::string& stream, int* rc) {
  std::string out(1 << 24, '\0');
  unsigned int n = unsigned(out.size());
  *rc = BZ2_bzBuffToBuffDecompress(out.data(), &n, const_cast<char*>(stream.data()), unsigned(stream.size()), 0, 0);
  out.resize(*rc == BZ_OK ? n : 0);
  return out;
}

// The stream's bits from the first set bit on, as '0'/'1' text.
std::string bits(const std::string& s) {
  std::string b;
  for (unsigned char c : s)
    for (int i = 7; i >= 0; i--) b.push_back(((c >> i) & 1) ? '1' : '0');
  return b;
}

std::string bitsOf(uint64_t v, int n) {
  std::string b;
  for (int i = n - 1; i >= 0; i--) b.push_back(((v >> i) & 1) ? '1' : '0');
  return b;
}

TEST(Bz2Encoder, RunLengthLimits) {
  EXPECT_EQ(bz2RLE1("aaa"), "aaa");
  EXPECT_EQ(bz2RLE1("aaaa"), std::string("aaaa\0", 5));
  EXPECT_EQ(bz2RLE1(std::string(255, 'a')), "aaaa\xFB");
  EXPECT_EQ(bz2RLE1(std::string(256, 'a')), "aaaa\xFB" "a");
  EXPECT_EQ(bz2RLE1("aabbbbbc"), std::string("aabbbb\x01" "c", 8));
}

TEST(Bz2Encoder, BlockSort) {
  auto t = bz2BWT("banana");
  EXPECT_EQ(t.last, "nnbaaa");
  EXPECT_EQ(t.origin, 3u);
  auto p = bz2BWT("abab");
  EXPECT_EQ(p.last, "bbaa");
  EXPECT_TRUE(p.origin == 0 || p.origin == 1);
  auto one = bz2BWT("a");
  EXPECT_EQ(one.last, "a");
  EXPECT_EQ(one.origin, 0u);
}

TEST(Bz2Encoder, CodeLengthsOfTheOneByteBlock) {
  auto len = bz2MakeCodeLengths({1, 0, 1}, 20);
  EXPECT_EQ(len, (std::vector<uint8_t>{2, 2, 1}));
}

TEST(Bz2Encoder, CodeLengthsAreLimited) {
  std::vector<uint32_t> fib = {1, 1};
  while (fib.size() < 40) fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
  fib.push_back(0);  // a symbol that never occurs still gets a code
  auto len = bz2MakeCodeLengths(fib, 20);
  uint8_t longest = 0;
  double kraft = 0;
  for (uint8_t l : len) {
    EXPECT_GE(l, 1);
    longest = std::max(longest, l);
    kraft += 1.0 / double(uint64_t(1) << l);
  }
  EXPECT_LE(longest, 20);
  EXPECT_LE(kraft, 1.0);
}

// Level 1 blocks hold 74,990 input bytes: the end record's combined CRC
// shows one block for 74,990 bytes and two for 74,991.
TEST(Bz2Encoder, BlockBoundaryAtLevelOne) {
  for (size_t n : {74990u, 74991u}) {
    std::string data;
    for (size_t i = 0; i < n; i++) data.push_back(char(i * 31 % 253));
    auto crc = [](std::string_view b) { return ~builtins::bz2CrcUpdate(0xFFFFFFFFu, b); };
    uint32_t c1 = crc(std::string_view(data).substr(0, 74990));
    uint32_t combined = c1;
    if (n > 74990) combined = ((c1 << 1) | (c1 >> 31)) ^ crc(std::string_view(data).substr(74990));
    std::string stream = bz2Compress(data, 1);
    std::string tail = bitsOf(0x177245385090ull, 48) + bitsOf(combined, 32);
    EXPECT_NE(bits(stream).find(tail), std::string::npos) << n;
    int rc = 0;
    EXPECT_EQ(decode(stream, &rc), data);
    EXPECT_EQ(rc, BZ_OK);
  }
}

TEST(Bz2Encoder, CrcCheckValue) {
  EXPECT_EQ(~builtins::bz2CrcUpdate(0xFFFFFFFFu, "123456789"), 0xFC891918u);
}

// Runs of exactly four grow to five bytes: blocks are cut short so their
// run-length form stays within the level's limit.
TEST(Bz2Encoder, RunsOfFourStayWithinTheBlockLimit) {
  std::string data;
  for (int i = 0; i < 250000; i++) data.append(4, char('a' + i % 20));
  for (int level : {2, 9}) {
    int rc = 0;
    EXPECT_EQ(decode(bz2Compress(data, level), &rc), data) << level;
    EXPECT_EQ(rc, BZ_OK);
  }
}

}  // namespace
