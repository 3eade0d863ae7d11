// `str % values`: printf-style formatting of text.
//
// One pass over the format. Each directive becomes a format-spec text (see
// percent_scan.h) plus a type letter, and the format engine writes the
// field, so padding, signs, alternate forms and float digits are exactly
// those of format(). The conversion decides what value the engine sees:
// d, i and u truncate floats and unwrap built-in subclass instances, s, r
// and a hand over a str of the value's text, the others the value itself.
// Text fields are right-aligned unless "-" asked otherwise, as printf does.
//
// The conversion character is checked before the directive's value is
// taken, so an unknown one is reported even when the values ran out.
#include <cmath>
#include <string>

#include "methods/percent_scan.h"
#include "object/containers/dict.h"
#include "object/text/format.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/text/repr.h"
#include "methods/percent.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// The integer a float truncates to, exact at every magnitude.
Result<Value> truncatedFloat(double x) {
  if (std::isnan(x)) return Err("ValueError", "cannot convert float NaN to integer");
  if (std::isinf(x)) return Err("OverflowError", "cannot convert float infinity to integer");
  double t = std::trunc(x);
  if (std::fabs(t) < 9.2e18) return MakeInt(static_cast<int64_t>(t));
  Mpz z;
  mpz_set_d(z, t);
  return MakeBig(z);
}

// The value a %d, %i or %u field formats.
Result<Value> percentInteger(const Value& value, unsigned char conv) {
  Value v = value;
  if (auto* inst = v.dyn<Instance>(); inst != nullptr && !inst->payload.IsNone()) v = inst->payload;
  if (v.IsInt() || v.IsBool()) return v;
  if (v.IsFloat()) return truncatedFloat(v.AsFloat());
  return Err("TypeError", std::string("%") + char(conv) + " format: a real number is required, not " +
                              std::string(TypeName(value)));
}

std::string percentTextOrEmpty(Result<std::string> r) { return r.ok() ? r.take_value() : std::string(); }

bool isStrConversion(unsigned char c) {
  switch (c) {
    case 'd': case 'i': case 'u': case 's': case 'r': case 'a': case 'e': case 'E': case 'f': case 'F':
    case 'g': case 'G': case 'x': case 'X': case 'o': case 'c':
      return true;
    default:
      return false;
  }
}

}  // namespace

Result<std::string> PercentFormat(std::string_view fmt, const Value& values) {
  // The argument list and the mapping. A mapping is also the one value of
  // the argument list.
  Value single[1] = {values};
  methods::PercentArgs args{Args(single, 1)};
  if (auto* t = values.dyn<Tuple>()) {
    args.items = Args(t->items());
  } else if (auto* inst = values.dyn<Instance>()) {
    if (auto* pt = inst->payload.dyn<Tuple>()) args.items = Args(pt->items());
  }
  Dict* mapping = values.dyn<Dict>();
  if (auto* inst = values.dyn<Instance>(); inst != nullptr && mapping == nullptr) mapping = inst->payload.dyn<Dict>();

  std::string out;
  out.reserve(fmt.size());
  size_t i = 0;
  while (TRY(methods::NextPercentDirective(fmt, i, out))) {
    std::optional<Value> keyed;
    if (fmt[i] == '(') {
      std::string_view key = TRY(methods::ScanPercentKey(fmt, i));
      if (mapping == nullptr) return Err("TypeError", "format requires a mapping");
      Value k(NewStr(key));
      auto found = TRY(mapping->Get(k));
      if (!found) return KeyErrorFor(k);
      keyed = *found;
    }
    methods::PercentDirective d = TRY(methods::ScanPercentDirective(fmt, i, args, true));
    if (!isStrConversion(d.conv)) return methods::UnsupportedPercentConversion(fmt, i - 1);
    Value v = keyed ? *keyed : TRY(args.Take());
    switch (d.conv) {
      case 'd': case 'i': case 'u':
        v = TRY(percentInteger(v, d.conv));
        d.spec += 'd';
        break;
      case 's': v = Value(NewStr(percentTextOrEmpty(DisplayErr(v)))), d.spec += 's'; break;
      case 'r': v = Value(NewStr(percentTextOrEmpty(ReprErr(v)))), d.spec += 's'; break;
      case 'a': v = Value(NewStr(AsciiRepr(v))), d.spec += 's'; break;
      default: d.spec += char(d.conv); break;
    }
    if (d.left) methods::PrefixAlignment(d.spec, '<');
    if (d.conv == 's' || d.conv == 'r' || d.conv == 'a') methods::PrefixAlignment(d.spec, '>');
    TRY(FormatAppend(out, v, d.spec));
  }
  if (mapping == nullptr && !args.Exhausted())
    return Err("TypeError", "not all arguments converted during string formatting");
  return out;
}

}  // namespace object
