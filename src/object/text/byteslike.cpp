/*
 * Views a value as raw bytes: ByteSub first tries BytesLike, which borrows the value's own
 * storage, and otherwise turns a small number into one byte kept in the caller's string.
 */
#include "object/text/byteslike.h"

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/memoryview.h"

namespace object {

std::optional<std::string_view> BytesLike(const Value& v) {
  if (!v.IsHeap()) return std::nullopt;
  switch (v.obj()->kind()) {
    case Kind::Bytes: return std::string_view(v.as<Bytes>()->data());
    case Kind::ByteArray: return std::string_view(v.as<ByteArray>()->data);
    case Kind::MemoryView: return v.as<MemoryView>()->data();
    default: return std::nullopt;
  }
}

std::optional<std::string_view> ByteSub(const Value& v, std::string* scratch) {
  if (auto b = BytesLike(v)) return b;
  int64_t n;
  if (v.IsSmallInt()) n = v.AsSmallInt();
  else if (v.IsBool()) n = v.AsBool() ? 1 : 0;
  else return std::nullopt;
  // Must precede the narrowing cast below, which would turn 256 into byte 0.
  if (n < 0 || n > 255) return std::nullopt;
  scratch->assign(1, static_cast<char>(n));
  return std::string_view(*scratch);
}

}  // namespace object
