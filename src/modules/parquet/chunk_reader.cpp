/*
 * Walks the pages of one column chunk in file order and appends their rows to a Column until the
 * expected count is reached. Each page is bounded, decompressed into one reused buffer and split
 * into definition levels and values; readLevels yields the number of present rows, which is how
 * many values decodeValues then asks for. A dictionary page fills a side Column that later index
 * pages look up, so it must come before them. A failure returns at once with err set and may leave
 * col partly extended.
 */
#include "modules/parquet/chunk_reader.h"

#include <optional>
#include <vector>

#include "modules/parquet/codec.h"
#include "modules/parquet/levels.h"
#include "modules/parquet/values.h"

namespace parquet {

namespace {

// A page may declare at most this much data, and no more than the best
// ratio the codecs reach over its compressed bytes, so a header cannot
// make the reader allocate much beyond what the file can hold.
constexpr int64_t kMaxPageBytes = int64_t{1} << 30;
constexpr int64_t kMaxRatio = 32768;


bool fail(std::string& err, std::string why) {
  err = std::move(why);
  return false;
}

bool decodeValues(Encoding enc, ByteCursor& in, size_t n, const std::optional<Column>& dict, Column& col,
                  std::string& err) {
  switch (enc) {
    case Encoding::Plain:
      return DecodePlain(in, n, col, err);
    // Both names carry the same layout: one byte giving the bit width of the indices, then the
    // index runs.
    case Encoding::PlainDictionary:
    case Encoding::RleDictionary: {
      if (!dict) return fail(err, "dictionary-encoded page without a dictionary");
      // A page whose rows are all null has no values, so it may lack even the width byte read
      // below.
      if (n == 0) return true;
      if (in.left() < 1) return fail(err, "page data ends before its values");
      int width = *in.p++;
      // The indices come in runs of any length: their temporary vector is
      // charged (the values themselves by AppendDictionaryValues).
      if (col.wouldExceed(n, sizeof(uint32_t))) return fail(err, kBeyondBudget);
      std::vector<uint32_t> idx;
      idx.reserve(n);
      if (!DecodeHybrid(in, width, n, idx)) return fail(err, "dictionary indices are malformed");
      return AppendDictionaryValues(*dict, idx, col, err);
    }
    case Encoding::Rle:
      return DecodeRleBooleans(in, n, col, err);
    case Encoding::DeltaBinaryPacked:
      return DecodeDeltaBinaryPacked(in, n, col, err);
    case Encoding::DeltaLengthByteArray:
      return DecodeDeltaLengthByteArray(in, n, col, err);
    case Encoding::DeltaByteArray:
      return DecodeDeltaByteArray(in, n, col, err);
    case Encoding::ByteStreamSplit:
      return DecodeByteStreamSplit(in, n, col, err);
    default:
      return fail(err, "unsupported value encoding " + std::to_string(static_cast<int32_t>(enc)));
  }
}

// Definition levels of an optional column (0 null, 1 present) into
// col.defined; the count of present rows into *present.
bool readLevels(ByteCursor& in, size_t n, Column& col, size_t* present, std::string& err) {
  // Runs of any length: the levels and their temporary vector are charged.
  if (col.wouldExceed(n, sizeof(uint32_t) + 1)) return fail(err, kBeyondBudget);
  std::vector<uint32_t> levels;
  levels.reserve(n);
  if (!DecodeHybrid(in, 1, n, levels)) return fail(err, "definition levels are malformed");
  size_t count = 0;
  // Levels are read one bit wide, so their sum is the number of present rows: 1, 0, 1, 1 gives 3.
  for (uint32_t l : levels) {
    col.defined.push_back(static_cast<uint8_t>(l));
    count += l;
  }
  *present = count;
  return true;
}

}  // namespace

bool ReadColumnChunk(std::string_view chunk, const ColumnMetaData& meta, int64_t rows, Column& col,
                     std::string& err) {
  const auto* p = reinterpret_cast<const uint8_t*>(chunk.data());
  const auto* end = p + chunk.size();
  std::optional<Column> dict;
  // The value cursors below point into raw, so they hold only until the next page is decompressed
  // into it.
  std::string raw, err2;
  int64_t done = 0;
  // Zero rows read no page at all, and pages after the last expected row are not looked at.
  while (done < rows) {
    if (p >= end) return fail(err, "column chunk ends before its rows");
    // A header's length is known only once it is parsed, so the reader gets all the remaining
    // bytes and consumed() then says where the body starts.
    CompactReader hr(p, static_cast<size_t>(end - p));
    PageHeader h;
    if (!ReadPageHeader(hr, h)) return fail(err, "page header: " + hr.error());
    p += hr.consumed();
    int64_t csize = h.compressed_page_size, usize = h.uncompressed_page_size;
    if (csize < 0 || csize > end - p) return fail(err, "page runs past the end of its column chunk");
    // The 64 added bytes leave room for very small bodies: a csize of 10 allows up to 74 * 32768 =
    // 2424832 bytes.
    if (usize < 0 || usize > kMaxPageBytes || usize > (csize + 64) * kMaxRatio)
      return fail(err, "page declares an implausible size");
    std::string_view body(reinterpret_cast<const char*>(p), static_cast<size_t>(csize));
    p += csize;

    if (h.type == PageType::Dictionary) {
      if (!h.dictionary) return fail(err, "dictionary page without its header");
      if (dict) return fail(err, "second dictionary page in one column chunk");
      if (!Decompress(meta.codec, body, static_cast<size_t>(usize), raw, err)) return false;
      if (h.dictionary->num_values < 0) return fail(err, "dictionary page declares a negative size");
      Column& d = dict.emplace();
      // Dictionary entries are plain values of the column's own type; optional stays false, since
      // entries carry no levels.
      d.type = col.type;
      d.width = col.width;
      ByteCursor in{reinterpret_cast<const uint8_t*>(raw.data()),
                    reinterpret_cast<const uint8_t*>(raw.data()) + raw.size()};
      if (!DecodePlain(in, static_cast<size_t>(h.dictionary->num_values), d, err)) return false;
      continue;
    }
    if (h.type != PageType::Data && h.type != PageType::DataV2) continue;  // index pages carry no rows

    int32_t num_values;
    Encoding enc;
    ByteCursor levels{}, values{};
    if (h.type == PageType::Data) {
      if (!h.data) return fail(err, "data page without its header");
      num_values = h.data->num_values;
      enc = h.data->encoding;
      if (col.optional && h.data->definition_level_encoding != Encoding::Rle)
        return fail(err, "unsupported definition level encoding");
      if (!Decompress(meta.codec, body, static_cast<size_t>(usize), raw, err)) return false;
      ByteCursor in{reinterpret_cast<const uint8_t*>(raw.data()),
                    reinterpret_cast<const uint8_t*>(raw.data()) + raw.size()};
      if (col.optional) {
        if (in.left() < 4) return fail(err, "definition levels are truncated");
        // A little-endian length precedes the v1 levels: bytes 6, 0, 0, 0 give 6 level bytes, and
        // the values take the rest. The top byte is cast first so that its shift cannot reach the
        // sign bit of an int.
        uint32_t len = in.p[0] | (in.p[1] << 8) | (in.p[2] << 16) | (static_cast<uint32_t>(in.p[3]) << 24);
        in.p += 4;
        if (len > in.left()) return fail(err, "definition levels are truncated");
        levels = {in.p, in.p + len};
        in.p += len;
      }
      values = in;
    } else {
      if (!h.data_v2) return fail(err, "data page without its header");
      const DataPageHeaderV2& d = *h.data_v2;
      num_values = d.num_values;
      enc = d.encoding;
      int64_t dlen = d.definition_levels_byte_length, rlen = d.repetition_levels_byte_length;
      // Both page sizes include the levels, so checking against each keeps the substr calls in
      // range and usize - dlen from going negative.
      if (dlen < 0 || rlen < 0 || dlen + rlen > csize || dlen + rlen > usize)
        return fail(err, "page levels run past the page");
      if (rlen != 0) return fail(err, "repeated fields are not supported");
      std::string_view lv = body.substr(0, static_cast<size_t>(dlen));
      std::string_view rest = body.substr(static_cast<size_t>(dlen));
      // In a v2 page the levels stand uncompressed before the values. With csize 100, usize 260
      // and dlen 10, the remaining 90 bytes must decode to 250.
      size_t vsize = static_cast<size_t>(usize - dlen);
      if (!Decompress(d.is_compressed ? meta.codec : Codec::Uncompressed, rest, vsize, raw, err)) return false;
      levels = {reinterpret_cast<const uint8_t*>(lv.data()), reinterpret_cast<const uint8_t*>(lv.data()) + lv.size()};
      values = {reinterpret_cast<const uint8_t*>(raw.data()),
                reinterpret_cast<const uint8_t*>(raw.data()) + raw.size()};
    }
    // num_values counts nulls too. Holding it to rows - done means the loop can only end with done
    // equal to rows.
    if (num_values < 0 || num_values > rows - done) return fail(err, "page holds more rows than its row group");
    size_t n = static_cast<size_t>(num_values), present = n;
    // A required column skips this, leaving present at n so that every row takes a value.
    if (col.optional && !readLevels(levels, n, col, &present, err)) return false;
    if (!decodeValues(enc, values, present, dict, col, err)) return false;
    done += num_values;
  }
  return true;
}

}  // namespace parquet
