// Methods of ints (bools reach them as 0 and 1: the registry converts the
// receiver before the call).
//
// Most of them take no arguments and ignore any they are given; only
// to_bytes checks its count. to_bytes works on the magnitude's bytes and
// forms the two's complement of a negative number in its output buffer, so
// no integer wider than the output is ever built; every range check runs
// before that buffer is allocated, and a length beyond kMaxRepeatBytes is a
// MemoryError rather than an aborted allocation.
#include <gmp.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "methods/args.h"
#include "methods/tables.h"
#include "object/numbers/arith.h"
#include "object/text/bytes.h"
#include "object/containers/indexconv.h"
#include "object/numbers/int.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

namespace {

uint64_t magnitude64(int64_t v) { return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// The number of bits of |v| (0 for 0).
uint64_t bitLength(const Value& v) {
  if (v.IsSmallInt()) {
    uint64_t m = magnitude64(v.AsSmallInt());
    return m == 0 ? 0 : 64 - static_cast<uint64_t>(__builtin_clzll(m));
  }
  return mpz_sizeinbase(v.as<BigInt>()->mpz(), 2);
}

bool isNegative(const Value& v) {
  return v.IsSmallInt() ? v.AsSmallInt() < 0 : mpz_sgn(v.as<BigInt>()->mpz()) < 0;
}

// Whether |v| is a power of two.
bool magnitudeIsPowerOfTwo(const Value& v) {
  if (v.IsSmallInt()) {
    uint64_t m = magnitude64(v.AsSmallInt());
    return m != 0 && (m & (m - 1)) == 0;
  }
  Mpz m;
  mpz_abs(m, v.as<BigInt>()->mpz());
  return mpz_popcount(m) == 1;
}

Result<Value> intBitLength(const Value& self, Args) { return MakeInt(static_cast<int64_t>(bitLength(self))); }

Result<Value> intBitCount(const Value& self, Args) {
  if (self.IsSmallInt()) return MakeInt(__builtin_popcountll(magnitude64(self.AsSmallInt())));
  Mpz m;
  mpz_abs(m, self.as<BigInt>()->mpz());
  return MakeInt(static_cast<int64_t>(mpz_popcount(m)));
}

Result<Value> intIsInteger(const Value&, Args) { return Value::Bool(true); }

Result<Value> intConjugate(const Value& self, Args) { return self; }

Result<Value> intAsIntegerRatio(const Value& self, Args) { return Value(NewTuple({self, MakeInt(1)})); }

// Whether a number of `bits` bits fits in `length` bytes: at most 8 * length
// bits, or fewer when one bit is kept for the sign.
bool bitsFit(uint64_t bits, int64_t length, bool keep_sign_bit) {
  if (length > INT64_MAX / 8) return true;
  uint64_t room = static_cast<uint64_t>(length) * 8;
  return keep_sign_bit ? bits < room : bits <= room;
}

Error tooBig() { return Err("OverflowError", "int too big to convert"); }

// n.to_bytes(length=1, byteorder="big", signed=False). A byteorder other
// than exactly "little" means big-endian. With signed, the value must lie in
// [-2**(8*length-1), 2**(8*length-1)): a number outside it would come back
// from its bytes as a different number.
Result<Value> intToBytes(const Value& self, Args args) {
  TRY(Arity("to_bytes", args, 0, 3));
  int64_t length = args.empty() ? 1 : OptionalInt(args[0]).value_or(0);
  bool little = false;
  if (args.size() >= 2) little = TRY(AsStr(args[1])) == "little";
  bool is_signed = args.size() >= 3 && Truthy(args[2]);

  const bool negative = isNegative(self);
  if (negative && !is_signed) return Err("OverflowError", "can't convert negative int to unsigned");
  if (length < 0) return tooBig();
  const uint64_t bits = bitLength(self);
  bool fits;
  if (!is_signed || bits == 0) {
    fits = bitsFit(bits, length, false);
  } else if (!negative) {
    fits = bitsFit(bits, length, true);
  } else {
    // -2**(8*length-1) itself still fits.
    fits = bitsFit(bits, length, true) || (bitsFit(bits, length, false) && magnitudeIsPowerOfTwo(self));
  }
  if (!fits) return tooBig();
  if (length > kMaxRepeatBytes) return memoryError();

  // The magnitude, least significant byte first.
  std::string out(static_cast<size_t>(length), '\0');
  if (self.IsSmallInt()) {
    uint64_t m = magnitude64(self.AsSmallInt());
    for (size_t i = 0; m != 0; ++i, m >>= 8) out[i] = static_cast<char>(m & 0xff);
  } else if (length > 0) {
    Mpz m;
    mpz_abs(m, self.as<BigInt>()->mpz());
    mpz_export(out.data(), nullptr, -1, 1, 0, 0, m);
  }
  if (negative) {
    // Two's complement over the whole width: invert, then add one.
    unsigned carry = 1;
    for (char& c : out) {
      unsigned b = (~static_cast<unsigned char>(c) & 0xffu) + carry;
      c = static_cast<char>(b & 0xff);
      carry = b >> 8;
    }
  }
  if (!little) std::reverse(out.begin(), out.end());
  return Value(NewBytes(std::move(out)));
}

}  // namespace

const MethodTable& IntMethods() {
  static const MethodTable t = {
      {"bit_length", intBitLength}, {"bit_count", intBitCount},
      {"is_integer", intIsInteger}, {"conjugate", intConjugate},
      {"as_integer_ratio", intAsIntegerRatio}, {"to_bytes", intToBytes},
  };
  return t;
}

}  // namespace methods
