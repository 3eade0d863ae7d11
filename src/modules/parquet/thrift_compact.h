// The Thrift compact protocol, as Parquet uses it for its footer and page
// headers: a reader over a byte range that never reads past its end and a
// writer that appends to a byte string.
//
// The reader does not throw and does not stop at the first fault by hand:
// a fault (truncation, an overlong varint, a list longer than the bytes
// left, nesting deeper than kMaxDepth) sets a sticky error, every later
// read returns zero, and the caller checks ok() once at the end of a
// structure. Unknown fields are skipped, so newer writers' additions read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parquet {

// Compact protocol type codes of a field header or a list header.
enum class TType : uint8_t {
  Stop = 0,
  True = 1,
  False = 2,
  Byte = 3,
  I16 = 4,
  I32 = 5,
  I64 = 6,
  Double = 7,
  Binary = 8,
  List = 9,
  Set = 10,
  Map = 11,
  Struct = 12,
};

class CompactReader {
 public:
  // Bounds the nesting of structures, lists and maps, so a crafted footer
  // cannot exhaust the stack while it is skipped.
  static constexpr int kMaxDepth = 32;

  CompactReader(const uint8_t* data, size_t size) : p_(data), end_(data + size), begin_(data) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(std::string why);
  size_t consumed() const { return static_cast<size_t>(p_ - begin_); }

  // Walking a structure: enter, then nextField until it returns false (the
  // stop byte or a fault), then leave.
  void enterStruct();
  bool nextField(int16_t& id, TType& type);
  void leaveStruct();

  int32_t readI32();
  int64_t readI64();
  double readDouble();
  // A bool field's value travels in its header type.
  static bool boolOf(TType type) { return type == TType::True; }
  // The bytes of a binary or string field, valid while the input is.
  std::string_view readBinary();
  // A list header: its element type and count. The count is checked against
  // the bytes left (every element takes at least one byte).
  bool readListHeader(TType& elem, uint32_t& count);
  // A bool inside a list is a whole byte.
  bool readListBool();
  // Skips a value of the given type, nested values included.
  void skip(TType type);

 private:
  uint64_t readVarint();
  uint8_t readByte();
  void skipAt(TType type, int depth);

  const uint8_t* p_;
  const uint8_t* end_;
  const uint8_t* begin_;
  std::vector<int16_t> last_ids_;
  std::string error_;
};

class CompactWriter {
 public:
  explicit CompactWriter(std::string& out) : out_(out) {}

  void beginStruct() { last_ids_.push_back(0); }
  void endStruct() {
    out_.push_back(0);
    last_ids_.pop_back();
  }
  void fieldI32(int16_t id, int32_t v);
  void fieldI64(int16_t id, int64_t v);
  void fieldBool(int16_t id, bool v);
  void fieldBinary(int16_t id, std::string_view v);
  // A struct-valued field: the caller writes its fields, then endStruct.
  void fieldStruct(int16_t id);
  // A list-valued field; its elements follow (structs: beginStruct ...
  // endStruct each; others: the element writers below).
  void fieldList(int16_t id, TType elem, uint32_t count);
  void elemI32(int32_t v) { varint(zigzag(v)); }
  void elemBinary(std::string_view v);

 private:
  static uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
  void varint(uint64_t v);
  void header(int16_t id, TType type);

  std::string& out_;
  std::vector<int16_t> last_ids_;
};

}  // namespace parquet
