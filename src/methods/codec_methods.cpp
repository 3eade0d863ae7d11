// str.encode, bytes.decode and bytearray.decode: argument handling around
// the codecs of codecs.h.
//
// The encoding (position 0 or keyword `encoding`) and the error handler
// (position 1 or keyword `errors`) fall back to "utf-8" and "strict" when
// they are not str, None and missing ones included; that is never an error.
#include "methods/args.h"
#include "methods/codecs.h"
#include "methods/tables.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

// Named, not anonymous: the folder is built as one unity file.
namespace codec_methods_detail {

std::string_view textArg(Args args, size_t i, std::string_view fallback) {
  if (args.size() > i)
    if (auto* s = args[i].dyn<Str>()) return s->view();
  return fallback;
}

Result<Value> strEncode(const Value& self, Args args) {
  TRY(Arity("encode", args, 0, 2));
  std::string out = TRY(EncodeText(self.as<Str>()->view(), textArg(args, 0, "utf-8"), textArg(args, 1, "strict")));
  return Value(NewBytes(std::move(out)));
}

Result<Value> decodeOf(std::string_view data, Args args) {
  const std::string_view encoding = textArg(args, 0, "utf-8");
  // Most decoded data (an archive's XML, JSON) is ASCII: copied once into
  // the str, which then knows it is ASCII and never scans it again.
  if (KeepsAsciiText(encoding) && AllAscii(data)) {
    Ref<Str> s = NewStr(data);
    s->mark_ascii();
    return Value(std::move(s));
  }
  std::string out = TRY(DecodeBytes(data, encoding, textArg(args, 1, "strict")));
  return Value(NewStr(std::move(out)));
}

// Also reached by a bytearray through the unbound bytes.decode.
Result<Value> bytesDecode(const Value& self, Args args) {
  TRY(Arity("decode", args, 0, 2));
  return decodeOf(*BytesLike(self), args);
}

// No count check: arguments after the second are ignored.
Result<Value> bytearrayDecode(const Value& self, Args args) { return decodeOf(self.as<ByteArray>()->data, args); }

}  // namespace codec_methods_detail

using namespace codec_methods_detail;

const MethodTable& StrCodecMethods() {
  static const MethodTable t = {{"encode", strEncode}};
  return t;
}

const MethodTable& BytesCodecMethods() {
  static const MethodTable t = {{"decode", bytesDecode}};
  return t;
}

const MethodTable& ByteArrayCodecMethods() {
  static const MethodTable t = {{"decode", bytearrayDecode}};
  return t;
}

}  // namespace methods
