// Memory views over byte values.
//
// A view keeps a reference to the Bytes or ByteArray it was made from (for a
// view of a view, the underlying value) and reads that value's bytes on each
// access, so writes through a writable view land in the bytearray and every
// holder sees them, and the view can never point at freed storage when the
// bytearray grows. A view made by slicing with step 1 is a window (offset
// and length) into the same storage; the window is clipped to the bytes
// that exist when the bytearray has shrunk since.
#pragma once

#include <string>
#include <string_view>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/functions/native.h"
#include "object/core/value.h"

namespace object {

class MemoryView final : public Obj {
 public:
  static constexpr Kind kKind = Kind::MemoryView;
  // source is a Bytes or a ByteArray.
  MemoryView(Value source, bool read_only)
      : Obj(kKind), source_(std::move(source)), read_only_(read_only) {}
  // A window of `length` bytes from `offset` of the source's bytes.
  MemoryView(Value source, bool read_only, size_t offset, size_t length)
      : Obj(kKind), source_(std::move(source)), read_only_(read_only), windowed_(true), offset_(offset),
        length_(length) {}
  std::string_view TypeName() const override { return "memoryview"; }
  void Traverse(Visitor& v) override { v.Visit(source_.obj()); }

  std::string_view data() const {
    std::string_view all = source_data();
    if (!windowed_) return all;
    if (offset_ >= all.size()) return {};
    return all.substr(offset_, length_);
  }
  bool read_only() const { return read_only_; }
  // The writable storage, or null for a read-only view. Position i of the
  // view is position offset() + i of the storage.
  std::string* mutable_data() const {
    if (read_only_) return nullptr;
    auto* ba = source_.dyn<ByteArray>();
    return ba ? &ba->data : nullptr;
  }
  size_t offset() const { return windowed_ ? offset_ : 0; }
  bool windowed() const { return windowed_; }
  const Value& source() const { return source_; }

 private:
  std::string_view source_data() const {
    if (auto* b = source_.dyn<Bytes>()) return b->data();
    return source_.as<ByteArray>()->data;
  }

  Value source_;
  bool read_only_;
  bool windowed_ = false;
  size_t offset_ = 0, length_ = 0;
};

// A view of a Bytes, ByteArray or MemoryView (the memoryview() builtin): a
// view of bytes or of a read-only view is read-only.
Ref<MemoryView> NewMemoryView(const Value& of);

// "tobytes", "hex" and "tolist".
const MethodTable& MemoryViewMethods();

}  // namespace object
