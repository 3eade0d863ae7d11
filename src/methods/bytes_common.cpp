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

}  // namespace methods
