/*
 * Reads either byte type, wraps results and bounds their size before they are built.
 */
#include "methods/bytes_common.h"

#include "object/numbers/arith.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"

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

Status CheckGrowth(size_t have, uint64_t more) {
  constexpr auto limit = static_cast<uint64_t>(kMaxRepeatBytes);
  // Testing more first keeps limit - more from wrapping, and no sum is formed that could overflow.
  if (more > limit || have > limit - more) return memoryError();
  return Ok();
}

Status CheckGrowth(size_t have, uint64_t count, uint64_t each) {
  // Dividing bounds the product before it is computed, so it cannot wrap; zero-size pieces skip
  // the division.
  if (each != 0 && count > static_cast<uint64_t>(kMaxRepeatBytes) / each) return memoryError();
  return CheckGrowth(have, count * each);
}

}  // namespace methods
