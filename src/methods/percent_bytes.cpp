// `bytes % values`: printf-style formatting of byte strings.
//
// The same scan and directive grammar as `str % values` (percent_scan.h),
// with the differences of bytes: keys are bytes, a dict operand is only a
// mapping (it supplies no positional value), instances are never looked
// into, %d does not truncate floats, %s and %b take bytes-like values only,
// %a and %r give the ASCII representation, and %c gives one byte.
//
// Text fields (b, s, a, r and c) are measured in bytes: the field's bytes
// are read as code points 0-255, aligned and cut by the format engine, and
// written back one byte per code point. Flags only ever give an ASCII fill,
// so the round trip is exact, whatever the bytes hold.
//
// Values that no directive took are refused, as for str.
#include <string>

#include "methods/percent_scan.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/containers/dict.h"
#include "object/text/format.h"
#include "methods/percent.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// The field of a text conversion: the bytes as they are when no flag,
// width or precision was given, else aligned right (unless "<") and cut.
Result<std::string> bytesTextField(std::string_view data, std::string spec) {
  if (spec.empty()) return std::string(data);
  methods::PrefixAlignment(spec, '>');
  std::string wide;
  wide.reserve(data.size() * 2);
  for (unsigned char b : data) AppendUtf8(wide, b);
  std::string field = TRY(FormatValue(Value(NewStr(std::move(wide))), spec));
  std::vector<int32_t> cps;
  DecodeUtf8(field, cps);
  std::string out;
  out.reserve(cps.size());
  for (int32_t cp : cps) out += static_cast<char>(cp);
  return out;
}

// The one byte of %c.
Result<std::string> percentByte(const Value& v) {
  int64_t n = -1;
  if (v.IsSmallInt()) n = v.AsSmallInt();
  else if (v.IsBool()) n = v.AsBool() ? 1 : 0;
  else if (auto b = BytesLike(v); b && b->size() == 1) n = static_cast<unsigned char>((*b)[0]);
  if (n < 0 || n > 255) return Err("TypeError", "%c requires an integer in range(256) or a single byte");
  return std::string(1, static_cast<char>(n));
}

bool isBytesConversion(unsigned char c) {
  switch (c) {
    case 'd': case 'i': case 'u': case 'b': case 's': case 'r': case 'a': case 'e': case 'E': case 'f':
    case 'F': case 'g': case 'G': case 'x': case 'X': case 'o': case 'c':
      return true;
    default:
      return false;
  }
}

}  // namespace

Result<std::string> PercentFormatBytes(std::string_view fmt, const Value& values) {
  Value single[1] = {values};
  methods::PercentArgs args{Args(single, 1)};
  Dict* mapping = values.dyn<Dict>();
  if (auto* t = values.dyn<Tuple>()) args.items = Args(t->items());
  else if (mapping != nullptr) args.items = Args();

  std::string out;
  out.reserve(fmt.size());
  size_t i = 0;
  while (TRY(methods::NextPercentDirective(fmt, i, out))) {
    std::optional<Value> keyed;
    if (fmt[i] == '(') {
      std::string_view key = TRY(methods::ScanPercentKey(fmt, i));
      if (mapping == nullptr) return Err("TypeError", "format requires a mapping");
      auto found = TRY(mapping->Get(Value(NewBytes(std::string(key)))));
      if (!found) return Err("KeyError", std::string(key));
      keyed = *found;
    }
    methods::PercentDirective d = TRY(methods::ScanPercentDirective(fmt, i, args, false));
    if (!isBytesConversion(d.conv)) return methods::UnsupportedPercentConversion(fmt, i - 1);
    if (d.left) methods::PrefixAlignment(d.spec, '<');
    Value v = keyed ? *keyed : TRY(args.Take());
    switch (d.conv) {
      case 'b': case 's': {
        auto data = BytesLike(v);
        if (!data)
          return Err("TypeError", "%b requires a bytes-like object, not '" + std::string(TypeName(v)) + "'");
        out += TRY(bytesTextField(*data, d.spec));
        break;
      }
      case 'a': case 'r': out += TRY(bytesTextField(AsciiRepr(v), d.spec)); break;
      case 'c': {
        // A precision would cut the one byte away; like %c of str, c has none.
        std::string spec = d.spec.substr(0, d.spec.find('.'));
        out += TRY(bytesTextField(TRY(percentByte(v)), spec));
        break;
      }
      case 'd': case 'i': case 'u': out += TRY(FormatValue(v, d.spec + 'd')); break;
      default: out += TRY(FormatValue(v, d.spec + char(d.conv))); break;
    }
  }
  if (!args.Exhausted()) return Err("TypeError", "not all arguments converted during bytes formatting");
  return out;
}

}  // namespace object
