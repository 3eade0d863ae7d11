// Memory views over byte values.
//
// A view keeps a reference to the Bytes or ByteArray it was made from (for a
// view of a view, the underlying value) and reads that value's bytes on each
// access, so writes through a writable view land in the bytearray and every
// holder sees them, and the view can never point at freed storage when the
// bytearray grows.
#pragma once

#include <string>
#include <string_view>

#include "object/bytearray.h"
#include "object/bytes.h"
#include "object/native.h"
#include "object/value.h"

namespace object {

class MemoryView final : public Obj {
 public:
  static constexpr Kind kKind = Kind::MemoryView;
  // source is a Bytes or a ByteArray.
  MemoryView(Value source, bool read_only)
      : Obj(kKind), source_(std::move(source)), read_only_(read_only) {}
  std::string_view TypeName() const override { return "memoryview"; }
  void Traverse(Visitor& v) override { v.Visit(source_.obj()); }

  std::string_view data() const {
    if (auto* b = source_.dyn<Bytes>()) return b->data();
    return source_.as<ByteArray>()->data;
  }
  bool read_only() const { return read_only_; }
  // The writable storage, or null for a read-only view.
  std::string* mutable_data() const {
    if (read_only_) return nullptr;
    auto* ba = source_.dyn<ByteArray>();
    return ba ? &ba->data : nullptr;
  }
  const Value& source() const { return source_; }

 private:
  Value source_;
  bool read_only_;
};

// A view of a Bytes, ByteArray or MemoryView (the memoryview() builtin): a
// view of bytes or of a read-only view is read-only.
Ref<MemoryView> NewMemoryView(const Value& of);

// "tobytes", "hex" and "tolist".
const MethodTable& MemoryViewMethods();

}  // namespace object
