// Storage-dispatched products, gathered rows, attention and mapped files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "array/gather.h"
#include "array/mapfile.h"
#include "array/matmul.h"

namespace array {
namespace {

// Q4_K blocks of random quants with unit scales (finite weights).
std::vector<uint8_t> Q4Blocks(size_t blocks, unsigned seed) {
  std::mt19937 g(seed);
  std::vector<uint8_t> b(blocks * 144);
  // The cast keeps the low 8 bits of each draw.
  for (auto& x : b) x = static_cast<uint8_t>(g());
  // The first four bytes of each block are overwritten because random ones could decode as a NaN
  // or infinite scale, and a NaN result would fail the equality checks in the tests.
  for (size_t i = 0; i < blocks; i++) {
    uint16_t one = 0x3C00, tenth = 0x2E66;  // d = 1, dmin = 0.1
    std::memcpy(&b[i * 144], &one, 2);
    std::memcpy(&b[i * 144 + 2], &tenth, 2);
  }
  return b;
}

// n counts weights and is independent of the byte length, which lets a test claim more weights
// than the blocks hold.
Buffer QBuffer(std::vector<uint8_t> bytes, int64_t n) {
  Buffer b;
  b.kind = StoreKind::Q;
  b.dtype = "Q4_K";
  b.qn = n;
  b.q.len = bytes.size();
  b.q.bytes = std::make_shared<Store<uint8_t>>(bytes.data(), bytes.size());
  return b;
}

// The standard leaves the algorithm of uniform_real_distribution open, so tests compute their
// expected products from these values instead of writing numbers down.
std::vector<float> Floats(size_t n, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> u(-2, 2);
  std::vector<float> v(n);
  for (auto& x : v) x = u(g);
  return v;
}

Buffer F32Buffer(const std::vector<float>& v) {
  Buffer b = MakeBuffer("float32", v.size());
  std::memcpy(b.f32.data(), v.data(), v.size() * 4);
  return b;
}

TEST(Matmul, ZeroLeftElementsAddNothingButNaNDoes) {
  float inf = INFINITY, nan = NAN;
  // c carries over from the first call to the second. 0 * infinity would already make it NaN, so
  // the 0 in between shows that the product was skipped.
  float c = 0;
  float zero = 0.0f;
  SgemmAcc(&zero, 1, &inf, 1, 1, 1, &c);
  EXPECT_EQ(c, 0.0f);
  SgemmAcc(&nan, 1, &zero, 1, 1, 1, &c);
  EXPECT_TRUE(std::isnan(c));
}

// Each storage gives, bit for bit, the float32 product of its decoded
// values (small products run the ordered kernel).
TEST(Matmul, StoragesMatchTheirDecodedFloat32Product) {
  const size_t m = 3, k = 512, n = 2;
  std::vector<float> b = Floats(k * n, 1);
  // m * k is 1536 weights, or 6 blocks, so each row of 512 covers exactly two blocks.
  Buffer q = QBuffer(Q4Blocks(m * k / 256, 2), m * k);
  std::vector<float> dec(m * k);
  ASSERT_EQ(DequantTo("Q4_K", q.q.data(), q.q.len, dec.data(), m * k), "");
  std::vector<float> want(m * n, 0.0f);
  SgemmAcc(dec.data(), k, b.data(), m, k, n, want.data());
  auto got = ProductF32(q, b.data(), m, k, n);
  ASSERT_TRUE(got.ok()) << got.error();
  for (size_t i = 0; i < m * n; i++) EXPECT_EQ(got.value()[i], want[i]) << i;

  Buffer h = MakeBuffer("bfloat16", m * k);
  // Dividing by 3 gives values that mostly need rounding in bfloat16. The reference is therefore
  // built from the decoded words in hdec, not from dec[i] / 3.
  for (size_t i = 0; i < m * k; i++) h.f16[i] = F32ToBf16(dec[i] / 3);
  std::vector<float> hdec(m * k), hwant(m * n, 0.0f);
  HalfToFloat32(h.f16.data(), hdec.data(), m * k, true);
  SgemmAcc(hdec.data(), k, b.data(), m, k, n, hwant.data());
  auto hgot = ProductF32(h, b.data(), m, k, n);
  ASSERT_TRUE(hgot.ok());
  for (size_t i = 0; i < m * n; i++) EXPECT_EQ(hgot.value()[i], hwant[i]) << i;
}

TEST(Matmul, UnalignedQuantRowsAndShortOrUnknownBlocks) {
  // k = 300: the matrix is one run of 600 weights (three blocks).
  const size_t m = 2, k = 300;
  // Three blocks hold 768 weights and 600 are used. Row 1 begins at weight 300, which is 44
  // weights into the second block, so the decoder cannot start a row at a block boundary.
  Buffer q = QBuffer(Q4Blocks(3, 3), m * k);
  std::vector<float> b = Floats(k, 4), dec(m * k), want(m, 0.0f);
  ASSERT_EQ(DequantTo("Q4_K", q.q.data(), q.q.len, dec.data(), m * k), "");
  SgemmAcc(dec.data(), k, b.data(), m, k, 1, want.data());
  auto got = ProductF32(q, b.data(), m, k, 1);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got.value()[1], want[1]);
  // One block holds 256 weights, but the buffer claims 512, so the product must be refused before
  // the missing second block is read.
  Buffer shortq = QBuffer(Q4Blocks(1, 5), 512);
  EXPECT_EQ(ProductF32(shortq, b.data(), 2, 256, 1).error(), "ValueError: Q4_K needs 288 bytes for 512 weights, got 144");
  // The 144 bytes would be enough for 256 Q4_K weights, so here the refusal can only come from the
  // name.
  shortq.dtype = "Q5_K";
  EXPECT_NE(ProductF32(shortq, b.data(), 1, 256, 1).error().find("unsupported quantisation"), std::string::npos);
}

TEST(Matmul, StoragePairsGiveThePartsResultKinds) {
  // Two equal half types keep their type, while two different halves, or a half with float64, give
  // float32.
  struct Case {
    const char *a, *b, *dtype;
  } cases[] = {{"float32", "float32", "float32"}, {"float16", "float16", "float16"},
               {"float16", "bfloat16", "float32"}, {"float64", "float16", "float32"},
               {"bfloat16", "float64", "float32"}};
  for (const Case& c : cases) {
    Buffer a = MakeBuffer(c.a, 4), b = MakeBuffer(c.b, 4);
    // All inputs and products are small multiples of 0.5, exact in each of these types, so one set
    // of expected numbers serves the whole table.
    for (size_t i = 0; i < 4; i++) a.put(i, double(i + 1)), b.put(i, double(i) - 1.5);
    auto p = MatmulByStorage(a, b, 2, 2, 2);
    ASSERT_TRUE(p.ok() && p.value().handled) << c.a << c.b;
    const Buffer& out = p.value().out;
    EXPECT_EQ(out.dtype, c.dtype) << c.a << " " << c.b;
    // [[1,2],[3,4]] x [[-1.5,-0.5],[0.5,1.5]]
    EXPECT_EQ(out.at(0), -0.5);
    // Element 0 is 1 * -1.5 + 2 * 0.5 = -0.5 and element 3 is 3 * -0.5 + 4 * 1.5 = 4.5.
    EXPECT_EQ(out.at(3), 4.5);
  }
  Buffer a = MakeBuffer("float64", 1), b = MakeBuffer("float32", 1);
  // A pair this dispatcher does not take is no error: the result is ok with `handled` false, so a
  // caller has to check both.
  EXPECT_FALSE(MatmulByStorage(a, b, 1, 1, 1).value().handled);
}

TEST(Gather, RowIndexRule) {
  // An index is truncated toward zero first and a negative one then counts from the end: -0.5
  // becomes 0, -1 becomes 4, 5.9 becomes 5 and is out of range, and -6 + 5 is still below 0. An
  // empty err marks a case that succeeds.
  struct Case {
    double v;
    long want;
    const char* err;
  } cases[] = {{-1, 4, ""},
               {-0.5, 0, ""},
               {2.9, 2, ""},
               {-6, 0, "IndexError: index -6 is out of bounds for axis 0 with size 5"},
               {5.9, 0, "IndexError: index 5 is out of bounds for axis 0 with size 5"},
               {NAN, 0, "IndexError: index nan is out of bounds for axis 0 with size 5"},
               {1e300, 0, "IndexError: index 1e+300 is out of bounds for axis 0 with size 5"}};
  for (const Case& c : cases) {
    auto r = RowIndex(c.v, 5);
    if (*c.err) {
      EXPECT_EQ(r.error().substr(0, 16), std::string(c.err).substr(0, 16)) << c.v;
      // For NaN and huge values just the first 16 characters are compared, which leaves the
      // spelling of the number open.
      if (std::isfinite(c.v) && std::fabs(c.v) < 1e18) {
        EXPECT_EQ(r.error(), c.err);
      }
    } else {
      ASSERT_TRUE(r.ok()) << c.v;
      EXPECT_EQ(r.value(), size_t(c.want));
    }
  }
}

TEST(Gather, ProductsOfSelectedRows) {
  // 10 elements of rows of 4: two rows; index 2 is out of range.
  Buffer w = F32Buffer({1, 2, 3, 4, 5, 6, 7, 8, NAN, NAN});
  std::vector<float> x = {1, 0, 0, 1};
  double idx[] = {-1, 0};
  // Index -1 means the last whole row, {5, 6, 7, 8}, not the two leftover NaNs: 5 + 8 = 13. Row 0
  // gives 1 + 4 = 5.
  auto mv = GatherMV(w, idx, 2, x.data(), 4);
  ASSERT_TRUE(mv.ok());
  EXPECT_EQ(mv.value()[0], 13.0f);
  EXPECT_EQ(mv.value()[1], 5.0f);
  // Row 2 would begin at the leftover elements and run past the end of w.
  double bad[] = {2};
  EXPECT_EQ(GatherMV(w, bad, 1, x.data(), 4).error(), "IndexError: index 2 is out of bounds for axis 0 with size 2");
  EXPECT_EQ(GatherVM(w, bad, 1, x.data(), 4).error(), "IndexError: index 2 is out of bounds for axis 0 with size 2");
  Buffer wn = F32Buffer({1, 2, NAN, 4});
  double both[] = {0, 1};
  float scales[] = {2, 0};  // the NaN row weighs 0: it adds nothing
  auto vm = GatherVM(wn, both, 2, scales, 2);
  ASSERT_TRUE(vm.ok());
  EXPECT_EQ(vm.value()[0], 2.0f);
  EXPECT_EQ(vm.value()[1], 4.0f);
  // x has 4 floats and the row width is 300, so the refusal must come before x is read. Alignment
  // is reported even though two blocks hold only 512 of the 600 weights.
  Buffer q = QBuffer(Q4Blocks(2, 6), 600);
  EXPECT_EQ(GatherMV(q, both, 1, x.data(), 300).error(), "ValueError: Q4_K rows of 300 are not block-aligned");
  // A null index pointer is accepted when the count is 0, and the result is ok and empty.
  EXPECT_EQ(GatherMV(w, nullptr, 0, x.data(), 4).value().size(), 0u);
  // A row width chosen by the caller sizes the scratch: 32 rows of 2^28
  // floats (32 GiB) are refused before anything is allocated or read.
  std::vector<double> many(32, 0);
  // 32 * 2^28 = 8589934592. With that width w has no whole row at all, so the size check has to
  // run before the index check for this message to appear.
  EXPECT_EQ(GatherMV(w, many.data(), many.size(), x.data(), size_t{1} << 28).error(),
            "MemoryError: Unable to allocate array with 8589934592 elements");
}

TEST(Gather, AttentionWeights) {
  // Keys (1,0) and (0,1), values (10,0) and (0,20), query (1,0).
  float k[] = {1, 0, 0, 1}, v[] = {10, 0, 0, 20}, q[] = {1, 0, 0, 1};
  // Both positions weigh 0.5, giving 0.5 * 10 = 5 and 0.5 * 20 = 10.
  Store<float> eq = MhaGroup(k, v, q, 0.0f, 1, 2, 2);  // scale 0: equal weights
  EXPECT_EQ(eq[0], 5.0f);
  EXPECT_EQ(eq[1], 10.0f);
  Store<float> one = MhaGroup(k, v, q, 1.0f, 2, 1, 2);  // one visible position
  for (int h = 0; h < 2; h++) {
    EXPECT_EQ(one[h * 2], 10.0f);
    EXPECT_EQ(one[h * 2 + 1], 0.0f);
  }
  // With no visible position there is nothing to normalise over, and the result is 0 rather than
  // NaN.
  Store<float> none = MhaGroup(k, v, q, 1.0f, 1, 0, 2);
  EXPECT_EQ(none[0], 0.0f);
  // With softmax weights head 0 gives about 0.73 and 0.27 to the two values, so two[0] is near
  // 7.3; halving two[1] undoes the larger second value. Head 1 has the weights reversed, which
  // puts two[3] near 14.6.
  Store<float> two = MhaGroup(k, v, q, 1.0f, 2, 2, 2);  // each head its own query
  EXPECT_GT(two[0], two[1] / 2);
  EXPECT_GT(two[3], 10.0f);
}

// Gives each test its own temporary file: SetUp creates it, Write replaces its contents, and
// TearDown deletes it by name.
class MapFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkstemp writes the final name into this array, so it has to be modifiable and not a pointer
    // to a literal.
    char tmpl[] = "/tmp/nplin_mapXXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = tmpl;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  void Write(const std::vector<uint8_t>& bytes) {
    // Opening truncates the file, and the temporary stream closes at the end of the statement, so
    // the bytes are written out before a test maps the path.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::string path_;
};

TEST_F(MapFile, CountsOffsetsAndHostileSizes) {
  Write(std::vector<uint8_t>(20, 0));
  // In a 20-byte file a count of -1 takes the whole elements that fit: 20 / 8 gives 2 float64s. An
  // offset equal to the file size is valid and yields none. INT64_MAX / 2 float32s need 2^64 - 4
  // bytes, which would read as -4 in signed arithmetic and slip under the file size.
  struct Case {
    const char* dtype;
    int64_t offset, count;
    long n;  // -1: fails with err
    const char* err;
  } cases[] = {
      {"float64", 0, -1, 2, ""},
      {"float64", 20, -1, 0, ""},
      {"float64", 21, -1, -1, "ValueError: memmap: offset 21 outside the file (20 bytes)"},
      {"float64", -1, 1, -1, "ValueError: memmap: offset -1 outside the file (20 bytes)"},
      {"float64", 4, 3, -1, "ValueError: memmap: 3 float64s at offset 4 need 28 bytes but the file has 20"},
      {"float32", 0, -1, 5, ""},
      {"float32", 0, INT64_MAX / 2, -1,
       "ValueError: memmap: 4611686018427387903 float32s at offset 0 need 18446744073709551612 bytes but the file has "
       "20"},
      {"bfloat16", 2, -1, 9, ""},
      {"float16", 0, 11, -1, "ValueError: memmap: 11 halves at offset 0 need 22 bytes but the file has 20"},
      {"Q4_K", 0, 1, -1, "ValueError: memmap: 144 bytes at offset 0 exceed the file (20)"},
      {"Q6_K", 0, -1, 0, ""},
      {"Q4_K", 0, -2, -1, "ValueError: memmap: negative count -2"},
      {"int64", 8, 1, 1, ""},
  };
  for (const Case& c : cases) {
    auto r = MapBuffer(path_, c.offset, c.count, false, c.dtype);
    if (c.n < 0) {
      // If a bad case were accepted, the empty string would differ from the expected message, and
      // error() is not called on a good result.
      EXPECT_EQ(r.ok() ? "" : r.error(), c.err) << c.dtype << " " << c.offset;
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().n(), size_t(c.n)) << c.dtype << " " << c.offset;
    EXPECT_TRUE(r.value().readOnly);
    // An empty result carries no mapping, as mmap refuses a length of 0.
    EXPECT_EQ(bool(r.value().mapping), c.n > 0);
  }
  // rfind with position 0 matches only at the start, so the rest of the message, which may vary by
  // system, is not compared.
  EXPECT_EQ(MapBuffer(path_ + ".none", 0, -1, false, "float64").error().rfind("OSError: memmap: open ", 0), 0u);
}

TEST_F(MapFile, QuantBlocksAndWholeBlocksWithoutACount) {
  std::vector<uint8_t> blocks = Q4Blocks(3, 9);
  blocks.push_back(1);  // a partial block after the last whole one
  Write(blocks);
  auto all = MapBuffer(path_, 0, -1, true, "Q4_K");
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(all.value().n(), 768u);
  EXPECT_TRUE(all.value().readOnly);  // quantised mappings never write
  // The count is in weights, not blocks or bytes: 300 weights round up to two blocks, 288 bytes,
  // while n() stays 300.
  auto part = MapBuffer(path_, 0, 300, false, "Q4_K");
  ASSERT_TRUE(part.ok());
  EXPECT_EQ(part.value().q.len, 288u);
  EXPECT_EQ(part.value().n(), 300u);
  // The offset need not be a multiple of 144; 433 - 150 leaves the 283 bytes.
  EXPECT_EQ(MapBuffer(path_, 150, -1, false, "Q4_K").value().n(), 256u);  // 283 bytes: one block
}

TEST_F(MapFile, WritableMappingsWriteThroughAndUnalignedStartsAreCopied) {
  // Four bytes of padding put the doubles at an offset that is not a multiple of 8.
  std::vector<uint8_t> bytes(4 + 3 * 8, 0);
  double vals[3] = {1.5, -2.0, 3.25};
  std::memcpy(bytes.data() + 4, vals, sizeof vals);
  Write(bytes);
  auto un = MapBuffer(path_, 4, -1, false, "float64");
  ASSERT_TRUE(un.ok());
  EXPECT_EQ(un.value().at(2), 3.25);
  // The same offset is refused for writing, since changes to a copy would not reach the file.
  EXPECT_NE(MapBuffer(path_, 4, -1, true, "float64").error().find("writable mapping needs an offset"),
            std::string::npos);
  {
    auto w = MapBuffer(path_, 4, 2, true, "float32");
    ASSERT_TRUE(w.ok());
    EXPECT_FALSE(w.value().readOnly);
    w.value().put(1, 0.5);
  }
  // Reads through a new mapping, so the 0.5 must have come from the file and not from the earlier
  // buffer.
  auto again = MapBuffer(path_, 4, 2, false, "float32");
  EXPECT_EQ(again.value().at(1), 0.5);
}

TEST_F(MapFile, RawWriterRoundTrips) {
  Buffer ints = MakeBuffer("int64", 2);
  ints.i64[0] = 3, ints.i64[1] = -2;
  ASSERT_EQ(WriteRaw(ints, path_), "");
  // The int64 bytes are mapped as float64 to show that they were written raw. -2 is a NaN pattern
  // in that type, so the bits are copied out with memcpy instead of being compared as doubles.
  auto back = MapBuffer(path_, 0, -1, false, "float64");
  ASSERT_EQ(back.value().n(), 2u);
  int64_t raw[2];
  std::memcpy(raw, back.value().f64.data(), 16);
  EXPECT_EQ(raw[0], 3);
  EXPECT_EQ(raw[1], -2);
  Buffer bools = FromF64(Store<double>::Filled(3, NAN), "bool");
  bools.put(1, 0.0);
  ASSERT_EQ(WriteRaw(bools, path_), "");
  std::ifstream in(path_, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length is given because the literal holds a zero byte, where the string would otherwise
  // stop.
  EXPECT_EQ(got, std::string("\x01\x00\x01", 3));
  Buffer bf = MakeBuffer("bfloat16", 2);
  // 0x7FC1 is a NaN with a payload bit, which a trip through a canonical NaN would lose.
  bf.f16[0] = 0x7FC1, bf.f16[1] = 0x3F80;
  ASSERT_EQ(WriteRaw(bf, path_), "");
  auto words = MapBuffer(path_, 0, -1, false, "bfloat16");
  EXPECT_EQ(words.value().f16[0], 0x7FC1);
  EXPECT_EQ(words.value().dtype, "bfloat16");
  PrefetchMapping(words.value().mapping);  // never fails, never blocks
  EXPECT_EQ(WriteRaw(bf, "/nonexistent-dir/x").rfind("OSError: tofile: open ", 0), 0u);
}

// A file truncated under its mapping: the region says so before a kernel
// reads it, and a read past the new end (a kernel already running, another
// program shrinking the file) reads zeros instead of ending the process
// with SIGBUS, and leaves the region damaged for good.
TEST_F(MapFile, ATruncatedFileIsNoLongerIntactAndAReadPastItsEndDoesNotCrash) {
  // Truncation takes effect on a mapping by whole pages, so the sizes derive from the real page
  // size: with 4096 bytes n is 2048, and one page keeps 512 values.
  const long page = sysconf(_SC_PAGESIZE);
  const size_t n = static_cast<size_t>(4 * page) / sizeof(double);
  std::vector<uint8_t> bytes(n * sizeof(double));
  for (size_t i = 0; i < n; i++) {
    // Values start at 1, so a 0 read later cannot be file data.
    const double v = double(i + 1);
    std::memcpy(bytes.data() + i * sizeof(double), &v, sizeof v);
  }
  Write(bytes);
  auto r = MapBuffer(path_, 0, -1, false, "float64");
  ASSERT_TRUE(r.ok()) << r.error();
  const Buffer& b = r.value();
  ASSERT_TRUE(b.mapping);
  EXPECT_TRUE(b.mapping->Intact());
  EXPECT_EQ(b.f64.data()[n - 1], double(n));

  ASSERT_EQ(truncate(path_.c_str(), page), 0);
  EXPECT_FALSE(b.mapping->Intact());
  EXPECT_EQ(b.f64.data()[0], 1.0);  // still in the file
  // volatile forces a fresh load; the compiler could otherwise reuse the value read before the
  // truncation.
  volatile const double* last = b.f64.data() + (n - 1);
  EXPECT_EQ(*last, 0.0);  // past the end: a zero page, not SIGBUS

  // The size is right again, so Intact() returning false shows that the damage is remembered and
  // not worked out from the size alone.
  ASSERT_EQ(truncate(path_.c_str(), static_cast<off_t>(bytes.size())), 0);
  EXPECT_FALSE(b.mapping->Intact());  // the zeros stay: it is damaged
}

}  // namespace
}  // namespace array

