// bytearray's copy and its in-place mutators: append, extend, pop, clear.
//
// A bytes-like argument of extend may be the receiver itself or a view of
// it, so its bytes are copied out before the receiver grows. An iterable
// that is not bytes-like is drained completely (its script code may change
// the receiver) before any byte is appended; the bytes accepted before a
// bad item stay appended.
#include "methods/args.h"
#include "methods/bytes_common.h"
#include "methods/tables.h"
#include "object/text/bytearray.h"
#include "object/text/byteslike.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"

namespace methods {

using namespace object;

namespace {

std::string& byteArrayData(const Value& self) { return self.as<ByteArray>()->data; }

// An int within 64 bits or a bool in 0..255.
std::optional<char> byteValueOf(const Value& v) {
  auto n = OptionalInt(v);
  if (!n || *n < 0 || *n > 255) return std::nullopt;
  return static_cast<char>(*n);
}

Error byteRangeError() { return Err("ValueError", "byte must be in range(0, 256)"); }

Result<Value> byteArrayCopy(const Value& self, Args args) {
  TRY(Arity("copy", args, 0, 0));
  return BytesWrap(byteArrayData(self), true);
}

Result<Value> byteArrayAppend(const Value& self, Args args) {
  TRY(Arity("append", args, 1, 1));
  auto b = byteValueOf(args[0]);
  if (!b) return byteRangeError();
  byteArrayData(self).push_back(*b);
  return Value();
}

Result<Value> byteArrayExtend(const Value& self, Args args) {
  TRY(Arity("extend", args, 1, 1));
  Ref<ByteArray> keep(self.as<ByteArray>());
  if (auto more = BytesLike(args[0])) {
    std::string copy(*more);
    keep->data.append(copy);
    return Value();
  }
  TRY(LengthHintCheck(args[0]));
  std::vector<Value> items = TRY(IterValues(args[0]));
  for (const Value& item : items) {
    auto b = byteValueOf(item);
    if (!b) return byteRangeError();
    keep->data.push_back(*b);
  }
  return Value();
}

Result<Value> byteArrayPop(const Value& self, Args args) {
  std::string& data = byteArrayData(self);
  if (data.empty()) return Err("IndexError", "pop from empty bytearray");
  const int64_t n = static_cast<int64_t>(data.size());
  int64_t i = n - 1;
  if (!args.empty()) {
    i = OptionalInt(args[0]).value_or(0);
    if (i < 0) i += n;
  }
  if (i < 0 || i >= n) return Err("IndexError", "pop index out of range");
  const auto out = static_cast<uint8_t>(data[static_cast<size_t>(i)]);
  data.erase(static_cast<size_t>(i), 1);
  return MakeInt(out);
}

Result<Value> byteArrayClear(const Value& self, Args) {
  byteArrayData(self).clear();
  return Value();
}

}  // namespace

const MethodTable& ByteArrayMutators() {
  static const MethodTable t = {
      {"copy", byteArrayCopy}, {"append", byteArrayAppend}, {"extend", byteArrayExtend},
      {"pop", byteArrayPop},   {"clear", byteArrayClear},
  };
  return t;
}

}  // namespace methods
