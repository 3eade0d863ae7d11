#include "methods/bytes_common.h"

#include "object/bytearray.h"
#include "object/bytes.h"

namespace methods {

using namespace object;

std::string_view BytesOf(const Value& recv) {
  if (auto* b = recv.dyn<Bytes>()) return b->data();
  return recv.as<ByteArray>()->data;
}

Value BytesWrap(std::string data, bool mutable_result) {
  if (mutable_result) return Value(New<ByteArray>(std::move(data)));
  return Value(NewBytes(std::move(data)));
}

namespace {

bool utf8Cont(std::string_view d, size_t i, uint8_t lo = 0x80, uint8_t hi = 0xBF) {
  if (i >= d.size()) return false;
  uint8_t b = static_cast<uint8_t>(d[i]);
  return b >= lo && b <= hi;
}

}  // namespace

size_t ByteUnitLength(std::string_view d, size_t i) {
  const uint8_t b = static_cast<uint8_t>(d[i]);
  if (b >= 0xC2 && b <= 0xDF) return utf8Cont(d, i + 1) ? 2 : 1;
  if (b >= 0xE0 && b <= 0xEF) {
    // E0 needs A0..BF next (no overlong forms), ED needs 80..9F (no surrogates).
    const uint8_t lo = b == 0xE0 ? 0xA0 : 0x80;
    const uint8_t hi = b == 0xED ? 0x9F : 0xBF;
    return utf8Cont(d, i + 1, lo, hi) && utf8Cont(d, i + 2) ? 3 : 1;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    // F0 needs 90..BF next (no overlong forms), F4 needs 80..8F (nothing above U+10FFFF).
    const uint8_t lo = b == 0xF0 ? 0x90 : 0x80;
    const uint8_t hi = b == 0xF4 ? 0x8F : 0xBF;
    return utf8Cont(d, i + 1, lo, hi) && utf8Cont(d, i + 2) && utf8Cont(d, i + 3) ? 4 : 1;
  }
  return 1;
}

size_t CountByteUnits(std::string_view data) {
  size_t n = 0;
  for (size_t i = 0; i < data.size(); i += ByteUnitLength(data, i)) ++n;
  return n;
}

}  // namespace methods
