// Immutable byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "object/core/value.h"

namespace object {

class Bytes final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Bytes;
  explicit Bytes(std::string data) : Obj(kKind), data_(std::move(data)) {}
  explicit Bytes(std::string_view data) : Obj(kKind), data_(data) {}
  std::string_view TypeName() const override { return "bytes"; }

  // The bytes (0..255 each, held as char); never changed after creation.
  const std::string& data() const { return data_; }
  size_t size() const { return data_.size(); }
  uint8_t at(size_t i) const { return static_cast<uint8_t>(data_[i]); }

  // Cached hash, filled by the hashing code on first use.
  bool has_hash() const { return bits_ & 1; }
  int64_t hash() const { return hash_; }
  void set_hash(int64_t h) const {
    hash_ = h;
    bits_ |= 1;
  }

 private:
  std::string data_;
  mutable int64_t hash_ = 0;
};

inline Ref<Bytes> NewBytes(std::string data) { return New<Bytes>(std::move(data)); }

}  // namespace object
