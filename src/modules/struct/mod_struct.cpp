// The struct module: packing values into byte records and back, as a format
// string describes them (the format language is in mod_struct_format.cpp).
//
// Every value is range-checked before it is written: a value outside its
// code's range, or the wrong number of values, is a struct.error with the
// usual texts, never a silent wrap (zip and xlsx headers are written with
// this module). The packed size is known before anything is written, and
// an output beyond kMaxPacked is refused instead of allocated.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "builtins/common.h"
#include "modules/struct/mod_struct.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;
using structmod::Format;
using structmod::Item;

namespace structmod {
namespace {

// Records larger than this are refused rather than allocated.
constexpr int64_t kMaxPacked = int64_t{1} << 31;

// Parsed formats by text, per thread, so that struct.unpack("<IHH", ...) in
// a loop (zip headers) parses its format once; dropped whole when full.
constexpr size_t kFormatCacheSize = 256;

// Returns the parsed format from the cache or parses and stores it. A format that fails to parse
// leaves through TRY before the insert, so errors are not cached. Callers hold a shared_ptr, so a
// format in use survives the clear() that empties a full cache.
Result<std::shared_ptr<const Format>> parsedFormat(std::string_view text) {
  thread_local std::unordered_map<std::string, std::shared_ptr<const Format>> cache;
  std::string key(text);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto f = std::make_shared<const Format>(TRY(structmod::ParseFormat(text)));
  if (cache.size() >= kFormatCacheSize) cache.clear();
  cache.emplace(std::move(key), f);
  return f;
}

Error structError(std::string msg) { return Err("struct.error", msg); }

// The 16 bits of the half-precision value of x, rounded through single
// precision.
uint16_t float16Bits(double x) {
  uint32_t f = std::bit_cast<uint32_t>(static_cast<float>(x));
  uint16_t s = static_cast<uint16_t>((f >> 16) & 0x8000);
  int32_t E = static_cast<int32_t>((f >> 23) & 0xFF);
  uint32_t M = f & 0x7FFFFF;
  // Moves the exponent from single precision's bias of 127 to half precision's 15. For 1.0, E is
  // 127 and e is 15, giving 0x3C00.
  int32_t e = E - 112;
  // Too large for the format, or already infinite or NaN. A NaN becomes the single pattern 0x7E00
  // plus sign; everything else becomes infinity, which packOne turns into an error if the input
  // was finite.
  if (e >= 31) return static_cast<uint16_t>(s | ((E == 255 && M != 0) ? 0x7E00 : 0x7C00));
  if (e <= 0) {
    // Below 2^-25, half the smallest subnormal, the result is a signed zero. Zero and
    // single-precision subnormals also leave here, so the implicit leading bit set below is right
    // for what remains.
    if (e < -10) return s;
    uint32_t m = M | 0x800000;
    int k = 126 - E;
    // Shifts right by k, rounding to nearest with ties to even: the added term is just under half
    // a unit, plus one if the kept part is odd. At k = 24, 0x800000 is an exact tie and gives 0,
    // while 0x800001 gives 1. A carry to 0x400 is already the correct encoding of the smallest
    // normal number.
    uint32_t r = (m + (1u << (k - 1)) - 1 + ((m >> k) & 1)) >> k;
    return static_cast<uint16_t>(s | r);
  }
  // The top 10 mantissa bits are kept and 13 dropped, so 0x1000 is exactly half a unit; a tie
  // rounds up only if mant is odd.
  uint32_t mant = M >> 13, rest = M & 0x1FFF;
  if (rest > 0x1000 || (rest == 0x1000 && (mant & 1))) {
    // A mantissa that rounds over its 10 bits moves into the exponent. 65520.0 has e = 30, mant =
    // 0x3FF and rest = 0x1000, so it rounds up to infinity, whereas 65504.0 is the largest finite
    // value.
    if (++mant == 0x400) {
      mant = 0;
      if (++e == 31) return static_cast<uint16_t>(s | 0x7C00);
    }
  }
  return static_cast<uint16_t>(s | (e << 10) | mant);
}

// The reverse of float16Bits. Exponent 0 means a subnormal, M times 2^-24, with no implicit
// leading 1; exponent 31 means infinity or NaN. Multiplying by the sign keeps negative zero.
double float16FromBits(uint16_t h) {
  double sign = (h & 0x8000) ? -1.0 : 1.0;
  int E = (h >> 10) & 0x1F, M = h & 0x3FF;
  if (E == 0) return sign * std::ldexp(M, -24);
  if (E == 31) return M ? NAN : sign * INFINITY;
  return sign * std::ldexp(1.0 + M / 1024.0, E - 15);
}

// Appends the low `width` bytes, at most 8, in the requested order, whatever the host's own order.
// Higher bits are dropped without a check, so range checks belong to the caller; this also stores
// negatives correctly, -2 as 'h' in little-endian being FE FF.
void putUnsigned(std::string& out, uint64_t v, int width, bool little) {
  char buf[8];
  for (int i = 0; i < width; ++i) {
    int shift = little ? 8 * i : 8 * (width - 1 - i);
    buf[i] = static_cast<char>((v >> shift) & 0xFF);
  }
  out.append(buf, static_cast<size_t>(width));
}

// The result is zero-extended; unpackOne restores the sign of the signed codes. Reading byte by
// byte means p needs no alignment.
uint64_t getUnsigned(const unsigned char* p, int width, bool little) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) {
    int shift = little ? 8 * i : 8 * (width - 1 - i);
    v |= static_cast<uint64_t>(p[i]) << shift;
  }
  return v;
}

// Null means the code has no special wording, and intBits then builds a name such as "'i' format".
const char* rangeName(char code) {
  switch (code) {
    case 'b': return "byte format";
    case 'B': return "ubyte format";
    case 'h': return "short format";
    case 'H': return "ushort format";
    default: return nullptr;
  }
}

// The bits of an integer value for an integer code, range-checked.
Result<uint64_t> intBits(char code, const Value& v) {
  bool is_unsigned = code == 'B' || code == 'H' || code == 'I' || code == 'L' || code == 'Q' || code == 'N' ||
                     code == 'P';
  // A bool is 0 or 1 and fits every integer code, so it skips the range checks.
  if (v.IsBool()) return static_cast<uint64_t>(v.AsBool());
  if (auto* big = v.dyn<BigInt>()) {
    // Only the unsigned 64-bit codes reach beyond int64, up to 2^64 - 1.
    int width = structmod::itemSize(code);
    // The bit length decides: 2^64 - 1 has 64 bits and is accepted, 2^64 has 65 and is not.
    if (width == 8 && is_unsigned && mpz_sgn(big->mpz()) > 0 && mpz_sizeinbase(big->mpz(), 2) <= 64) {
      Mpz low;
      mpz_fdiv_r_2exp(low, big->mpz(), 64);
      return static_cast<uint64_t>(mpz_get_ui(low));
    }
    return structError("argument out of range");
  }
  if (!v.IsSmallInt()) return structError("required argument is not an integer");
  int64_t x = v.AsSmallInt();
  int width = structmod::itemSize(code);
  // Eight-byte codes must leave before the limits below, where shifting an int64 by 64 would be
  // undefined. A small int always fits the signed ones, so only a negative value for an unsigned
  // code can fail.
  if (width == 8) {
    if (is_unsigned && x < 0) return structError("argument out of range");
    return static_cast<uint64_t>(x);
  }
  // Limits for narrower codes: a two-byte code allows -32768 to 32767 signed, or 0 to 65535
  // unsigned. Packing 256 as 'B' gives "ubyte format requires 0 <= number <= 255".
  int64_t lo = is_unsigned ? 0 : -(int64_t{1} << (8 * width - 1));
  int64_t hi = is_unsigned ? (int64_t{1} << (8 * width)) - 1 : (int64_t{1} << (8 * width - 1)) - 1;
  if (x < lo || x > hi) {
    if (is_unsigned && x < 0 && width == 4) return structError("argument out of range");
    std::string what = rangeName(code) ? rangeName(code) : std::string("'") + code + "' format";
    return structError(what + " requires " + std::to_string(lo) + " <= number <= " + std::to_string(hi));
  }
  // A negative number becomes its 64-bit two's complement here, and putUnsigned cuts it to the
  // code's width.
  return static_cast<uint64_t>(x);
}

// Appends one value for one code, checking it before any byte is written. Alignment, 'x' and 's'
// are handled by packWith and do not reach this function.
Status packOne(std::string& out, char code, const Value& v, bool little) {
  switch (code) {
    case '?': out += static_cast<char>(Truthy(v) ? 1 : 0); return Ok();
    case 'c': {
      const Bytes* b = v.dyn<Bytes>();
      if (b == nullptr || b->size() != 1) return structError("char format requires a bytes object of length 1");
      out += b->data()[0];
      return Ok();
    }
    case 'd': case 'f': case 'e': {
      double x;
      if (!AsFloat(v, x)) return structError("required argument is not a float");
      if (code == 'd') {
        putUnsigned(out, std::bit_cast<uint64_t>(x), 8, little);
        return Ok();
      }
      if (code == 'f') {
        float f = static_cast<float>(x);
        // Only a finite input that turned infinite is an overflow: 1e39 is refused, while an
        // infinity given by the script is packed as one.
        if (std::isinf(f) && std::isfinite(x)) return Err("OverflowError", "float too large to pack with f format");
        putUnsigned(out, std::bit_cast<uint32_t>(f), 4, little);
        return Ok();
      }
      uint16_t h = float16Bits(x);
      // The mask removes the sign bit, so overflow is caught in both directions.
      if ((h & 0x7FFF) == 0x7C00 && std::isfinite(x)) return Err("OverflowError", "float too large to pack with e format");
      putUnsigned(out, h, 2, little);
      return Ok();
    }
    default: {
      uint64_t bits = TRY(intBits(code, v));
      putUnsigned(out, bits, structmod::itemSize(code), little);
      return Ok();
    }
  }
}

// Reads itemSize(code) bytes at p without a bounds check; unpackWith has already compared the
// buffer's length with the format's size.
Value unpackOne(char code, const unsigned char* p, bool little) {
  int width = structmod::itemSize(code);
  uint64_t u = getUnsigned(p, width, little);
  switch (code) {
    case '?': return Value::Bool(u != 0);
    case 'c': return Value(NewBytes(std::string(1, static_cast<char>(u))));
    case 'd': return Value::Float(std::bit_cast<double>(u));
    case 'f': return Value::Float(std::bit_cast<float>(static_cast<uint32_t>(u)));
    case 'e': return Value::Float(float16FromBits(static_cast<uint16_t>(u)));
    // The narrowing cast brings the sign back: byte FF is -1 for 'b' but 255 for 'B', which takes
    // the default case.
    case 'b': return MakeInt(static_cast<int8_t>(u));
    case 'h': return MakeInt(static_cast<int16_t>(u));
    case 'i': case 'l': return MakeInt(static_cast<int32_t>(u));
    case 'q': case 'n': return MakeInt(static_cast<int64_t>(u));
    case 'Q': case 'N': case 'P':
      // A cast to int64 would turn the upper half of the range negative. Eight FF bytes thus give
      // 18446744073709551615 for 'Q' and -1 for 'q'.
      if (u > static_cast<uint64_t>(INT64_MAX)) {
        Mpz big;
        mpz_import(big, 1, 1, sizeof u, 0, 0, &u);
        return MakeBig(big);
      }
      return MakeInt(static_cast<int64_t>(u));
    default: return MakeInt(static_cast<int64_t>(u));  // B H I L
  }
}

// Walks the format once, taking values in order through `next`. The index has no check of its own:
// it relies on f.values counting one value per 's' item, none for 'x' and `count` for any other
// code, as the loop does.
Result<Value> packWith(std::string_view format_text, Args values) {
  std::shared_ptr<const Format> parsed = TRY(parsedFormat(format_text));
  const Format& f = *parsed;
  if (static_cast<int64_t>(values.size()) < f.values) return structError("pack expected more arguments");
  // Extra values are refused rather than dropped unseen.
  if (static_cast<int64_t>(values.size()) > f.values)
    return structError("pack expected " + std::to_string(f.values) + " items for packing (got " +
                       std::to_string(values.size()) + ")");
  // Must come before reserve(), which would otherwise try to allocate the oversized record.
  if (f.size > kMaxPacked) return structError("total struct size too long");
  std::string out;
  out.reserve(static_cast<size_t>(f.size));
  size_t next = 0;
  for (const Item& it : f.items) {
    int align = structmod::alignment(f, it.code);
    // Pads with NULs to the next multiple of align, measured from the start of the record. With
    // align 4, a size of 5 gets 3 bytes; at size 8 the outer % turns 4 into 0.
    if (align > 1) out.append((align - out.size() % align) % align, '\0');
    if (it.code == 'x') {
      out.append(static_cast<size_t>(it.count), '\0');
    } else if (it.code == 's') {
      // For 's' the count is a field width, not a repeat, so one value is taken. With "5s", b"abc"
      // is padded to b"abc\0\0" and b"abcdef" is cut to b"abcde".
      const Value& v = values[next++];
      std::string_view data;
      if (const Bytes* b = v.dyn<Bytes>()) data = b->data();
      else if (const ByteArray* ba = v.dyn<ByteArray>()) data = ba->data;
      else return structError("argument for 's' must be a bytes object");
      size_t n = static_cast<size_t>(it.count);
      out.append(data.substr(0, n));
      if (data.size() < n) out.append(n - data.size(), '\0');
    } else {
      for (int64_t k = 0; k < it.count; ++k) TRY(packOne(out, it.code, values[next++], f.little));
    }
  }
  return Value(NewBytes(std::move(out)));
}

// Mirrors packWith's walk with a read position in place of an output string. The padding and count
// rules of the two must stay the same, or packed records will not read back.
Result<Value> unpackWith(std::string_view format_text, const Value& buffer) {
  const Bytes* b = buffer.dyn<Bytes>();
  if (b == nullptr) return Err("TypeError", "unpack() requires a bytes object");
  std::shared_ptr<const Format> parsed = TRY(parsedFormat(format_text));
  const Format& f = *parsed;
  // The length must match exactly, neither shorter nor longer. The reads below depend on this test
  // to stay inside the buffer.
  if (f.size != static_cast<int64_t>(b->size()))
    return structError("unpack requires a buffer of " + std::to_string(f.size) + " bytes");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(b->data().data());
  std::vector<Value> items;
  items.reserve(static_cast<size_t>(f.values));
  size_t pos = 0;
  for (const Item& it : f.items) {
    int align = structmod::alignment(f, it.code);
    if (align > 1) pos += (align - pos % align) % align;
    if (it.code == 'x') {
      pos += static_cast<size_t>(it.count);
    } else if (it.code == 's') {
      // Returns the whole field, including any NULs that packing added, so b"abc" packed with "5s"
      // comes back as b"abc\0\0".
      items.push_back(Value(NewBytes(std::string(b->data().substr(pos, static_cast<size_t>(it.count))))));
      pos += static_cast<size_t>(it.count);
    } else {
      int width = structmod::itemSize(it.code);
      for (int64_t k = 0; k < it.count; ++k, pos += static_cast<size_t>(width))
        items.push_back(unpackOne(it.code, p + pos, f.little));
    }
  }
  return Value(NewTuple(std::move(items)));
}

Result<Value> pack(const Value&, Args args) {
  Ref<Str> format = argStr(args, 0);
  if (!format) return Err("TypeError", "pack() format must be str");
  return packWith(format->view(), args.subspan(1));
}

// `given` is passed separately because a Struct's method receives its format as the receiver and
// not in args. The method adds one for it, so s.unpack() reports 1 given. When given is 2, the
// buffer is the last argument in either form.
Result<Value> unpackArgs(std::string_view format_text, Args args, size_t given) {
  if (given != 2)
    return Err("TypeError", "unpack() takes exactly 2 arguments (" + std::to_string(given) + " given)");
  return unpackWith(format_text, args.back());
}

Result<Value> unpack(const Value&, Args args) {
  // With a wrong count the empty format is never parsed; the call is made only for its error
  // message.
  if (args.size() != 2) return unpackArgs("", args, args.size());
  Ref<Str> format = argStr(args, 0);
  if (!format) return Err("TypeError", "unpack() argument 1 must be str");
  return unpackWith(format->view(), args[1]);
}

Result<Value> calcsize(const Value&, Args args) {
  Ref<Str> format = argStr(args, 0);
  if (!format) return Err("TypeError", "calcsize() argument 1 must be str");
  return MakeInt(TRY(parsedFormat(format->view()))->size);
}

// The methods of a Struct object carry its format text as their receiver.
Result<Value> structPackMethod(const Value& recv, Args args) { return packWith(recv.as<Str>()->view(), args); }
Result<Value> structUnpackMethod(const Value& recv, Args args) {
  return unpackArgs(recv.as<Str>()->view(), args, args.size() + 1);
}

// Created on first use and shared by all Struct objects. release() gives up the owning reference,
// so the class is never freed.
Class* structClass() {
  static Class* cls = New<Class>("Struct", std::vector<Ref<Class>>{}).release();
  return cls;
}

// Parsing here makes a bad format fail when the Struct is created rather than at its first pack,
// and usually leaves the parsed form cached for the methods.
Result<Value> makeStruct(const Value&, Args args) {
  Ref<Str> format = argStr(args, 0);
  if (!format) return Err("TypeError", "Struct() argument 1 must be str");
  std::shared_ptr<const Format> f = TRY(parsedFormat(format->view()));
  Value text(NewStr(format->view()));
  Ref<Instance> s = NewInstance(structClass());
  // Both methods are bound to the format text, not to the instance, so the object holds no
  // reference back to itself. Assigning a new `format` field therefore does not change what pack
  // and unpack do.
  s->SetField("pack", Value(New<BuiltinMethod>(text, structPackMethod, "pack")));
  s->SetField("unpack", Value(New<BuiltinMethod>(text, structUnpackMethod, "unpack")));
  s->SetField("size", MakeInt(f->size));
  s->SetField("format", text);
  return Value(std::move(s));
}

}  // namespace
}  // namespace structmod

Ref<Module> StructModule() {
  using namespace structmod;
  // The exception is registered under the name structError uses, "struct.error"; keep the two in
  // step.
  return ModuleBuilder("struct")
      .fn("Struct", makeStruct)
      .fn("calcsize", calcsize)
      .exc("error", "struct.error")
      .fn("pack", pack)
      .fn("unpack", unpack)
      .build();
}

}  // namespace builtins
