/*
 * Reads and writes Thrift compact structures, with field ids stored as differences from the
 * previous field. Both classes keep a stack of last ids, one entry per open structure, so a nested
 * structure starts again from 0 and its parent resumes where it was. Integers pass through zigzag
 * and varint coding. In the reader, each fault goes through fail, which also ends the input, so
 * loops driven by nextField or ok() stop by themselves.
 */
#include "modules/parquet/thrift_compact.h"

#include <cstring>

namespace parquet {

void CompactReader::fail(std::string why) {
  // The first message is kept, as later ones are mere consequences. Moving p_ to the end makes
  // later byte reads fail too.
  if (error_.empty()) error_ = std::move(why);
  p_ = end_;
}

uint8_t CompactReader::readByte() {
  if (p_ >= end_) {
    fail("metadata is truncated");
    return 0;
  }
  return *p_++;
}

uint64_t CompactReader::readVarint() {
  uint64_t v = 0;
  // Seven bits per byte, lowest group first: 0xAC 0x02 gives 44 + (2 << 7) = 300. Ten bytes cover
  // 64 bits, so a tenth byte that still has its continuation bit is an error.
  for (int shift = 0; shift < 64; shift += 7) {
    uint8_t b = readByte();
    if (!ok()) return 0;
    v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
  fail("metadata holds an overlong varint");
  return 0;
}

// Maps 0, 1, 2, 3 to 0, -1, 1, -2: the low bit is the sign, and for odd input the xor with -1
// flips the halved value.
static int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

int32_t CompactReader::readI32() { return static_cast<int32_t>(unzigzag(readVarint())); }
int64_t CompactReader::readI64() { return unzigzag(readVarint()); }

double CompactReader::readDouble() {
  if (end_ - p_ < 8) {
    fail("metadata is truncated");
    return 0;
  }
  double d;
  std::memcpy(&d, p_, 8);
  p_ += 8;
  return d;
}

std::string_view CompactReader::readBinary() {
  uint64_t n = readVarint();
  if (!ok()) return {};
  // Comparing with the bytes left avoids forming p_ + n, which a huge n would push out of range.
  if (n > static_cast<uint64_t>(end_ - p_)) {
    fail("metadata string runs past its end");
    return {};
  }
  std::string_view s(reinterpret_cast<const char*>(p_), n);
  p_ += n;
  return s;
}

void CompactReader::enterStruct() {
  if (last_ids_.size() >= kMaxDepth) fail("metadata nests too deeply");
  // Pushed even after a fault, so that the caller's leaveStruct still has its own entry to pop.
  last_ids_.push_back(0);
}

void CompactReader::leaveStruct() {
  if (!last_ids_.empty()) last_ids_.pop_back();
}

bool CompactReader::nextField(int16_t& id, TType& type) {
  if (!ok() || last_ids_.empty()) return false;
  uint8_t b = readByte();
  if (!ok()) return false;
  type = static_cast<TType>(b & 0x0f);
  if (type == TType::Stop) return false;
  if (static_cast<uint8_t>(type) > static_cast<uint8_t>(TType::Struct)) {
    fail("metadata holds an unknown field type");
    return false;
  }
  int delta = b >> 4;
  // A zero high nibble means the full id follows. Otherwise it is added to the last id: byte 0x15
  // after id 0 is field 1 of type I32.
  id = delta ? static_cast<int16_t>(last_ids_.back() + delta) : static_cast<int16_t>(readI32());
  last_ids_.back() = id;
  return ok();
}

bool CompactReader::readListHeader(TType& elem, uint32_t& count) {
  uint8_t b = readByte();
  elem = static_cast<TType>(b & 0x0f);
  uint64_t n = b >> 4;
  // Counts up to 14 fit in the nibble; 15 announces a varint.
  if (n == 15) n = readVarint();
  if (!ok()) return false;
  if (n > static_cast<uint64_t>(end_ - p_)) {
    fail("metadata list is longer than the bytes left");
    return false;
  }
  count = static_cast<uint32_t>(n);
  return true;
}

bool CompactReader::readListBool() { return readByte() == 1; }

// Depth starts from the structures already open, so skipping shares their nesting limit.
void CompactReader::skip(TType type) { skipAt(type, static_cast<int>(last_ids_.size())); }

void CompactReader::skipAt(TType type, int depth) {
  if (depth >= kMaxDepth) return fail("metadata nests too deeply");
  switch (type) {
    case TType::True:
    case TType::False:
      return;  // the value was in the header
    case TType::Byte:
      readByte();
      return;
    case TType::I16:
    case TType::I32:
    case TType::I64:
      readVarint();
      return;
    case TType::Double:
      readDouble();
      return;
    case TType::Binary:
      readBinary();
      return;
    case TType::List:
    case TType::Set: {
      TType elem;
      uint32_t n;
      if (!readListHeader(elem, n)) return;
      for (uint32_t i = 0; i < n && ok(); i++) {
        // List bools occupy a byte each, whereas skipAt consumes nothing for a bool and would lose
        // the position.
        if (elem == TType::True || elem == TType::False) readByte();
        else skipAt(elem, depth + 1);
      }
      return;
    }
    case TType::Map: {
      uint64_t n = readVarint();
      // An empty map is the zero count alone, with no key and value type byte after it.
      if (n == 0 || !ok()) return;
      if (n > static_cast<uint64_t>(end_ - p_)) return fail("metadata map is longer than the bytes left");
      uint8_t kv = readByte();
      TType k = static_cast<TType>(kv >> 4), v = static_cast<TType>(kv & 0x0f);
      for (uint64_t i = 0; i < n && ok(); i++) {
        skipAt(k, depth + 1);
        skipAt(v, depth + 1);
      }
      return;
    }
    case TType::Struct: {
      // The skipped structure needs its own id base, or its fields would disturb the enclosing
      // one's ids.
      last_ids_.push_back(0);
      int16_t id;
      TType t;
      while (nextField(id, t)) skipAt(t, depth + 1);
      last_ids_.pop_back();
      return;
    }
    default:
      return fail("metadata holds an unknown field type");
  }
}

void CompactWriter::varint(uint64_t v) {
  while (v >= 0x80) {
    out_.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out_.push_back(static_cast<char>(v));
}

void CompactWriter::header(int16_t id, TType type) {
  // Needs an open structure. After id 3, id 5 of type I32 is the single byte 0x25; id 20 is 17
  // away, so it becomes 0x05 followed by zigzag 40.
  int delta = id - last_ids_.back();
  if (delta > 0 && delta <= 15) {
    out_.push_back(static_cast<char>((delta << 4) | static_cast<uint8_t>(type)));
  } else {
    out_.push_back(static_cast<char>(type));
    varint(zigzag(id));
  }
  last_ids_.back() = id;
}

void CompactWriter::fieldI32(int16_t id, int32_t v) {
  header(id, TType::I32);
  varint(zigzag(v));
}

void CompactWriter::fieldI64(int16_t id, int64_t v) {
  header(id, TType::I64);
  varint(zigzag(v));
}

void CompactWriter::fieldBool(int16_t id, bool v) { header(id, v ? TType::True : TType::False); }

void CompactWriter::fieldBinary(int16_t id, std::string_view v) {
  header(id, TType::Binary);
  elemBinary(v);
}

void CompactWriter::elemBinary(std::string_view v) {
  varint(v.size());
  out_.append(v);
}

void CompactWriter::fieldStruct(int16_t id) {
  header(id, TType::Struct);
  beginStruct();
}

void CompactWriter::fieldList(int16_t id, TType elem, uint32_t count) {
  header(id, TType::List);
  // 15 is the marker for a long count, so a list of exactly 15 already takes the varint form.
  if (count < 15) {
    out_.push_back(static_cast<char>((count << 4) | static_cast<uint8_t>(elem)));
  } else {
    out_.push_back(static_cast<char>(0xf0 | static_cast<uint8_t>(elem)));
    varint(count);
  }
}

}  // namespace parquet
