// Text and byte constructors: str, bytes, bytearray, the fromhex class
// attributes and the three maketrans tables.
//
// Nothing here encodes or decodes: text is UTF-8 throughout, so str(b, enc)
// takes the bytes as they are and bytes(s, enc) gives the UTF-8 bytes.
#include <string>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "methods/codecs.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"
#include "object/text/byteslike.h"
#include "object/text/memoryview.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// One byte of bytes()/bytearray() from an item: int64 ints and bools in
// 0..255.
std::optional<char> byteOf(const Value& v) {
  // The value stays 64-bit until the range check, so 256 or -1 is refused instead of wrapping into
  // some other byte. nullopt stands both for an item of the wrong kind and for a number out of
  // range; callers cannot tell the two apart.
  int64_t n;
  if (v.IsSmallInt()) n = v.AsSmallInt();
  else if (v.IsBool()) n = v.AsBool();
  else return std::nullopt;
  if (n < 0 || n > 255) return std::nullopt;
  return char(uint8_t(n));
}

// Sizes beyond this fail before anything is allocated.
constexpr int64_t kMaxBytesSize = int64_t{1} << 31;

// The steps bytes() and bytearray() share: copies, sizes and text.
Result<std::optional<std::string>> commonBytes(const Value& x) {
  // There are three outcomes: bytes to use, an error, or an empty optional meaning x has none of
  // these shapes and the caller must try its own conversions. bytes(0) gives an engaged optional
  // holding an empty string, so callers test the optional and not the string.
  if (x.Is(Kind::ByteArray) || x.Is(Kind::Bytes)) return std::optional<std::string>(std::string(*BytesLike(x)));
  if (x.IsSmallInt()) {
    int64_t n = x.AsSmallInt();
    // This must come before the size_t cast below, which would turn -1 into an enormous length.
    if (n < 0) return Err("ValueError", "negative count");
    if (n > kMaxBytesSize) return Err("MemoryError", "");
    return std::optional<std::string>(std::string(size_t(n), '\0'));
  }
  // An integer too big for the inline form can never be a size; only its sign matters, so that a
  // negative one reports the same error as -1 does.
  if (x.Is(Kind::BigInt)) {
    if (mpz_sgn(x.as<BigInt>()->mpz()) < 0) return Err("ValueError", "negative count");
    return Err("OverflowError", "cannot fit 'int' into an index-sized integer");
  }
  if (auto* s = x.dyn<Str>()) return std::optional<std::string>(s->value());
  return std::optional<std::string>();
}

// Spaces are dropped before pairing, so they may stand anywhere, even inside a pair. "41 4a"
// becomes "414a", then 4*16+1 = 65 and 4*16+10 = 74, the bytes "AJ".
Result<std::string> fromHex(Args args) {
  if (args.size() != 1) return typeError("fromhex() takes exactly one argument");
  auto* s = args[0].dyn<Str>();
  if (s == nullptr) return typeError("fromhex() argument must be str");
  std::string digits;
  for (char c : s->view())
    if (c != ' ') digits += c;
  Error bad = Err("ValueError", "non-hexadecimal number found in fromhex() arg");
  if (digits.size() % 2 != 0) return bad;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  // The even length checked above is what keeps digits[i + 1] in range.
  for (size_t i = 0; i < digits.size(); i += 2) {
    int hi = nibble(digits[i]), lo = nibble(digits[i + 1]);
    if (hi < 0 || lo < 0) return bad;
    out += char(hi * 16 + lo);
  }
  return out;
}

// Brings each accepted key form to one integer code point, so "a" and 97 name the same entry.
// Length is counted in code points, not bytes: "é" is a valid key although it takes two bytes in
// UTF-8.
Result<Value> codePointKey(const Value& k) {
  if (auto* s = k.dyn<Str>()) {
    if (s->RuneLen() != 1) return Err("ValueError", "string keys in translate table must be of length 1");
    return MakeInt(s->RuneAt(0));
  }
  if (k.IsSmallInt()) return k;
  if (k.IsBool()) return MakeInt(k.AsBool());
  return typeError("keys in translate table must be strings or integers");
}

}  // namespace

// A second argument matters only when the first is bytes-like; otherwise it is ignored and the
// value is displayed as with one argument. Arguments after the second are never read.
Result<Value> strFn(OutputSink&, Args args) {
  if (args.empty()) return Value(NewStr(""));
  if (args.size() >= 2) {
    if (auto b = BytesLike(args[0])) {
      // The bytes are the text as stored, except for the codecs whose every
      // byte is a code point of its own (latin-1, raw-unicode-escape): a
      // copy would be a broken text, and pickle's protocols 0 to 2 write
      // bytes through them.
      auto* enc = args[1].dyn<Str>();
      // enc is null when the second argument is not a str, and the bytes are then taken as stored.
      if (enc && methods::DecodesEveryByte(enc->view()))
        return Value(NewStr(TRY(methods::DecodeBytes(*b, enc->view(), "strict"))));
      return Value(NewStr(std::string(*b)));
    }
  }
  if (args[0].Is(Kind::Str)) return args[0];
  auto text = NewStr(TRY(DisplayErr(args[0])));
  if (args[0].IsSmallInt() || args[0].IsFloat()) text->mark_ascii();  // digits, sign, '.', 'e', inf, nan
  return Value(std::move(text));
}

// The order decides which conversion wins: the shared shapes first, then __bytes__, and iteration
// last, so an object offering both __bytes__ and iteration is converted by __bytes__.
Result<Value> bytesFn(OutputSink&, Args args) {
  if (args.empty()) return Value(NewBytes(""));
  const Value& x = args[0];
  if (auto got = TRY(commonBytes(x))) return Value(NewBytes(std::move(*got)));
  if (const Value* fn = dunder(x, "__bytes__")) {
    Value r = TRY(callDunder(*fn, x));
    if (!r.Is(Kind::Bytes)) return typeError("__bytes__ returned non-bytes (type " + typeName(r) + ")");
    return r;
  }
  auto opened = Stepper::Open(x);
  // The reason the object could not be opened is replaced by this TypeError, whereas an error
  // raised later, while stepping, reaches the caller unchanged through TRY.
  if (opened.is_error()) return typeError("cannot convert '" + typeName(x) + "' object to bytes");
  Stepper next = opened.take_value();
  std::string out;
  for (;;) {
    IterStep s = TRY(next.Next());
    if (!s.more) break;
    auto b = byteOf(s.value);
    if (!b) return Err("ValueError", "bytes must be in range(0, 256)");
    out += *b;
  }
  return Value(NewBytes(std::move(out)));
}

// Unlike bytesFn, this does not ask for __bytes__, and it gathers all the items before checking
// the first one.
Result<Value> bytearrayFn(OutputSink&, Args args) {
  if (args.empty()) return Value(New<ByteArray>());
  const Value& x = args[0];
  if (auto got = TRY(commonBytes(x))) return Value(New<ByteArray>(std::move(*got)));
  auto items = collect(x);
  if (items.is_error()) return typeError("cannot convert '" + typeName(x) + "' object to bytearray");
  std::string out;
  for (const Value& item : items.value()) {
    auto b = byteOf(item);
    if (!b) return Err("ValueError", "byte must be in range(0, 256)");
    out += *b;
  }
  return Value(New<ByteArray>(std::move(out)));
}

Result<Value> bytesFromHexFn(OutputSink&, Args args) { return Value(NewBytes(TRY(fromHex(args)))); }

Result<Value> bytearrayFromHexFn(OutputSink&, Args args) { return Value(New<ByteArray>(TRY(fromHex(args)))); }

// The table starts as the identity, so a byte not listed maps to itself. With b"ab" and b"xy",
// entry 97 becomes 120 and entry 98 becomes 121. If a byte is repeated in the first argument, its
// last pairing stands.
Result<Value> bytesMaketransFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("maketrans() takes exactly two arguments");
  auto from = BytesLike(args[0]), to = BytesLike(args[1]);
  if (!from || !to || from->size() != to->size())
    return Err("ValueError", "maketrans arguments must be bytes-like objects of equal length");
  std::string table(256, '\0');
  for (int i = 0; i < 256; i++) table[i] = char(i);
  // The uint8_t cast keeps bytes from 128 up from becoming negative indexes where char is signed.
  for (size_t k = 0; k < from->size(); k++) table[uint8_t((*from)[k])] = (*to)[k];
  return Value(NewBytes(std::move(table)));
}

Result<Value> strMaketransFn(OutputSink&, Args args) {
  Ref<Dict> out = NewDict();
  if (args.size() == 1) {
    auto* d = args[0].dyn<Dict>();
    if (d == nullptr) return typeError("if you give only one argument to maketrans it must be a dict");
    // Only the keys are normalised; the values go into the new dict unchecked.
    for (int64_t i = 0; i < d->size(); i++) TRY(out->Set(TRY(codePointKey(d->KeyAt(i))), d->ValueAt(i)));
    return Value(out);
  }
  if (args.empty() || args.size() > 3)
    return typeError("maketrans expected 1 to 3 arguments, got " + std::to_string(args.size()));
  auto* from = args[0].dyn<Str>();
  auto* to = args[1].dyn<Str>();
  if (from == nullptr || to == nullptr) return typeError("maketrans arguments must be str");
  if (from->RuneLen() != to->RuneLen())
    return Err("ValueError", "the first two maketrans arguments must have equal length");
  for (int64_t i = 0; i < from->RuneLen(); i++) TRY(out->Set(MakeInt(from->RuneAt(i)), MakeInt(to->RuneAt(i))));
  if (args.size() == 3) {
    auto* drop = args[2].dyn<Str>();
    if (drop == nullptr) return typeError("maketrans third argument must be str");
    // Deletions are written last, so they override a pairing for the same character: ("ab", "xy",
    // "b") gives 97 -> 120 and 98 -> the empty Value.
    for (int64_t i = 0; i < drop->RuneLen(); i++) TRY(out->Set(MakeInt(drop->RuneAt(i)), Value()));
  }
  return Value(out);
}

}  // namespace builtins
