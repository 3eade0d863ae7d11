/*
 * Decodes and encodes runs in which a varint header's low bit tells a bit-packed run (1) from a
 * repeated value (0). DecodeHybrid reads headers through ByteCursor::varint and packed values
 * through UnpackAt, checking the bytes left before it reads them. EncodeHybridBits produces the
 * one-bit form that WriteParquet uses for definition levels.
 */
#include "modules/parquet/levels.h"

#include <cstring>

namespace parquet {

// Seven bits per byte, lowest first: AC 02 gives 44 + (2 << 7) = 300. Fails if the input ends, or
// a tenth byte still asks for more; the cursor has moved by then.
bool ByteCursor::varint(uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 64 && p < end; shift += 7) {
    uint8_t b = *p++;
    v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

uint64_t UnpackAt(const uint8_t* src, size_t src_len, int width, size_t i) {
  if (width == 0) return 0;
  uint64_t bit = static_cast<uint64_t>(i) * static_cast<uint64_t>(width);
  size_t byte = bit >> 3;
  int shift = static_cast<int>(bit & 7);
  // Up to 9 bytes hold a 64-bit value at any bit offset.
  uint8_t buf[16] = {};
  size_t avail = src_len > byte ? src_len - byte : 0;
  // Bytes beyond src_len stay zero in buf, so a short tail is never read past.
  if (avail) std::memcpy(buf, src + byte, avail < 9 ? avail : 9);
  uint64_t lo;
  std::memcpy(&lo, buf, 8);
  uint64_t v = lo >> shift;
  // The ninth byte is needed when a value straddles the first eight: width 63 at i = 1 starts at
  // bit 63, so shift is 7 and six bits are left over.
  if (shift && width + shift > 64) v |= static_cast<uint64_t>(buf[8]) << (64 - shift);
  // Width 64 is split off because shifting a 64-bit value by 64 is undefined.
  return width == 64 ? v : v & ((uint64_t{1} << width) - 1);
}

bool DecodeHybrid(ByteCursor& in, int width, size_t count, std::vector<uint32_t>& out) {
  if (width < 0 || width > 32) return false;
  size_t value_bytes = (static_cast<size_t>(width) + 7) / 8;
  while (count > 0) {
    uint64_t header;
    if (!in.varint(header)) return false;
    if (header & 1) {
      uint64_t groups = header >> 1;
      if (groups == 0) return false;
      // Groups are compared before being multiplied, so a huge header cannot overflow.
      uint64_t values = groups > (count + 7) / 8 ? count : groups * 8;
      size_t n = values < count ? static_cast<size_t>(values) : count;
      // A writer may leave off the unused tail of the last group.
      uint64_t full = groups > in.left() ? UINT64_MAX : groups * static_cast<uint64_t>(width);
      // Only the wanted values must be present. Width 3 with 10 values in 2 groups needs 4 bytes,
      // though the full run takes 6.
      size_t need = (n * width + 7) / 8;
      if (need > in.left()) return false;
      for (size_t i = 0; i < n; i++) out.push_back(static_cast<uint32_t>(UnpackAt(in.p, in.left(), width, i)));
      in.p += full <= in.left() ? full : in.left();
      count -= n;
    } else {
      uint64_t run = header >> 1;
      if (value_bytes > in.left()) return false;
      uint32_t v = 0;
      for (size_t b = 0; b < value_bytes; b++) v |= static_cast<uint32_t>(in.p[b]) << (8 * b);
      in.p += value_bytes;
      // A repeated value must fit the width: at width 3, a byte of 8 is refused. Width 32 skips
      // the test, as that shift would be undefined.
      if (width < 32 && (v >> width) != 0) return false;
      size_t n = run < count ? static_cast<size_t>(run) : count;
      // A zero-length run would make no progress, so it counts as malformed.
      if (n == 0) return false;
      out.insert(out.end(), n, v);
      count -= n;
    }
  }
  return true;
}

void EncodeHybridBits(const uint8_t* values, size_t n, std::string& out) {
  auto varint = [&](uint64_t v) {
    while (v >= 0x80) {
      out.push_back(static_cast<char>((v & 0x7f) | 0x80));
      v >>= 7;
    }
    out.push_back(static_cast<char>(v));
  };
  if (n == 0) return;
  bool same = true;
  for (size_t i = 1; i < n && same; i++) same = values[i] == values[0];
  if (same) {
    // Five ones become 0A 01: the run length doubled, low bit clear, then the value.
    varint(static_cast<uint64_t>(n) << 1);
    out.push_back(static_cast<char>(values[0]));
    return;
  }
  size_t groups = (n + 7) / 8;
  // Ten mixed values need 2 groups, so the header is 5 and two bytes follow; unused high bits of
  // the last byte stay zero.
  varint((static_cast<uint64_t>(groups) << 1) | 1);
  size_t base = out.size();
  out.append(groups, '\0');
  for (size_t i = 0; i < n; i++)
    if (values[i]) out[base + i / 8] = static_cast<char>(out[base + i / 8] | (1 << (i % 8)));
}

}  // namespace parquet
