/*
 * Decodes page values in several encodings into a Column, resolves dictionary indices, and writes
 * columns back in plain form. Decoders append n values and move the cursor past the bytes used, or
 * return false with a reason in `err`, in which case the column may already hold some of the
 * values. Fixed-width values are packed into `fixed`; byte arrays go into `bytes`, with each end
 * pushed to `offsets`. Where a few input bytes can expand into many values, wouldExceed is asked
 * before the memory is taken.
 */
#include "modules/parquet/values.h"

#include <cstring>

namespace parquet {

// Zero stands for "no fixed width", which includes a fixed-length type whose length is not
// positive. Decoders of fixed-width values reject a column of width 0 before dividing by it.
size_t FixedWidth(PhysicalType type, int32_t type_length) {
  switch (type) {
    case PhysicalType::Boolean: return 1;
    case PhysicalType::Int32:
    case PhysicalType::Float: return 4;
    case PhysicalType::Int64:
    case PhysicalType::Double: return 8;
    case PhysicalType::Int96: return 12;
    case PhysicalType::FixedLenByteArray: return type_length > 0 ? static_cast<size_t>(type_length) : 0;
    case PhysicalType::ByteArray: return 0;
  }
  return 0;
}

namespace {

bool fail(std::string& err, const char* why) {
  err = why;
  return false;
}

constexpr const char* kShort = "page data ends before its values";

bool appendByteArray(ByteCursor& in, size_t len, Column& col) {
  // Tested before anything is changed, so a length past the end leaves both column and cursor as
  // they were.
  if (len > in.left()) return false;
  col.bytes.append(reinterpret_cast<const char*>(in.p), len);
  col.offsets.push_back(col.bytes.size());
  in.p += len;
  return true;
}

uint32_t le32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The delta header and blocks: exactly n integers into out.
bool deltaInts(ByteCursor& in, size_t n, std::vector<int64_t>& out, std::string& err) {
  // The header gives the block size, miniblocks per block, the value count and the first value.
  // Each block then holds a minimum delta, one width byte per miniblock, and the packed excesses
  // over that minimum.
  uint64_t block, minis, total, first_zz;
  if (!in.varint(block) || !in.varint(minis) || !in.varint(total) || !in.varint(first_zz))
    return fail(err, "delta encoding header is truncated");
  // A miniblock must hold a multiple of 8 values, so it fills whole bytes at any width: 128 / 4 =
  // 32 values of 3 bits take 12 bytes. The cap on the block size keeps the later products small.
  if (block == 0 || minis == 0 || block % minis != 0 || (block / minis) % 8 != 0 || block > (1u << 20))
    return fail(err, "delta encoding header is malformed");
  // Checked before reserve, so the allocation follows the caller's n and not a count read from the
  // data.
  if (total != n) return fail(err, "delta encoding holds a value count other than the page's");
  out.clear();
  out.reserve(n);
  if (n == 0) return true;
  // Zigzag decoding in unsigned arithmetic: the second operand is 0 for even input and all ones
  // for odd.
  auto unzig = [](uint64_t v) { return (v >> 1) ^ (~(v & 1) + 1); };
  uint64_t last = unzig(first_zz);
  // The first value comes from the header, so the blocks supply just n - 1 deltas.
  out.push_back(static_cast<int64_t>(last));
  size_t per_mini = static_cast<size_t>(block / minis);
  while (out.size() < n) {
    uint64_t min_zz;
    if (!in.varint(min_zz)) return fail(err, kShort);
    uint64_t min_delta = unzig(min_zz);
    if (minis > in.left()) return fail(err, kShort);
    const uint8_t* widths = in.p;
    // Width bytes are present for every miniblock of the block, even those the loop below never
    // reaches.
    in.p += minis;
    for (uint64_t m = 0; m < minis && out.size() < n; m++) {
      int w = widths[m];
      if (w > 64) return fail(err, "delta encoding has a bit width above 64");
      size_t bytes = per_mini * static_cast<size_t>(w) / 8;
      // The last miniblock may stop at the last value's byte.
      size_t wanted = n - out.size() < per_mini ? n - out.size() : per_mini;
      // With 5 values left at 3 bits, 15 bits need 2 bytes, although the full miniblock would take
      // 12.
      size_t need = (wanted * static_cast<size_t>(w) + 7) / 8;
      if (need > in.left()) return fail(err, kShort);
      for (size_t i = 0; i < wanted; i++) {
        // Unsigned sums wrap without undefined behaviour. For 7, 5, 3, 1, 2 the minimum delta is
        // -2 and the stored excesses are 0, 0, 0, 3, so the last step is 1 - 2 + 3 = 2.
        last += min_delta + UnpackAt(in.p, in.left(), w, i);
        out.push_back(static_cast<int64_t>(last));
      }
      // Steps over the padding where it is present, because DecodeDeltaByteArray reads a second
      // stream from this position.
      in.p += bytes <= in.left() ? bytes : in.left();
    }
  }
  return true;
}

}  // namespace

bool DecodePlain(ByteCursor& in, size_t n, Column& col, std::string& err) {
  if (col.type == PhysicalType::Boolean) {
    if ((n + 7) / 8 > in.left()) return fail(err, kShort);
    if (col.wouldExceed(n, 1)) return fail(err, kBeyondBudget);
    size_t base = col.fixed.size();
    col.fixed.resize(base + n);
    // Bits are taken lowest first: byte 0x05 with n = 3 gives true, false, true.
    for (size_t i = 0; i < n; i++) col.fixed[base + i] = static_cast<char>((in.p[i / 8] >> (i % 8)) & 1);
    in.p += (n + 7) / 8;
    return true;
  }
  if (col.type == PhysicalType::ByteArray) {
    for (size_t i = 0; i < n; i++) {
      if (in.left() < 4) return fail(err, kShort);
      uint32_t len = le32(in.p);
      in.p += 4;
      if (!appendByteArray(in, len, col)) return fail(err, kShort);
    }
    return true;
  }
  // Dividing the bytes left avoids overflow in n * width, and once this passes the products below
  // are in range.
  if (col.width == 0 || n > in.left() / col.width) return fail(err, kShort);
  if (col.wouldExceed(n, col.width)) return fail(err, kBeyondBudget);
  col.fixed.append(reinterpret_cast<const char*>(in.p), n * col.width);
  in.p += n * col.width;
  return true;
}

bool DecodeRleBooleans(ByteCursor& in, size_t n, Column& col, std::string& err) {
  if (col.type != PhysicalType::Boolean) return fail(err, "RLE values in a column that is not boolean");
  if (in.left() < 4) return fail(err, kShort);
  uint32_t len = le32(in.p);
  in.p += 4;
  if (len > in.left()) return fail(err, kShort);
  // The runs get their own cursor so they cannot read past the declared length. The outer cursor
  // later skips that whole length, however much of it the runs used.
  ByteCursor runs{in.p, in.p + len};
  // Runs of any length: the values and their temporary vector are charged.
  if (col.wouldExceed(n, sizeof(uint32_t) + 1)) return fail(err, kBeyondBudget);
  std::vector<uint32_t> bits;
  if (!DecodeHybrid(runs, 1, n, bits)) return fail(err, kShort);
  for (uint32_t b : bits) col.fixed.push_back(static_cast<char>(b));
  in.p += len;
  return true;
}

bool DecodeDeltaBinaryPacked(ByteCursor& in, size_t n, Column& col, std::string& err) {
  if (col.type != PhysicalType::Int32 && col.type != PhysicalType::Int64)
    return fail(err, "delta encoding in a column that is not an integer column");
  // Miniblocks of width 0 give any number of values: the values and the
  // temporary vector of them are charged first.
  if (col.wouldExceed(n, sizeof(int64_t) + col.width)) return fail(err, kBeyondBudget);
  std::vector<int64_t> v;
  if (!deltaInts(in, n, v, err)) return false;
  for (int64_t x : v) {
    if (col.type == PhysicalType::Int32) {
      // Keeping the low 32 bits is right even for deltas that wrapped in 32-bit arithmetic, since
      // the sums agree modulo 2^32.
      int32_t y = static_cast<int32_t>(x);
      col.fixed.append(reinterpret_cast<const char*>(&y), 4);
    } else {
      col.fixed.append(reinterpret_cast<const char*>(&x), 8);
    }
  }
  return true;
}

bool DecodeDeltaLengthByteArray(ByteCursor& in, size_t n, Column& col, std::string& err) {
  if (col.type != PhysicalType::ByteArray) return fail(err, "delta length encoding in a column of fixed width");
  if (col.wouldExceed(n, 2 * sizeof(int64_t))) return fail(err, kBeyondBudget);  // the lengths and the offsets
  std::vector<int64_t> lens;
  if (!deltaInts(in, n, lens, err)) return false;
  // All lengths come first, then the joined bytes: lengths 2, 0, 3 over "abcde" give "ab", "" and
  // "cde". A negative length must be caught before the cast turns it into a huge size.
  for (int64_t len : lens)
    if (len < 0 || !appendByteArray(in, static_cast<size_t>(len), col)) return fail(err, kShort);
  return true;
}

bool DecodeDeltaByteArray(ByteCursor& in, size_t n, Column& col, std::string& err) {
  if (col.type != PhysicalType::ByteArray && col.type != PhysicalType::FixedLenByteArray)
    return fail(err, "delta byte array encoding in a column that holds no byte arrays");
  if (col.wouldExceed(n, 3 * sizeof(int64_t))) return fail(err, kBeyondBudget);  // both lengths and the offsets
  std::vector<int64_t> prefixes, suffixes;
  if (!deltaInts(in, n, prefixes, err) || !deltaInts(in, n, suffixes, err)) return false;
  // Each value reuses the start of the one before. "apple", "apply" are stored as prefixes 0 and
  // 4, suffix lengths 5 and 1, and bytes "appley". As prev starts empty, the first prefix must be
  // 0.
  std::string prev, cur;
  for (size_t i = 0; i < n; i++) {
    int64_t pre = prefixes[i], suf = suffixes[i];
    if (pre < 0 || static_cast<uint64_t>(pre) > prev.size() || suf < 0 || static_cast<uint64_t>(suf) > in.left())
      return fail(err, kShort);
    // Asked for each value, because a long prefix repeats earlier bytes without using any input.
    if (col.wouldExceed(static_cast<size_t>(pre + suf))) return fail(err, kBeyondBudget);
    cur.assign(prev, 0, static_cast<size_t>(pre));
    cur.append(reinterpret_cast<const char*>(in.p), static_cast<size_t>(suf));
    in.p += suf;
    if (col.type == PhysicalType::ByteArray) {
      col.bytes.append(cur);
      col.offsets.push_back(col.bytes.size());
    } else {
      if (cur.size() != col.width) return fail(err, "a fixed-length value has another length");
      col.fixed.append(cur);
    }
    prev.swap(cur);
  }
  return true;
}

bool DecodeByteStreamSplit(ByteCursor& in, size_t n, Column& col, std::string& err) {
  size_t w = col.width;
  if (col.type == PhysicalType::ByteArray || col.type == PhysicalType::Boolean || w == 0)
    return fail(err, "byte stream split in a column without fixed-width values");
  if (n > in.left() / w) return fail(err, kShort);
  if (col.wouldExceed(n, w)) return fail(err, kBeyondBudget);
  size_t base = col.fixed.size();
  col.fixed.resize(base + n * w);
  char* dst = col.fixed.data() + base;
  // Stream k holds byte k of all n values. With n = 3 and w = 4, byte 1 of value 2 is read from
  // input offset 1 * 3 + 2 = 5 and written to output offset 2 * 4 + 1 = 9.
  for (size_t k = 0; k < w; k++) {
    const uint8_t* stream = in.p + k * n;
    for (size_t i = 0; i < n; i++) dst[i * w + k] = static_cast<char>(stream[i]);
  }
  in.p += n * w;
  return true;
}

bool AppendDictionaryValues(const Column& dict, const std::vector<uint32_t>& indices, Column& col,
                            std::string& err) {
  size_t size = dict.valueCount();
  if (col.type == PhysicalType::ByteArray) {
    // A first pass checks each index and the total size, so a failure here leaves the column
    // unchanged. Indices may repeat, so the total is not bounded by the dictionary's size.
    size_t total = 0;
    for (uint32_t i : indices) {
      if (i >= size) return fail(err, "dictionary index out of range");
      total += dict.offsets[i + 1] - dict.offsets[i];
      if (col.wouldExceed(total)) return fail(err, kBeyondBudget);
    }
    for (uint32_t i : indices) {
      col.bytes.append(dict.byteArray(i));
      col.offsets.push_back(col.bytes.size());
    }
    return true;
  }
  size_t w = col.width;
  if (w == 0 || w != dict.width) return fail(err, "dictionary values have another width");
  if (indices.size() > SIZE_MAX / w || col.wouldExceed(indices.size() * w)) return fail(err, kBeyondBudget);
  size_t base = col.fixed.size();
  col.fixed.resize(base + indices.size() * w);
  char* dst = col.fixed.data() + base;
  for (size_t k = 0; k < indices.size(); k++) {
    if (indices[k] >= size) {
      // Cuts off the space added above, so a bad index leaves the column at its former length.
      col.fixed.resize(base);
      return fail(err, "dictionary index out of range");
    }
    std::memcpy(dst + k * w, dict.fixedAt(indices[k]), w);
  }
  return true;
}

// first and count refer to stored values, not rows, since nulls have no entry in the value
// storage.
void EncodePlain(const Column& col, size_t first, size_t count, std::string& out) {
  if (col.type == PhysicalType::Boolean) {
    size_t base = out.size();
    // The zeroed bytes need just their 1 bits set. Packing starts on a fresh byte after whatever
    // `out` already holds.
    out.append((count + 7) / 8, '\0');
    for (size_t i = 0; i < count; i++)
      if (col.fixed[first + i]) out[base + i / 8] = static_cast<char>(out[base + i / 8] | (1 << (i % 8)));
    return;
  }
  if (col.type == PhysicalType::ByteArray) {
    for (size_t i = first; i < first + count; i++) {
      std::string_view v = col.byteArray(i);
      uint32_t len = static_cast<uint32_t>(v.size());
      out.append(reinterpret_cast<const char*>(&len), 4);
      out.append(v);
    }
    return;
  }
  out.append(col.fixed, first * col.width, count * col.width);
}

}  // namespace parquet
