#include "modules/parquet/file_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "modules/parquet/chunk_reader.h"
#include "modules/parquet/thrift_compact.h"

namespace parquet {

namespace {

// Cells (rows times columns) a file may declare: at least kMinCells, and
// kCellsPerByte per byte of file beyond that; the bytes the columns may
// materialise: at least kMinBytes, and kBytesPerByte per byte of file.
// Real files stay far inside (dictionary and run-length pages of constant
// data reach tens of cells per byte); a lying footer meets the limit.
constexpr uint64_t kMinCells = uint64_t{1} << 26;
constexpr uint64_t kCellsPerByte = 256;
constexpr uint64_t kMinBytes = uint64_t{1} << 28;
constexpr uint64_t kBytesPerByte = 64;

bool fail(ReadFailure& f, ReadFailure::Kind kind, std::string text) {
  f.kind = kind;
  f.text = std::move(text);
  return false;
}

bool preadAll(int fd, char* dst, size_t n, uint64_t off, std::string& err) {
  while (n > 0) {
    ssize_t got = pread(fd, dst, n, static_cast<off_t>(off));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      err = std::strerror(errno);
      if (!err.empty()) err[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(err[0])));
      err = "read: " + err;
      return false;
    }
    if (got == 0) {
      err = "file is shorter than its size";
      return false;
    }
    dst += got;
    n -= static_cast<size_t>(got);
    off += static_cast<uint64_t>(got);
  }
  return true;
}

bool checkSchema(const FileMetaData& m, ReadFailure& f) {
  if (m.schema.empty()) return fail(f, ReadFailure::NotParquet, "the schema is empty");
  const SchemaElement& root = m.schema[0];
  if (root.type || root.num_children < 0 || static_cast<size_t>(root.num_children) != m.schema.size() - 1)
    return fail(f, ReadFailure::NotParquet, "the schema's root does not hold its fields");
  for (size_t i = 1; i < m.schema.size(); i++) {
    const SchemaElement& e = m.schema[i];
    // A group inside the root, or a repeated leaf, is a nested schema, which
    // this flat reader refuses rather than misplace values.
    if (!e.type || e.num_children != 0 || e.repetition == Repetition::Repeated)
      return fail(f, ReadFailure::BadData, "nested or repeated field \"" + e.name + "\" is not supported");
    if (static_cast<int32_t>(*e.type) < 0 || *e.type > PhysicalType::FixedLenByteArray)
      return fail(f, ReadFailure::NotParquet, "field \"" + e.name + "\" has an unknown type");
    if (*e.type == PhysicalType::FixedLenByteArray && e.type_length <= 0)
      return fail(f, ReadFailure::NotParquet, "field \"" + e.name + "\" has no fixed length");
  }
  return true;
}

}  // namespace

bool ReadParquet(int fd, FileContents& out, ReadFailure& f) {
  struct stat st;
  if (fstat(fd, &st) != 0) return fail(f, ReadFailure::NotParquet, std::string("stat: ") + std::strerror(errno));
  uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  std::string err;
  char head[4], tail[8];
  if (size < 12) {
    // A folder and an empty or tiny file end here, with the read's own
    // error text when reading fails.
    if (size > 0 && !preadAll(fd, head, 4, 0, err) && err.rfind("read: ", 0) == 0)
      return fail(f, ReadFailure::NotParquet, err);
    return fail(f, ReadFailure::NotParquet, "file is too small");
  }
  if (!preadAll(fd, head, 4, 0, err) || !preadAll(fd, tail, 8, size - 8, err))
    return fail(f, ReadFailure::NotParquet, err);
  if (std::memcmp(head, "PAR1", 4) != 0 || std::memcmp(tail + 4, "PAR1", 4) != 0)
    return fail(f, ReadFailure::NotParquet, "magic bytes not found");
  uint32_t footer_len;
  std::memcpy(&footer_len, tail, 4);
  if (footer_len > size - 12) return fail(f, ReadFailure::NotParquet, "footer is larger than the file");
  uint64_t footer_at = size - 8 - footer_len;
  std::string footer(footer_len, '\0');
  if (!preadAll(fd, footer.data(), footer_len, footer_at, err)) return fail(f, ReadFailure::NotParquet, err);

  FileMetaData m;
  CompactReader r(reinterpret_cast<const uint8_t*>(footer.data()), footer.size());
  if (!ReadFileMetaData(r, m)) return fail(f, ReadFailure::NotParquet, "footer: " + r.error());
  if (!checkSchema(m, f)) return false;

  size_t ncols = m.schema.size() - 1;
  int64_t total = 0;
  for (const RowGroup& g : m.row_groups) {
    if (g.num_rows < 0 || g.num_rows > INT64_MAX - total)
      return fail(f, ReadFailure::NotParquet, "a row group has an invalid row count");
    total += g.num_rows;
    if (g.columns.size() != ncols) return fail(f, ReadFailure::NotParquet, "a row group lacks some columns");
  }
  if (total != m.num_rows) return fail(f, ReadFailure::NotParquet, "row groups disagree with the file's row count");
  uint64_t max_cells = kMinCells > size * kCellsPerByte ? kMinCells : size * kCellsPerByte;
  if (ncols && static_cast<uint64_t>(total) > max_cells / ncols)
    return fail(f, ReadFailure::BadData, "file declares more rows than its size can hold");
  uint64_t budget = kMinBytes > size * kBytesPerByte ? kMinBytes : size * kBytesPerByte;

  out.key_value = std::move(m.key_value);
  out.names.clear();
  out.columns.clear();
  for (size_t j = 0; j < ncols; j++) {
    const SchemaElement& e = m.schema[j + 1];
    out.names.push_back(e.name);
    Column& c = out.columns.emplace_back();
    c.type = *e.type;
    c.width = FixedWidth(c.type, e.type_length);
    c.optional = e.repetition == Repetition::Optional;
  }

  // Room for every row up front: growing by doubling would touch each
  // byte twice and copy it, which dominates reading large files. Capped by
  // the budget, so a lying footer reserves (untouched) address space only.
  for (size_t j = 0; j < ncols; j++) {
    Column& c = out.columns[j];
    uint64_t rows = static_cast<uint64_t>(total);
    if (c.optional && rows <= budget) c.defined.reserve(rows);
    if (c.type == PhysicalType::ByteArray) {
      uint64_t declared = 0;
      for (const RowGroup& g : m.row_groups)
        if (g.columns[j].meta && g.columns[j].meta->total_uncompressed_size > 0)
          declared += static_cast<uint64_t>(g.columns[j].meta->total_uncompressed_size);
      c.bytes.reserve(std::min(declared, budget));
      if (rows < budget / sizeof(uint64_t)) c.offsets.reserve(rows + 1);
    } else if (c.width && rows <= budget / c.width) {
      c.fixed.reserve(rows * c.width);
    }
  }

  std::string chunk;
  for (size_t gi = 0; gi < m.row_groups.size(); gi++) {
    const RowGroup& g = m.row_groups[gi];
    for (size_t j = 0; j < ncols; j++) {
      const ColumnChunk& cc = g.columns[j];
      Column& col = out.columns[j];
      std::string where = "row group " + std::to_string(gi) + " column \"" + out.names[j] + "\": ";
      if (cc.has_file_path) return fail(f, ReadFailure::BadData, where + "data kept in another file");
      if (!cc.meta) return fail(f, ReadFailure::BadData, where + "no column metadata");
      const ColumnMetaData& cm = *cc.meta;
      if (cm.type != col.type) return fail(f, ReadFailure::BadData, where + "type differs from the schema's");
      if (cm.num_values != g.num_rows)
        return fail(f, ReadFailure::BadData, where + "value count differs from the row group's rows");
      int64_t start = cm.data_page_offset;
      if (cm.dictionary_page_offset && *cm.dictionary_page_offset > 0 && *cm.dictionary_page_offset < start)
        start = *cm.dictionary_page_offset;
      int64_t len = cm.total_compressed_size;
      if (start < 4 || len < 0 || static_cast<uint64_t>(start) > footer_at ||
          static_cast<uint64_t>(len) > footer_at - static_cast<uint64_t>(start))
        return fail(f, ReadFailure::BadData, where + "column chunk lies outside the file");
      chunk.resize(static_cast<size_t>(len));
      if (!preadAll(fd, chunk.data(), chunk.size(), static_cast<uint64_t>(start), err))
        return fail(f, ReadFailure::BadData, where + err);
      size_t before = col.held();
      col.byte_limit = before + budget;
      if (!ReadColumnChunk(chunk, cm, g.num_rows, col, err)) return fail(f, ReadFailure::BadData, where + err);
      uint64_t used = col.held() - before;
      budget = used >= budget ? 0 : budget - used;
    }
  }
  // Every page checked its own counts; a chunk whose pages hold fewer values
  // than their levels announce shows up here.
  for (size_t j = 0; j < ncols; j++)
    if (out.columns[j].rowCount() != static_cast<size_t>(total))
      return fail(f, ReadFailure::BadData, "column \"" + out.names[j] + "\" holds another number of rows");
  return true;
}

}  // namespace parquet
