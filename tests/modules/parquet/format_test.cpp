// The format library on its own: files written by our writer read back,
// the hybrid level decoder, and the reader's answers to damaged input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "modules/parquet/codec.h"
#include "modules/parquet/file_reader.h"
#include "modules/parquet/file_writer.h"
#include "modules/parquet/levels.h"
#include "modules/parquet/metadata.h"
#include "modules/parquet/values.h"
#include "modules/parquet/parquet_fixture.h"

namespace parquet {
namespace {

using test::TempFile;

Column ints(std::initializer_list<int64_t> v) {
  Column c;
  for (int64_t x : v) c.fixed.append(reinterpret_cast<const char*>(&x), 8);
  return c;
}

Column texts(std::initializer_list<const char*> v) {
  Column c;
  c.type = PhysicalType::ByteArray;
  c.width = 0;
  c.optional = true;
  for (const char* s : v) {
    c.defined.push_back(s != nullptr);
    if (!s) continue;
    c.bytes += s;
    c.offsets.push_back(c.bytes.size());
  }
  return c;
}

std::string writeFile(const std::vector<WriteField>& fields, size_t rows, const WriteOptions& opt = {}) {
  std::string bytes;
  WriteParquet([&](std::string_view piece) { bytes.append(piece); }, "df", fields, rows, {{"k", "v"}}, opt);
  return bytes;
}

bool readBytes(const std::string& bytes, FileContents& out, ReadFailure& failure) {
  TempFile f;
  f.assign(bytes);
  return ReadParquet(f.fd(), out, failure);
}

TEST(ParquetFormat, RoundTripAcrossPagesAndRowGroups) {
  // Small row groups and pages, so the reader meets several of each and the
  // optional column's values must follow its levels across their edges.
  Column a = ints({1, -2, 3, INT64_MIN, INT64_MAX, 6, 7});
  Column s = texts({"x", nullptr, "", "héllo", nullptr, nullptr, "z"});
  Column b;
  b.type = PhysicalType::Boolean;
  b.width = 1;
  b.fixed = std::string("\1\0\0\1\1\0\1", 7);
  for (Codec codec : {Codec::Uncompressed, Codec::Snappy}) {
    WriteOptions opt{codec, 3, 9};
    std::string bytes = writeFile({{"a", &a}, {"b", &b}, {"s", &s, true}}, 7, opt);
    FileContents got;
    ReadFailure failure;
    ASSERT_TRUE(readBytes(bytes, got, failure)) << failure.text;
    ASSERT_EQ(got.names, (std::vector<std::string>{"a", "b", "s"}));
    EXPECT_EQ(got.columns[0].fixed, a.fixed);
    EXPECT_EQ(got.columns[1].fixed, b.fixed);
    EXPECT_EQ(got.columns[2].defined, s.defined);
    EXPECT_EQ(got.columns[2].bytes, s.bytes);
    EXPECT_EQ(got.columns[2].offsets, s.offsets);
    EXPECT_EQ(got.key_value, (std::vector<std::pair<std::string, std::string>>{{"k", "v"}}));
  }
}

TEST(ParquetFormat, EmptyTableReadsBack) {
  Column a = ints({});
  std::string bytes = writeFile({{"a", &a}}, 0);
  FileContents got;
  ReadFailure failure;
  ASSERT_TRUE(readBytes(bytes, got, failure)) << failure.text;
  EXPECT_EQ(got.columns.at(0).rowCount(), 0u);
}

TEST(ParquetFormat, HybridDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
    int width;
    size_t count;
    bool ok;
    std::vector<uint32_t> want;
  };
  const Case cases[] = {
      {"repeated run", std::string("\x08\x05", 2), 3, 4, true, {5, 5, 5, 5}},
      {"run cut at the count", std::string("\xfe\x01\x01", 3), 1, 3, true, {1, 1, 1}},
      {"bit-packed group", std::string("\x03\x88\xc6\xfa", 4), 3, 8, true, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"packed then repeated", std::string("\x03\x05\x04\x01", 4), 1, 10, true, {1, 0, 1, 0, 0, 0, 0, 0, 1, 1}},
      {"runs end early", std::string("\x04\x01", 2), 1, 5, false, {}},
      {"packed bytes missing", std::string("\x05\xff", 2), 1, 16, false, {}},
      {"value wider than the width", std::string("\x04\x07", 2), 2, 2, false, {}},
      {"empty run", std::string("\x00\x01", 2), 1, 1, false, {}},
  };
  for (const Case& c : cases) {
    ByteCursor in{reinterpret_cast<const uint8_t*>(c.bytes.data()),
                  reinterpret_cast<const uint8_t*>(c.bytes.data()) + c.bytes.size()};
    std::vector<uint32_t> out;
    EXPECT_EQ(DecodeHybrid(in, c.width, c.count, out), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(out, c.want) << c.name;
    }
  }
}

// DuckDB writes no DELTA_BYTE_ARRAY, so one is built by hand: prefix
// lengths 0 2 0 and suffixes "abc" "d" "b" make "abc" "abd" "b".
TEST(ParquetFormat, DeltaByteArrayRebuildsPrefixes) {
  std::string prefixes("\x80\x01\x04\x03\x00" "\x03\x03\x00\x00\x00" "\x04", 11);
  prefixes.append(11, '\0');
  std::string suffix_lengths("\x80\x01\x04\x03\x06" "\x03\x02\x00\x00\x00" "\x08", 11);
  suffix_lengths.append(7, '\0');
  std::string bytes = prefixes + suffix_lengths + "abcdb";
  Column c;
  c.type = PhysicalType::ByteArray;
  c.width = 0;
  ByteCursor in{reinterpret_cast<const uint8_t*>(bytes.data()),
                reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size()};
  std::string err;
  ASSERT_TRUE(DecodeDeltaByteArray(in, 3, c, err)) << err;
  EXPECT_EQ(c.bytes, "abcabdb");
  EXPECT_EQ(c.offsets, (std::vector<uint64_t>{0, 3, 6, 7}));
  EXPECT_EQ(in.left(), 0u);
  // A prefix longer than the value before it is refused.
  bytes[10] = '\x06';  // the second prefix grows from 2 to 4
  in = {reinterpret_cast<const uint8_t*>(bytes.data()), reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size()};
  Column d = Column{};
  d.type = PhysicalType::ByteArray;
  EXPECT_FALSE(DecodeDeltaByteArray(in, 3, d, err));
}

TEST(ParquetFormat, DecompressionHoldsToTheDeclaredSize) {
  std::string data(1000, 'a'), packed, out, err;
  Compress(Codec::Snappy, data, packed);
  EXPECT_TRUE(Decompress(Codec::Snappy, packed, 1000, out, err)) << err;
  EXPECT_EQ(out, data);
  EXPECT_FALSE(Decompress(Codec::Snappy, packed, 999, out, err));
  EXPECT_EQ(err, "page decompresses to more than its declared size");
  EXPECT_FALSE(Decompress(Codec::Snappy, packed, 1001, out, err));
  EXPECT_FALSE(Decompress(Codec::Uncompressed, data, 10, out, err));
  EXPECT_FALSE(Decompress(static_cast<Codec>(42), data, 1000, out, err));
}

void varint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void le32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// n values of one column in a few hundred bytes: an RLE run of n ones (the
// definition levels of an optional column, or boolean values), or a delta
// encoding whose blocks of 2^20 values have miniblocks of width 0.
std::string runOfOnes(uint64_t n) {
  std::string run;
  varint(run, n << 1);
  run.push_back(1);
  std::string out;
  le32(out, static_cast<uint32_t>(run.size()));
  return out + run;
}

std::string deltaZeros(uint64_t n) {
  constexpr uint64_t kBlock = uint64_t{1} << 20, kMinis = 8;
  std::string out;
  varint(out, kBlock);
  varint(out, kMinis);
  varint(out, n);
  varint(out, 0);  // the first value
  for (uint64_t left = n - 1; left > 0; left -= std::min(left, kBlock)) {
    varint(out, 0);              // the block's least delta
    out.append(kMinis, '\0');  // every miniblock 0 bits wide
  }
  return out;
}

std::string expandingFile(PhysicalType type, bool optional, Encoding enc, const std::string& values, int32_t n) {
  std::string body = (optional ? runOfOnes(static_cast<uint64_t>(n)) : "") + values;
  PageHeader h;
  h.type = PageType::Data;
  h.uncompressed_page_size = h.compressed_page_size = static_cast<int32_t>(body.size());
  h.data = DataPageHeader{n, enc, Encoding::Rle};
  std::string page;
  WritePageHeader(h, page);
  page += body;
  FileMetaData m;
  SchemaElement root, leaf;
  root.name = "schema";
  root.num_children = 1;
  leaf.type = type;
  leaf.name = "x";
  leaf.repetition = optional ? Repetition::Optional : Repetition::Required;
  m.schema = {root, leaf};
  m.num_rows = n;
  ColumnMetaData cm;
  cm.type = type;
  cm.encodings = {enc};
  cm.path = {"x"};
  cm.num_values = n;
  cm.total_uncompressed_size = cm.total_compressed_size = static_cast<int64_t>(page.size());
  cm.data_page_offset = 4;
  RowGroup g;
  g.columns.push_back(ColumnChunk{4, false, cm});
  g.num_rows = n;
  m.row_groups = {g};
  std::string footer;
  WriteFileMetaData(m, footer);
  std::string file = "PAR1" + page + footer;
  le32(file, static_cast<uint32_t>(footer.size()));
  return file + "PAR1";
}

// Every encoding that can expand is held to the file's byte budget, its
// temporary level and value vectors counted: a file of a few hundred bytes
// declaring 2^26 rows (as many as a small file may) is refused, not read
// into gigabytes. The same pages with few rows read back.
TEST(ParquetFormat, ExpandingPagesAreHeldToTheBudget) {
  struct Case {
    const char* name;
    PhysicalType type;
    bool optional;
    Encoding enc;
    std::string (*values)(uint64_t);
  } cases[] = {
      {"delta ints", PhysicalType::Int64, false, Encoding::DeltaBinaryPacked, deltaZeros},
      {"rle booleans", PhysicalType::Boolean, false, Encoding::Rle, runOfOnes},
      {"levels of an optional column", PhysicalType::Int32, true, Encoding::DeltaBinaryPacked, deltaZeros},
  };
  for (const Case& c : cases) {
    const int32_t huge = int32_t{1} << 26;
    const std::string file = expandingFile(c.type, c.optional, c.enc, c.values(huge), huge);
    EXPECT_LT(file.size(), 1000u) << c.name;
    FileContents got;
    ReadFailure failure;
    EXPECT_FALSE(readBytes(file, got, failure)) << c.name;
    EXPECT_EQ(failure.kind, ReadFailure::BadData) << c.name;
    EXPECT_NE(failure.text.find("column expands beyond the memory allowed for this file"), std::string::npos)
        << c.name << ": " << failure.text;

    FileContents small;
    ASSERT_TRUE(readBytes(expandingFile(c.type, c.optional, c.enc, c.values(1000), 1000), small, failure))
        << c.name << ": " << failure.text;
    ASSERT_EQ(small.columns.size(), 1u);
    EXPECT_EQ(small.columns[0].rowCount(), 1000u) << c.name;
  }
}

// Damaged files: each must fail with a reason, never crash or allocate
// what the file cannot justify.
TEST(ParquetFormat, DamagedFilesFailCleanly) {
  Column a = ints({1, 2, 3});
  Column s = texts({"a", nullptr, "c"});
  const std::string good = writeFile({{"a", &a}, {"s", &s, true}}, 3, {Codec::Uncompressed});
  uint32_t footer_len;
  std::memcpy(&footer_len, good.data() + good.size() - 8, 4);
  auto withFooterLen = [&](uint32_t n) {
    std::string b = good;
    std::memcpy(b.data() + b.size() - 8, &n, 4);
    return b;
  };
  // The first page header starts at offset 4: its uncompressed size is the
  // second field, a zigzag varint after the header byte 0x15 0x00 0x15.
  std::string bigger_page = good;
  ASSERT_EQ(bigger_page.substr(4, 3), std::string("\x15\x00\x15", 3));
  bigger_page[7] = static_cast<char>(bigger_page[7] + 2);  // declares one byte more than stored
  struct Case {
    const char* name;
    std::string bytes;
    ReadFailure::Kind kind;
  };
  const Case cases[] = {
      {"empty", "", ReadFailure::NotParquet},
      {"text", "name,value\n1,2\n", ReadFailure::NotParquet},
      {"truncated", good.substr(0, good.size() - 1), ReadFailure::NotParquet},
      {"footer larger than the file", withFooterLen(static_cast<uint32_t>(good.size())), ReadFailure::NotParquet},
      {"footer cut short", withFooterLen(footer_len - 5), ReadFailure::NotParquet},
      {"page declares more than it holds", bigger_page, ReadFailure::BadData},
  };
  for (const Case& c : cases) {
    FileContents got;
    ReadFailure failure;
    EXPECT_FALSE(readBytes(c.bytes, got, failure)) << c.name;
    EXPECT_EQ(failure.kind, c.kind) << c.name << ": " << failure.text;
    EXPECT_FALSE(failure.text.empty()) << c.name;
  }
}

}  // namespace
}  // namespace parquet
