/*
 * Streams a complete Parquet file front to back through a sink, never seeking back. Each row group
 * is cut into one chunk per field, each chunk into pages that are level-encoded, PLAIN-encoded,
 * compressed and emitted at once, while sizes and offsets gather in a FileMetaData. That structure
 * is written last, because it records where every chunk began. The chunks follow the order of the
 * schema's leaves, since both loops walk the same fields.
 */
#include "modules/parquet/file_writer.h"

#include <cstring>

#include "modules/parquet/codec.h"
#include "modules/parquet/levels.h"
#include "modules/parquet/values.h"

namespace parquet {

namespace {

// Hands pieces to the sink and counts the offset that column metadata
// records.
class Sink {
 public:
  explicit Sink(const ByteSink& emit) : emit_(emit) {}
  void append(std::string_view s) {
    emit_(s);
    offset_ += s.size();
  }
  int64_t offset() const { return static_cast<int64_t>(offset_); }

 private:
  // Held by reference, so the caller's function must outlive the Sink.
  const ByteSink& emit_;
  uint64_t offset_ = 0;
};

// The cost of one row in a page: its value's PLAIN bytes (a null costs
// nothing but its level).
size_t rowBytes(const Column& c, size_t value) {
  // `value` indexes stored values, not rows, and offsets holds one entry more than there are
  // values. With offsets {0, 3, 8}, value 1 costs 4 + 5 = 9 bytes, the 4 being its length prefix.
  return c.type == PhysicalType::ByteArray ? 4 + (c.offsets[value + 1] - c.offsets[value]) : c.width;
}

}  // namespace

void WriteParquet(const ByteSink& emit, const std::string& root, const std::vector<WriteField>& fields, size_t rows,
                  const std::vector<std::pair<std::string, std::string>>& key_value, const WriteOptions& options) {
  Sink out(emit);
  out.append("PAR1");
  FileMetaData m;
  m.num_rows = static_cast<int64_t>(rows);
  m.key_value = key_value;
  m.created_by = "sarnet parquet writer version 1.0.0";
  // The root carries no type, which is what makes WriteFileMetaData write it as a group with a
  // child count.
  SchemaElement& r = m.schema.emplace_back();
  r.name = root;
  r.num_children = static_cast<int32_t>(fields.size());
  for (const WriteField& f : fields) {
    SchemaElement& e = m.schema.emplace_back();
    e.type = f.column->type;
    e.type_length = static_cast<int32_t>(f.column->width);
    e.repetition = f.column->optional ? Repetition::Optional : Repetition::Required;
    e.name = f.name;
    e.utf8 = f.utf8;
  }

  std::vector<size_t> next_value(fields.size(), 0);  // each column's first value of the row group
  std::string raw, packed, header;
  size_t group_rows = options.row_group_rows ? options.row_group_rows : rows;
  for (size_t g0 = 0; g0 < rows; g0 += group_rows) {
    // Comparing the remainder first keeps g0 + group_rows from overflowing. 2500 rows in groups of
    // 1000 give 1000, 1000 and 500.
    size_t g1 = rows - g0 < group_rows ? rows : g0 + group_rows;
    RowGroup& g = m.row_groups.emplace_back();
    g.num_rows = static_cast<int64_t>(g1 - g0);
    for (size_t j = 0; j < fields.size(); j++) {
      const Column& c = *fields[j].column;
      ColumnMetaData cm;
      cm.type = c.type;
      cm.encodings = c.optional ? std::vector<Encoding>{Encoding::Plain, Encoding::Rle}
                                : std::vector<Encoding>{Encoding::Plain};
      cm.path = {fields[j].name};
      cm.codec = options.codec;
      cm.num_values = g.num_rows;
      cm.data_page_offset = out.offset();
      // A reference, so the position carries over to the next row group. Nulls take no value slot:
      // with defined = 1, 0, 1, row 2 holds value 1.
      size_t& v = next_value[j];
      for (size_t a = g0; a < g1;) {
        // Cut the page at about page_bytes of values.
        size_t b = a, bytes = 0, first = v;
        // The row that reaches the limit stays in the page: 8-byte values with page_bytes of
        // 1048576 give 131072 rows. Nulls add no bytes, so a long stretch of them does not end a
        // page.
        while (b < g1 && bytes < options.page_bytes) {
          if (!c.optional || c.defined[b]) bytes += rowBytes(c, v++);
          b++;
        }
        raw.clear();
        if (c.optional) {
          // The levels' byte length precedes them but is known only after encoding, so four bytes
          // are held open and filled in below.
          raw.append(4, '\0');
          EncodeHybridBits(c.defined.data() + a, b - a, raw);
          uint32_t len = static_cast<uint32_t>(raw.size() - 4);
          std::memcpy(raw.data(), &len, 4);
        }
        EncodePlain(c, first, v - first, raw);
        Compress(options.codec, raw, packed);
        PageHeader h;
        h.type = PageType::Data;
        h.uncompressed_page_size = static_cast<int32_t>(raw.size());
        h.compressed_page_size = static_cast<int32_t>(packed.size());
        h.data = DataPageHeader{static_cast<int32_t>(b - a), Encoding::Plain, Encoding::Rle};
        header.clear();
        WritePageHeader(h, header);
        out.append(header);
        out.append(packed);
        // Both totals include the page header, which is itself never compressed.
        cm.total_uncompressed_size += static_cast<int64_t>(header.size() + raw.size());
        cm.total_compressed_size += static_cast<int64_t>(header.size() + packed.size());
        a = b;
      }
      ColumnChunk& cc = g.columns.emplace_back();
      cc.file_offset = cm.data_page_offset;
      // Must come before the move of cm below.
      g.total_byte_size += cm.total_uncompressed_size;
      cc.meta = std::move(cm);
    }
  }
  // Readers find the footer from the file's end: the magic, the four-byte length before it, then
  // the footer itself.
  std::string footer;
  WriteFileMetaData(m, footer);
  uint32_t len = static_cast<uint32_t>(footer.size());
  out.append(footer);
  out.append(std::string_view(reinterpret_cast<const char*>(&len), 4));
  out.append("PAR1");
}

}  // namespace parquet
