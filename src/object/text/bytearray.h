// Mutable byte strings: changed in place by their methods and by item and
// slice assignment; memory views of one see those changes.
#pragma once

#include <cstdint>
#include <string>

#include "object/core/value.h"

namespace object {

class ByteArray final : public Obj {
 public:
  static constexpr Kind kKind = Kind::ByteArray;
  ByteArray() : Obj(kKind) {}
  explicit ByteArray(std::string data) : Obj(kKind), data(std::move(data)) {}
  std::string_view TypeName() const override { return "bytearray"; }

  std::string data;  // bytes held as char
};

}  // namespace object
